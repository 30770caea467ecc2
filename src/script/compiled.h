// Scripts decoded once. A script's lines are compiled to a condition tree
// and a list of statements (keyword, command, arguments, text) the first
// time they run, and the interpreter executes that form. Compiling needs no
// game: the authors' checks walk the same form.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

// One test inside a condition atom. An atom is judged by its tests in order,
// each overriding what the ones before it said; an atom with none is true.
struct AtomTest {
    enum Kind : std::uint8_t {
        kLocation,    // A=ID
        kPrevious,    // B=ID
        kSwitch,      // P05=1
        kCounter,     // C05v3
        kString,      // S05='text', S05x'text'
        kTimer,       // T05m30
        kEventParam,  // %1=ID
        kIn,          // IN(container,ID)
        kIncs,        // INCS(location,ID)
        kIndr,        // INDR(ID)
        kPst,         // PST(12.5)
        kIsVliv,      // ISVLIV(creature,influence)
        kIsPoint,     // ISPOINT(point)
        kIsClass,     // ISCLASS(ID,class)
        kIsAttr,      // ISATTR(creature,test)
        kMinMoney,    // MINMONEY(coins)
        kFirst,
        kNoFirst,
        kIsFight,
        kLast,
        kElse,
    };
    Kind kind = kFirst;
    // The comparison of counters and timers ('=', 'm', 'v', 'x'); for
    // strings 'x' negates.
    char op = 0;
    int index = 0;
    std::int64_t number = 0;
    double percent = 0;
    std::string a, b;
};

// A condition: its atoms in the order they are written, and the tree that
// folds their values. Every atom is judged, whatever the tree needs (a PST
// atom draws even where an "or" is already decided).
class CompiledCondition {
  public:
    struct Atom {
        std::size_t at = 0;  // offset in the condition's text
        std::string text;
        std::vector<AtomTest> tests;
    };
    // A node's children come before it, so the nodes fold in order.
    struct Node {
        enum Kind : std::uint8_t {
            kTrue,  // nothing, or an operator character standing alone
            kAtom,
            kOnly,    // (!)first
            kOr,      // (!)first | rest
            kAnd,     // (!)first ; rest  or  (!)first , rest
            kJoined,  // two operands with no operator between them: true
        };
        Kind kind = kTrue;
        bool invert = false;
        int first = -1;  // atom index for kAtom, else a node
        int rest = -1;
    };

    static CompiledCondition Compile(std::string_view text);

    bool Empty() const { return nodes_.empty(); }
    const std::vector<Atom>& Atoms() const { return atoms_; }
    const std::vector<Node>& Nodes() const { return nodes_; }
    // Folds the tree over the atoms' values (0 or 1 each); `nodeValues` is
    // room for the nodes' values, at least as many as there are nodes.
    bool Fold(const unsigned char* atomValues, unsigned char* nodeValues) const;
    bool Fold(const std::vector<bool>& atomValues) const;
    // The tree written out: «a0», «!a1», «(a0 | (a1 ; a2))», «true».
    std::string Describe() const;

  private:
    std::vector<Atom> atoms_;
    std::vector<Node> nodes_;
};

// The tests an atom is made of.
std::vector<AtomTest> CompileAtom(std::string_view atom);

// «text KEYWORD(arguments);»: offsets are within the line's body.
struct CompiledStatement {
    std::size_t begin = 0;
    std::size_t end = 0;  // just past the ';'
    std::size_t keywordAt = 0;
    std::string keyword;  // as written
    std::string upper;
    // A ")" stands right before the ';'.
    bool hasArguments = false;
    // The "(" that opens the arguments was found (else the second character
    // stands in for it).
    bool argumentsMatched = true;
    std::size_t argumentsAt = 0;
    std::string arguments;
    // a1 to a4: split at the first three commas, a4 keeps the rest.
    std::array<std::string, 4> args;
    // The text before the keyword, blanks at its end taken off.
    std::string text;
    // Whether the statement goes to the commands at all.
    bool Dispatched() const { return !keyword.empty() || !arguments.empty(); }
};

// One line of a script: «!» «[condition]» body, cut at its «&».
struct CompiledLine {
    std::string text;        // the line as run
    std::size_t length = 0;  // up to the «&»
    bool negated = false;
    // What became of a «[» at the start of the line: taken as the
    // condition, or left as text because it is not closed or fewer than two
    // characters follow its «]».
    enum class Brackets : std::uint8_t { kNone, kTaken, kUnclosed, kTooShort };
    Brackets brackets = Brackets::kNone;
    bool ConditionTaken() const { return brackets == Brackets::kTaken; }
    // Where the condition's text stands in the line (without its brackets).
    std::size_t conditionAt = 0;
    std::string conditionText;
    CompiledCondition condition;
    std::size_t bodyAt = 0;
    // First «HALT;» and «WAIT;» in the body, or npos.
    std::size_t haltAt = std::string::npos;
    std::size_t waitAt = std::string::npos;
    // Where the statements begin (past one leading blank).
    std::size_t statementsAt = 0;
    std::vector<CompiledStatement> statements;

    std::string_view Body() const { return std::string_view(text).substr(bodyAt, length - bodyAt); }
    // Whether the condition's text is written at all: «[]» selects like no
    // condition and leaves ELSE alone.
    bool HasCondition() const { return !conditionText.empty(); }
};

CompiledLine CompileLine(std::string line);

// A script as it is written: its lines, each compiled unless it holds a
// placeholder, which is substituted before the line is read each run (a
// name containing ";" or "[" changes how the line reads).
struct CompiledScript {
    struct Line {
        std::size_t at = 0;                            // where the line begins in the script
        std::shared_ptr<const CompiledLine> compiled;  // null when `placeholders`
        std::string text;                              // set when `placeholders`
        bool placeholders = false;
    };
    std::vector<Line> lines;
};

CompiledScript CompileScript(std::string_view script);

}  // namespace ostrimar
