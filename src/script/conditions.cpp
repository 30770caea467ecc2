#include "script/conditions.h"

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

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsOpen(char c) {
    return c == '(' || c == '[';
}
bool IsClose(char c) {
    return c == ')' || c == ']';
}

const CharSet kOperatorChars = MakeSet("!(),;[]|");
const CharSet kAtomEnd = MakeSet(" ),;]|");
const CharSet kQuotes = MakeSet("\"'");

// «C05v3»: a letter of `letters`, two digits, and at least one more character.
bool IsRegisterAtom(std::string_view atom, char upper) {
    return atom.size() > 3 && UpperByte(static_cast<unsigned char>(atom[0])) == upper &&
           IsDigit(atom[1]) && IsDigit(atom[2]);
}

int RegisterOf(std::string_view atom) {
    return (atom[1] - '0') * 10 + (atom[2] - '0');
}

// The comparison shared by counters and timers; nullopt leaves the result alone.
std::optional<bool> CompareNumber(std::int64_t value, char op, std::int64_t number) {
    switch (op) {
        case '=':
            return value == number;
        case 'm':
            return value < number;
        case 'v':
            return value > number;
        case 'x':
            return value != number;
        default:
            return std::nullopt;
    }
}

// The argument text of «PREFIX(...)»: after the prefix, without the atom's
// last character.
std::string_view ArgumentText(std::string_view atom, std::size_t prefixLength) {
    if (atom.size() <= prefixLength) return {};
    return atom.substr(prefixLength, atom.size() - 1 - prefixLength);
}

bool SplitAtComma(std::string_view args, std::string_view& first, std::string_view& second) {
    std::size_t comma = args.find(',');
    if (comma == std::string_view::npos) return false;
    first = args.substr(0, comma);
    second = args.substr(comma + 1);
    return true;
}

bool StartsWithUpper(std::string_view atom, std::string_view prefix) {
    return atom.size() >= prefix.size() && ToUpper(atom.substr(0, prefix.size())) == prefix;
}

TBytost* AsCreature(const ObjPtr& object) {
    return dynamic_cast<TBytost*>(object.get());
}

}  // namespace

bool EvaluateCondition(EngineContext& engine, std::string_view condition) {
    if (condition.empty()) return true;
    if (TVyhodnoceni::textPath) return EvaluateTruthExpression(ReduceCondition(engine, condition));
    return EvaluateCondition(engine, CompiledCondition::Compile(condition));
}

bool EvaluateCondition(EngineContext& engine, const CompiledCondition& condition) {
    if (condition.Empty()) return true;
    const auto& atoms = condition.Atoms();
    std::vector<bool> values(atoms.size());
    for (std::size_t i = 0; i < atoms.size(); ++i)
        values[i] = EvaluateAtomTests(engine, atoms[i].tests);
    return condition.Fold(values);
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
                result = sc.Prepinace[index] == (t.number != 0);
                break;
            case AtomTest::kCounter:
                result = *CompareNumber(sc.Citace[index], t.op, t.number);
                break;
            case AtomTest::kString: {
                const bool equal = EqualsIgnoreCase(sc.Stringy[index], t.a);
                result = t.op == 'x' ? !equal : equal;
                break;
            }
            case AtomTest::kTimer:
                result = *CompareNumber(sc.Timery[index], t.op, t.number);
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
                result = o && sc.Party->IsMember(*o);
                break;
            }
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

std::string ReduceCondition(EngineContext& engine, std::string_view text) {
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (InSet(kOperatorChars, c)) {
            result.push_back(c);
            ++i;
        } else if (c == '%' || IsAsciiLetter(c)) {
            std::size_t start = i;
            int parens = 0, brackets = 0;
            bool doubleQuote = false, singleQuote = false;
            // Brackets and quotes inside an atom protect blanks and commas:
            // «IN(A,klic)» and «S02='Dobrý den'» are single atoms.
            for (;;) {
                char t = text[i++];
                if (t == '(') ++parens;
                if (t == ')') --parens;
                if (t == '[') ++brackets;
                if (t == ']') --brackets;
                if (t == '"') doubleQuote = !doubleQuote;
                if (t == '\'') singleQuote = !singleQuote;
                if (i >= text.size()) break;
                if (parens == 0 && brackets == 0 && !doubleQuote && !singleQuote &&
                    InSet(kAtomEnd, text[i]))
                    break;
            }
            result.push_back(EvaluateAtom(engine, text.substr(start, i - start)) ? 'T' : 'F');
        } else {
            ++i;
        }
    }
    return result;
}

bool EvaluateAtom(EngineContext& engine, std::string_view atom) {
    TScenario& sc = engine.Scenario();
    TVyhodnoceni& interpreter = engine.Interpreter();
    bool result = true;

    if (atom.starts_with("A=")) result = atom.substr(2) == sc.AktOkno;
    if (atom.starts_with("B=")) result = atom.substr(2) == sc.PredchOkno;
    if (IsRegisterAtom(atom, 'P')) {
        bool wantOn = atom.size() > 4 && atom[4] == '1';
        result = sc.Prepinace[static_cast<std::size_t>(RegisterOf(atom))] == wantOn;
    }
    if (IsRegisterAtom(atom, 'C')) {
        if (auto n = NonNegativeNumber(atom.substr(4, 3))) {
            auto value = sc.Citace[static_cast<std::size_t>(RegisterOf(atom))];
            if (auto r = CompareNumber(value, atom[3], *n)) result = *r;
        }
    }
    if (IsRegisterAtom(atom, 'S') && RegisterOf(atom) < kStringCount) {
        std::string wanted = TrimOnce(atom.substr(4), kQuotes);
        bool equal =
            EqualsIgnoreCase(sc.Stringy[static_cast<std::size_t>(RegisterOf(atom))], wanted);
        result = atom[3] == 'x' ? !equal : equal;
    }
    if (IsRegisterAtom(atom, 'T') && RegisterOf(atom) < kTimerCount) {
        if (auto n = NonNegativeNumber(atom.substr(4))) {
            auto value = sc.Timery[static_cast<std::size_t>(RegisterOf(atom))];
            if (auto r = CompareNumber(value, atom[3], *n)) result = *r;
        }
    }
    if (atom.starts_with("%1")) {
        std::string_view target = atom.size() > 3 ? atom.substr(3) : std::string_view();
        result = target == sc.EventParamId;
        // The forms below look at what follows «%1=».
        atom = target;
    }

    std::string_view a, b;
    if (StartsWithUpper(atom, "IN(") && SplitAtComma(ArgumentText(atom, 3), a, b))
        result = sc.ContainerHolds(a, b);
    if (StartsWithUpper(atom, "INCS(") && SplitAtComma(ArgumentText(atom, 5), a, b))
        result = sc.PathLeadsTo(a, b);
    if (StartsWithUpper(atom, "INDR(")) {
        ObjPtr o = sc.Objects->NajdiKonst(ArgumentText(atom, 5));
        result = o && sc.Party->IsMember(*o);
    }
    if (StartsWithUpper(atom, "PST(")) {
        // Every PST atom draws, whatever the rest of the condition says.
        double percent = ProbabilityPercent(ArgumentText(atom, 4));
        result = percent > engine.Host().RandomReal() * 100.0;
    }
    if (StartsWithUpper(atom, "ISVLIV(") && SplitAtComma(ArgumentText(atom, 7), a, b)) {
        TBytost* creature = AsCreature(sc.Objects->NajdiKonst(a));
        result = creature && CreatureHasInfluence(*creature, b);
    }
    if (StartsWithUpper(atom, "ISPOINT(")) {
        result = ContainsId(sc.ProvedeneBody, ToLower(ArgumentText(atom, 8)));
    }
    if (StartsWithUpper(atom, "ISCLASS(") && SplitAtComma(ArgumentText(atom, 8), a, b)) {
        ObjPtr o = sc.Objects->NajdiKonst(a);
        result = o && ToLower(o->GetProperty("Class")) == ToLower(b);
    }
    if (StartsWithUpper(atom, "ISATTR(") && SplitAtComma(ArgumentText(atom, 7), a, b)) {
        TBytost* creature = AsCreature(sc.Objects->NajdiKonst(a));
        result = creature && CreatureAttributeTest(*creature, b);
    }
    if (StartsWithUpper(atom, "MINMONEY(")) {
        result = sc.Party->HasMoney(NumberArg(ArgumentText(atom, 9), 0));
    }
    if (EqualsIgnoreCase(atom, "FIRST")) result = interpreter.FirstRun;
    if (EqualsIgnoreCase(atom, "NOFIRST")) result = !interpreter.FirstRun;
    if (EqualsIgnoreCase(atom, "ISFIGHT")) result = sc.Fight->Running();
    if (EqualsIgnoreCase(atom, "LAST")) result = interpreter.LastResult;
    if (EqualsIgnoreCase(atom, "ELSE")) result = interpreter.ElseFlag;
    return result;
}

std::pair<std::string_view, std::string_view> SplitFirstOperand(std::string_view s) {
    if (s.empty()) return {s, s};
    // Only an opening bracket starts a group. A stray closing bracket is one
    // character like any other; scanning on from it would take the whole
    // text as the operand and never get any shorter.
    if (!IsOpen(s.front())) return {s.substr(0, 1), s.substr(1)};
    std::size_t i = 0;
    int depth = 0;
    do {
        if (IsOpen(s[i])) ++depth;
        if (IsClose(s[i])) --depth;
        ++i;
    } while (depth != 0 && i < s.size());
    return {s.substr(0, i), s.substr(i)};
}

bool EvaluateTruthExpression(std::string_view reduced) {
    const std::string s = RemoveChars(reduced, MakeSet(" "));
    const std::size_t npos = std::string::npos;
    // The closing bracket of every opening one, found in one pass, so that
    // deep nesting costs no more than the length of the text.
    std::vector<std::size_t> match(s.size(), npos);
    {
        std::vector<std::size_t> open;
        for (std::size_t j = 0; j < s.size(); ++j) {
            if (IsOpen(s[j])) {
                open.push_back(j);
            } else if (IsClose(s[j]) && !open.empty()) {
                match[open.back()] = j;
                open.pop_back();
            }
        }
    }
    // End of the first operand of s[b, e): SplitFirstOperand on offsets.
    auto firstEnd = [&](std::size_t b, std::size_t e) {
        if (!IsOpen(s[b])) return b + 1;
        std::size_t m = match[b];
        return m == npos || m >= e ? e : m + 1;
    };

    // The fold runs on an explicit stack: nesting depth comes from the
    // scenario text and must not be able to exhaust the call stack. Each
    // entry is an operand waiting for its value: whether it was negated and
    // what follows it.
    struct Pending {
        bool invert;
        std::size_t restBegin, restEnd;
    };
    std::vector<Pending> stack;
    std::size_t b = 0, e = s.size();
    for (;;) {
        bool value;
        if (e - b <= 1) {
            value = !(e - b == 1 && s[b] == 'F');
        } else {
            std::size_t fb = b, fe = firstEnd(b, e);
            bool invert = false;
            if (fe - fb == 1 && s[fb] == '!') {
                invert = true;
                fb = fe;
                fe = firstEnd(fb, e);
            }
            stack.push_back({invert, fe, e});
            if (IsOpen(s[fb])) {
                // An opening bracket without its match is dropped alone;
                // looking at the same text again would never end.
                ++fb;
                if (fe - fb >= 1 && IsClose(s[fe - 1])) --fe;
            }
            b = fb;
            e = fe;
            continue;
        }
        // `value` belongs to the innermost pending operand; fold outwards.
        for (;;) {
            if (stack.empty()) return value;
            Pending p = stack.back();
            stack.pop_back();
            bool v = value != p.invert;
            if (p.restBegin >= p.restEnd) {
                value = v;
                continue;
            }
            char op = s[p.restBegin];
            if (op == '|') {
                if (v) {
                    value = true;
                    continue;
                }
            } else if (op == ';' || op == ',') {
                if (!v) {
                    value = false;
                    continue;
                }
            } else {
                // Two operands without an operator («TT»).
                value = true;
                continue;
            }
            // The remainder decides the value of this operand's level.
            b = p.restBegin + 1;
            e = p.restEnd;
            break;
        }
    }
}

}  // namespace ostrimar
