// The condition language of script lines: «[P01=1;(C02v3|ISFIGHT)] Text».
// ReduceCondition judges every atom against the game state and leaves a
// short string of T, F and operators; EvaluateTruthExpression folds it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrimar {

class CompiledCondition;
class EngineContext;
struct AtomTest;

// Every atom judged in order, then the tree folded; an empty condition is true.
bool EvaluateCondition(EngineContext& engine, const CompiledCondition& condition);
// The same for a condition's text, compiled for this once.
bool EvaluateCondition(EngineContext& engine, std::string_view condition);
// One atom's tests; an atom with none is true.
bool EvaluateAtomTests(EngineContext& engine, const std::vector<AtomTest>& tests);
// Every atom becomes "T" or "F"; operator characters stay, the rest goes.
std::string ReduceCondition(EngineContext& engine, std::string_view condition);
// One atom such as «C03v9», «IN(A,klic)» or «ELSE»; an atom of no known form is true.
bool EvaluateAtom(EngineContext& engine, std::string_view atom);
// Operators group from the right without precedence: «T|F;F» is T or (F and F).
bool EvaluateTruthExpression(std::string_view reduced);
// The first operand (one character, or a bracket group up to its match) and the rest.
std::pair<std::string_view, std::string_view> SplitFirstOperand(std::string_view reduced);

}  // namespace ostrimar
