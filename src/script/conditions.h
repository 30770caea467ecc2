// The condition language of script lines: «[P01=1;(C02v3|ISFIGHT)] Text».
// A condition compiles to its atoms and a tree (script/compiled.h); here
// the atoms are judged against the game state and the tree folded.
#pragma once

#include <string_view>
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

}  // namespace ostrimar
