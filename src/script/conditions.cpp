/*
 * Evaluates compiled conditions against the running scenario and interpreter. EvaluateCondition
 * judges every atom with EvaluateAtomTests into one byte per atom, then lets
 * CompiledCondition::Fold combine those bytes, so every atom's tests run, PST draws included. The
 * string overload compiles the text again on each call. Within an atom the tests run in order and
 * each overwrites the result, so the last test decides and an atom with no tests is true.
 */
#include "script/conditions.h"

#include <array>
#include <vector>

#include "platform/host.h"
#include "rules/boj.h"
#include "rules/bytost.h"
#include "rules/druzina.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/compiled.h"
#include "script/creature_rules.h"
#include "script/numbers.h"
#include "script/vyhodnoceni.h"

namespace ostrimar {
namespace {

// The comparison shared by counters and timers.
bool CompareNumber(std::int64_t value, char op, std::int64_t number) {
    // 'm' tests below, 'v' above and 'x' different, while '=' and any other character test
    // equality. «T05m30» holds while timer 5 is below 30.
    switch (op) {
        case 'm':
            return value < number;
        case 'v':
            return value > number;
        case 'x':
            return value != number;
        default:
            return value == number;
    }
}

TBytost* AsCreature(const ObjPtr& object) {
    // Null when the object is missing or is not a TBytost, and the influence and attribute tests
    // then give false.
    return dynamic_cast<TBytost*>(object.get());
}

}  // namespace

bool EvaluateCondition(EngineContext& engine, std::string_view condition) {
    // Empty text is true without compiling, and the compiled overload gives the same for an empty
    // tree.
    if (condition.empty()) return true;
    return EvaluateCondition(engine, CompiledCondition::Compile(condition));
}

bool EvaluateCondition(EngineContext& engine, const CompiledCondition& condition) {
    if (condition.Empty()) return true;
    const auto& atoms = condition.Atoms();
    // Most conditions are short: their values fit on the stack.
    constexpr std::size_t kOnStack = 64;
    // Above 64 atoms or nodes, the room moves to the heap, sized exactly, because Fold writes one
    // byte per atom read and per node.
    std::array<unsigned char, kOnStack> atomRoom, nodeRoom;
    std::vector<unsigned char> atomHeap, nodeHeap;
    unsigned char* values = atomRoom.data();
    unsigned char* nodes = nodeRoom.data();
    if (atoms.size() > kOnStack) {
        atomHeap.resize(atoms.size());
        values = atomHeap.data();
    }
    if (condition.Nodes().size() > kOnStack) {
        nodeHeap.resize(condition.Nodes().size());
        nodes = nodeHeap.data();
    }
    // All atoms are judged in written order before folding, so a PST draw happens even where the
    // tree would not need that atom.
    for (std::size_t i = 0; i < atoms.size(); ++i)
        values[i] = EvaluateAtomTests(engine, atoms[i].tests) ? 1 : 0;
    return condition.Fold(values, nodes);
}

bool EvaluateAtomTests(EngineContext& engine, const std::vector<AtomTest>& tests) {
    TScenario& sc = engine.Scenario();
    bool result = true;
    for (const AtomTest& t : tests) {
        const auto index = static_cast<std::size_t>(t.index);
        switch (t.kind) {
            case AtomTest::kLocation:
                result = t.a == sc.AktOkno;
                break;
            case AtomTest::kPrevious:
                result = t.a == sc.PredchOkno;
                break;
            case AtomTest::kSwitch:
                // «P051» holds when switch 5 is on, and «P050» when it is off.
                result = sc.Prepinace[index] == (t.number != 0);
                break;
            case AtomTest::kCounter:
                result = CompareNumber(sc.Citace[index], t.op, t.number);
                break;
            case AtomTest::kString: {
                // Compared ignoring case, where 'x' negates and any other operator tests equality.
                const bool equal = EqualsIgnoreCase(sc.Stringy[index], t.a);
                result = t.op == 'x' ? !equal : equal;
                break;
            }
            case AtomTest::kTimer:
                result = CompareNumber(sc.Timery[index], t.op, t.number);
                break;
            case AtomTest::kEventParam:
                result = t.a == sc.EventParamId;
                break;
            case AtomTest::kIn:
                result = sc.ContainerHolds(t.a, t.b);
                break;
            case AtomTest::kIncs:
                result = sc.PathLeadsTo(t.a, t.b);
                break;
            case AtomTest::kIndr: {
                ObjPtr o = sc.Objects->NajdiKonst(t.a);
                // False when no object has the id.
                result = o && sc.Party->IsMember(*o);
                break;
            }
            // With percent 12.5, the test holds when 100 times the host's draw is below 12.5.
            case AtomTest::kPst:
                // Every PST atom draws, whatever the rest of the condition says.
                result = t.percent > engine.Host().RandomReal() * 100.0;
                break;
            case AtomTest::kIsVliv: {
                TBytost* creature = AsCreature(sc.Objects->NajdiKonst(t.a));
                result = creature && CreatureHasInfluence(*creature, t.b);
                break;
            }
            case AtomTest::kIsPoint:
                result = ContainsId(sc.ProvedeneBody, t.a);
                break;
            case AtomTest::kIsClass: {
                ObjPtr o = sc.Objects->NajdiKonst(t.a);
                // b was lowercased at compile time, so lowering the property makes the comparison
                // ignore case.
                result = o && ToLower(o->GetProperty("Class")) == t.b;
                break;
            }
            case AtomTest::kIsAttr: {
                TBytost* creature = AsCreature(sc.Objects->NajdiKonst(t.a));
                result = creature && CreatureAttributeTest(*creature, t.b);
                break;
            }
            case AtomTest::kMinMoney:
                result = sc.Party->HasMoney(static_cast<std::int32_t>(t.number));
                break;
            case AtomTest::kFirst:
                result = engine.Interpreter().FirstRun;
                break;
            case AtomTest::kNoFirst:
                result = !engine.Interpreter().FirstRun;
                break;
            case AtomTest::kIsFight:
                result = sc.Fight->Running();
                break;
            case AtomTest::kLast:
                result = engine.Interpreter().LastResult;
                break;
            case AtomTest::kElse:
                result = engine.Interpreter().ElseFlag;
                break;
        }
    }
    return result;
}

}  // namespace ostrimar
