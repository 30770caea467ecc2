/*
 * Turns script text into a form the interpreter runs without parsing it again. CompileScript
 * splits a script into lines. CompileLine separates an optional «!», a bracketed condition and a
 * body of «;»-ended statements. CompiledCondition::Compile reduces the condition to a shape string
 * of operator characters and atom marks, then folds that shape into a node array, while
 * CompileAtom turns each atom's text into the tests that conditions.cpp evaluates. Nodes are
 * stored children first, so Fold and Describe each make one pass from the front and read the root
 * from the last slot.
 */
#include "script/compiled.h"

#include "platform/text_lines.h"
#include "scenario/cp1250.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/commands.h"
#include "script/numbers.h"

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

// Operator characters enter the shape as written. kAtomEnd ends an atom only outside its own
// brackets and quotes, so '!', '(' and '[' are taken into an atom that has already begun.
const CharSet kOperatorChars = MakeSet("!(),;[]|");
const CharSet kAtomEnd = MakeSet(" ),;]|");
const CharSet kQuotes = MakeSet("\"'");
const CharSet kKeywordStops = MakeSet(" !,.:?");

// «C05v3»: the letter, two digits, and at least one more character.
bool IsRegisterAtom(std::string_view atom, char upper) {
    // «P05» is refused because it has only three characters, while «P051» passes with register 5.
    // The letter goes through UpperByte, so «p051» reads the same.
    return atom.size() > 3 && UpperByte(static_cast<unsigned char>(atom[0])) == upper &&
           IsDigit(atom[1]) && IsDigit(atom[2]);
}

// Reads the two digits after the letter, so «C12m4» gives 12. After IsRegisterAtom the result lies
// between 0 and 99.
int RegisterOf(std::string_view atom) {
    return (atom[1] - '0') * 10 + (atom[2] - '0');
}

bool IsComparison(char op) {
    // These are the operators CompareNumber in conditions.cpp reads: '=' equal, 'm' below, 'v'
    // above, 'x' different.
    return op == '=' || op == 'm' || op == 'v' || op == 'x';
}

// The argument text of «PREFIX(...)»: after the prefix, without the atom's
// last character.
std::string_view ArgumentText(std::string_view atom, std::size_t prefixLength) {
    // With prefix 3, «IN(A,klic)» gives «A,klic». The last character is dropped whether or not it
    // is a ')'.
    if (atom.size() <= prefixLength) return {};
    return atom.substr(prefixLength, atom.size() - 1 - prefixLength);
}

// Splits at the first comma only, so «x,a,b» gives «x» and «a,b». Without a comma the caller
// pushes no test.
bool SplitAtComma(std::string_view args, std::string_view& first, std::string_view& second) {
    std::size_t comma = args.find(',');
    if (comma == std::string_view::npos) return false;
    first = args.substr(0, comma);
    second = args.substr(comma + 1);
    return true;
}

// Only the prefix is uppercased, so «in(a,b)» matches «IN(» and its arguments keep their case.
bool StartsWithUpper(std::string_view atom, std::string_view prefix) {
    return atom.size() >= prefix.size() && ToUpper(atom.substr(0, prefix.size())) == prefix;
}

AtomTest Test(AtomTest::Kind kind, std::string_view a = {}, std::string_view b = {}) {
    AtomTest t;
    t.kind = kind;
    t.a = std::string(a);
    t.b = std::string(b);
    return t;
}

}  // namespace

// Each form is checked on its own and pushes its test in turn. A later test overrides an earlier
// one, so the last matching form decides the atom. Text that matches no form gives no tests, and
// such an atom counts as true.
std::vector<AtomTest> CompileAtom(std::string_view atom) {
    std::vector<AtomTest> tests;
    if (atom.starts_with("A=")) tests.push_back(Test(AtomTest::kLocation, atom.substr(2)));
    if (atom.starts_with("B=")) tests.push_back(Test(AtomTest::kPrevious, atom.substr(2)));
    if (IsRegisterAtom(atom, 'P')) {
        AtomTest t = Test(AtomTest::kSwitch);
        t.index = RegisterOf(atom);
        // «P051» tests for on. «P050», or any other fifth character, tests for off.
        t.number = atom.size() > 4 && atom[4] == '1';
        tests.push_back(t);
    }
    // A comparison that cannot be read leaves the atom as it was.
    if (IsRegisterAtom(atom, 'C') && IsComparison(atom[3])) {
        // Only the three characters after the operator reach NonNegativeNumber, so «C05v3»
        // compares with 3.
        if (auto n = NonNegativeNumber(atom.substr(4, 3))) {
            AtomTest t = Test(AtomTest::kCounter);
            t.op = atom[3];
            t.index = RegisterOf(atom);
            t.number = *n;
            tests.push_back(t);
        }
    }
    if (IsRegisterAtom(atom, 'S') && RegisterOf(atom) < kStringCount) {
        // Any character may stand at position 3, but only 'x' negates at evaluation. The text
        // compared is everything from position 4, passed through TrimOnce with the quote
        // characters.
        AtomTest t = Test(AtomTest::kString, TrimOnce(atom.substr(4), kQuotes));
        t.op = atom[3];
        t.index = RegisterOf(atom);
        tests.push_back(t);
    }
    // Unlike counters, timers read the whole rest of the atom as the number and are bounded by
    // kTimerCount.
    if (IsRegisterAtom(atom, 'T') && RegisterOf(atom) < kTimerCount && IsComparison(atom[3])) {
        if (auto n = NonNegativeNumber(atom.substr(4))) {
            AtomTest t = Test(AtomTest::kTimer);
            t.op = atom[3];
            t.index = RegisterOf(atom);
            t.number = *n;
            tests.push_back(t);
        }
    }
    if (atom.starts_with("%1")) {
        // The third character is skipped unchecked. «%1=IN(A,b)» first tests the event parameter
        // against «IN(A,b)», then adds IN(A,b) as its own test, and that later test decides the
        // atom.
        std::string_view target = atom.size() > 3 ? atom.substr(3) : std::string_view();
        tests.push_back(Test(AtomTest::kEventParam, target));
        // The forms below look at what follows «%1=».
        atom = target;
    }

    std::string_view a, b;
    if (StartsWithUpper(atom, "IN(") && SplitAtComma(ArgumentText(atom, 3), a, b))
        tests.push_back(Test(AtomTest::kIn, a, b));
    if (StartsWithUpper(atom, "INCS(") && SplitAtComma(ArgumentText(atom, 5), a, b))
        tests.push_back(Test(AtomTest::kIncs, a, b));
    if (StartsWithUpper(atom, "INDR("))
        tests.push_back(Test(AtomTest::kIndr, ArgumentText(atom, 5)));
    if (StartsWithUpper(atom, "PST(")) {
        AtomTest t = Test(AtomTest::kPst);
        // «PST(12.5)» gives 12.5 here, and the random draw happens only at evaluation.
        t.percent = ProbabilityPercent(ArgumentText(atom, 4));
        tests.push_back(t);
    }
    if (StartsWithUpper(atom, "ISVLIV(") && SplitAtComma(ArgumentText(atom, 7), a, b))
        tests.push_back(Test(AtomTest::kIsVliv, a, b));
    // The point is lowercased once here rather than at each evaluation.
    if (StartsWithUpper(atom, "ISPOINT("))
        tests.push_back(Test(AtomTest::kIsPoint, ToLower(ArgumentText(atom, 8))));
    // Only the class is lowercased, because evaluation lowercases the object's Class property to
    // match it.
    if (StartsWithUpper(atom, "ISCLASS(") && SplitAtComma(ArgumentText(atom, 8), a, b))
        tests.push_back(Test(AtomTest::kIsClass, a, ToLower(b)));
    if (StartsWithUpper(atom, "ISATTR(") && SplitAtComma(ArgumentText(atom, 7), a, b))
        tests.push_back(Test(AtomTest::kIsAttr, a, b));
    if (StartsWithUpper(atom, "MINMONEY(")) {
        AtomTest t = Test(AtomTest::kMinMoney);
        t.number = NumberArg(ArgumentText(atom, 9), 0);
        tests.push_back(t);
    }
    // These keyword atoms must match the whole atom, in any case.
    if (EqualsIgnoreCase(atom, "FIRST")) tests.push_back(Test(AtomTest::kFirst));
    if (EqualsIgnoreCase(atom, "NOFIRST")) tests.push_back(Test(AtomTest::kNoFirst));
    if (EqualsIgnoreCase(atom, "ISFIGHT")) tests.push_back(Test(AtomTest::kIsFight));
    if (EqualsIgnoreCase(atom, "LAST")) tests.push_back(Test(AtomTest::kLast));
    if (EqualsIgnoreCase(atom, "ELSE")) tests.push_back(Test(AtomTest::kElse));
    return tests;
}

// Works in two phases: a scan builds the shape and the atom list, then an explicit stack turns the
// shape into nodes. For «P011|!C05v3» the shape is «a|!a», and the nodes come out as atom 0, atom
// 1, an inverted kOnly over node 1, and a kOr over nodes 0 and 2. Describe writes this as «(a0 |
// !a1)».
CompiledCondition CompiledCondition::Compile(std::string_view text) {
    CompiledCondition c;
    // Empty text leaves no nodes, which Fold and Describe read as true. Any other text yields at
    // least one node, even if it is a kTrue leaf.
    if (text.empty()) return c;
    // The shape: operator characters as written, each atom one character
    // standing for its value; everything else is left out.
    std::string s;
    std::vector<int> atomAt;  // per character of `s`: its atom, or -1
    std::size_t i = 0;
    // Digits, blanks and other characters outside an atom fall to the last branch and are skipped,
    // so blanks between atoms leave no trace in the shape.
    while (i < text.size()) {
        char ch = text[i];
        if (InSet(kOperatorChars, ch)) {
            s.push_back(ch);
            atomAt.push_back(-1);
            ++i;
        } else if (ch == '%' || IsAsciiLetter(ch)) {
            std::size_t start = i;
            int parens = 0, brackets = 0;
            bool doubleQuote = false, singleQuote = false;
            // Brackets and quotes inside an atom protect blanks and commas:
            // «IN(A,klic)» and «S02='Dobrý den'» are single atoms.
            for (;;) {
                // The first character is always taken. An unclosed bracket or quote runs the atom
                // to the end of the text.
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
            std::string_view atom = text.substr(start, i - start);
            // Each atom is one 'a' in the shape, and atomAt maps that position back to the atom's
            // index.
            atomAt.push_back(static_cast<int>(c.atoms_.size()));
            s.push_back('a');
            c.atoms_.push_back({start, std::string(atom), CompileAtom(atom)});
        } else {
            ++i;
        }
    }

    // The fold groups from the right without precedence: an operand (one
    // character, or a bracket group up to its match), maybe negated, then an
    // operator and the rest. Built on an explicit stack: the nesting comes
    // from the scenario text and must not be able to exhaust the call stack.
    const std::size_t npos = std::string::npos;
    // Any opening bracket pairs with the nearest unmatched closing one of either kind, so «(]»
    // counts as a pair. Positions left unmatched keep npos.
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
    // Gives the end of the operand starting at b within [b,e). That is one past a plain character,
    // one past the matching bracket, or e when the match is missing or lies beyond e.
    auto firstEnd = [&](std::size_t b, std::size_t e) {
        // Only an opening bracket starts a group; a stray closing one is one
        // character like any other.
        if (!IsOpen(s[b])) return b + 1;
        std::size_t m = match[b];
        return m == npos || m >= e ? e : m + 1;
    };
    // Appends a node and returns its index, so a parent is always added after its children.
    auto add = [&](Node node) {
        c.nodes_.push_back(node);
        return static_cast<int>(c.nodes_.size() - 1);
    };
    // Each frame is one pending range [b,e) of the shape. Stage 0 splits off the first operand,
    // stage 1 receives that operand's node in result, and stage 2 receives the node for the rest
    // after the operator.
    struct Frame {
        std::size_t b, e;
        int stage = 0;
        bool invert = false;
        std::size_t restB = 0, restE = 0;
        int first = -1;
    };
    std::vector<Frame> stack{{0, s.size()}};
    int result = -1;
    while (!stack.empty()) {
        // This reference is not used after a push_back in the same pass, because growing the stack
        // may move the frames; each push is followed by continue.
        Frame& f = stack.back();
        if (f.stage == 0) {
            // A one-character range becomes an atom leaf when it marks an atom. Otherwise it is
            // kTrue, so a lone «|» or an empty range is true.
            if (f.e - f.b <= 1) {
                Node leaf;
                if (f.e - f.b == 1 && atomAt[f.b] >= 0) {
                    leaf.kind = Node::kAtom;
                    leaf.first = atomAt[f.b];
                }
                result = add(leaf);
                stack.pop_back();
                continue;
            }
            std::size_t fb = f.b, fe = firstEnd(f.b, f.e);
            // A lone «!» inverts the operand after it, and only that operand: «!a|a» becomes «(!a0
            // | a1)».
            if (fe - fb == 1 && s[fb] == '!') {
                f.invert = true;
                fb = fe;
                fe = firstEnd(fb, f.e);
            }
            f.restB = fe;
            f.restE = f.e;
            // A group's brackets are stripped and its inside is compiled as its own range, so for
            // «(a|a);a» the inner range is «a|a».
            if (IsOpen(s[fb])) {
                // An opening bracket without its match is dropped alone.
                ++fb;
                if (fe - fb >= 1 && IsClose(s[fe - 1])) --fe;
            }
            f.stage = 1;
            stack.push_back({fb, fe});
            continue;
        }
        if (f.stage == 1) {
            f.first = result;
            Node node;
            node.invert = f.invert;
            node.first = f.first;
            if (f.restB >= f.restE) {
                node.kind = Node::kOnly;
            } else {
                char op = s[f.restB];
                // Both «,» and «;» make an «and». Grouping is to the right without precedence, so
                // «a|a;a» becomes «(a0 | (a1 ; a2))».
                if (op == '|' || op == ';' || op == ',') {
                    f.stage = 2;
                    stack.push_back({f.restB + 1, f.restE});
                    continue;
                }
                // Two operands with no operator between them, such as «P011 C05v3» with shape
                // «aa», give kJoined. The rest is never compiled, and Fold gives true.
                node.kind = Node::kJoined;
            }
            result = add(node);
            stack.pop_back();
            continue;
        }
        // Stage 2: result now holds the node of the rest.
        Node node;
        node.kind = s[f.restB] == '|' ? Node::kOr : Node::kAnd;
        node.invert = f.invert;
        node.first = f.first;
        node.rest = result;
        result = add(node);
        stack.pop_back();
    }
    // The root is the last node added.
    return c;
}

// Every node's value is computed, both sides of each or and and included, in one pass from the
// front, each reading only earlier slots. For «(a0 | !a1)» with atoms 0 and 1, the slots come out
// as 0, 1, 0, 0, so the result is false.
bool CompiledCondition::Fold(const unsigned char* atomValues, unsigned char* value) const {
    if (nodes_.empty()) return true;
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        const auto first = static_cast<std::size_t>(n.first);
        switch (n.kind) {
            case Node::kTrue:
            case Node::kJoined:
                // A kJoined node is true whatever its first operand gave, and kTrue is a leaf with
                // no atom.
                value[i] = 1;
                break;
            case Node::kAtom:
                value[i] = atomValues[first];
                break;
            case Node::kOnly:
                // Comparing (v != 0) with invert flips the operand when invert is set and passes
                // it through otherwise.
                value[i] = (value[first] != 0) != n.invert;
                break;
            case Node::kOr:
                value[i] =
                    ((value[first] != 0) != n.invert) || value[static_cast<std::size_t>(n.rest)];
                break;
            case Node::kAnd:
                value[i] =
                    ((value[first] != 0) != n.invert) && value[static_cast<std::size_t>(n.rest)];
                break;
        }
    }
    return value[nodes_.size() - 1] != 0;
}

bool CompiledCondition::Fold(const std::vector<bool>& atomValues) const {
    // The bools are copied into bytes because vector<bool> offers no pointer to its elements. The
    // node room the pointer form needs is allocated here.
    std::vector<unsigned char> atoms(atomValues.begin(), atomValues.end());
    std::vector<unsigned char> nodes(nodes_.size());
    return Fold(atoms.data(), nodes.data());
}

std::string CompiledCondition::Describe() const {
    // Builds each node's text from earlier texts, in the same front-to-back order as Fold, so the
    // last text is the root's.
    if (nodes_.empty()) return "true";
    std::vector<std::string> text(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        auto first = [&] {
            return (n.invert ? "!" : "") + text[static_cast<std::size_t>(n.first)];
        };
        switch (n.kind) {
            case Node::kTrue:
                text[i] = "true";
                break;
            case Node::kAtom:
                text[i] = "a" + std::to_string(n.first);
                break;
            case Node::kOnly:
                text[i] = first();
                break;
            case Node::kJoined:
                // The rest of a joined pair was never compiled, so «? true» stands in for it.
                text[i] = "(" + first() + " ? true)";
                break;
            case Node::kOr:
            case Node::kAnd:
                text[i] = "(" + first() + (n.kind == Node::kOr ? " | " : " ; ") +
                          text[static_cast<std::size_t>(n.rest)] + ")";
                break;
        }
    }
    return text.back();
}

namespace {

// Cuts body[begin,end), which ends with its ';', into text, keyword and arguments. For «Ahoj
// GOTO(L1);» at begin 0 the arguments are «L1» at offset 10, the keyword is «GOTO» at offset 5,
// and the text is «Ahoj».
CompiledStatement CompileStatement(std::string_view body, std::size_t begin, std::size_t end) {
    CompiledStatement st;
    st.begin = begin;
    st.end = end;
    std::string_view statement = body.substr(begin, end - begin);
    // «text KEYWORD(arguments);»: the arguments are the text between the
    // "(" that matches the last ")" and that ")".
    std::string_view arguments;
    // Only a ')' right before the ';' marks arguments. «GOTO (L1) x;» has none, and its keyword is
    // «x».
    if (statement.size() > 2 && statement[statement.size() - 2] == ')') {
        st.hasArguments = true;
        std::size_t close = statement.size() - 2;
        std::size_t open = 1;  // without a match, the second character
        st.argumentsMatched = false;
        int count = 1;
        // Walks back from just before the ')' down to index 1, never index 0, counting nesting.
        // The first '(' that brings the count to zero is the match.
        for (std::size_t i = close; i-- > 1;) {
            if (statement[i] == ')') ++count;
            if (statement[i] == '(') --count;
            if (count == 0) {
                open = i;
                st.argumentsMatched = true;
                break;
            }
        }
        st.argumentsAt = begin + open + 1;
        // With «x);» both open and close are 1, so the arguments stay empty and the keyword is
        // «x».
        if (open < close) arguments = statement.substr(open + 1, close - open - 1);
        statement = statement.substr(0, open);
    } else {
        // Without arguments, only the ';' is dropped.
        statement.remove_suffix(1);
    }
    std::string_view keyword = statement;
    std::string_view textPart;
    st.keywordAt = begin;
    // The keyword is whatever follows the last blank or «!,.:?». If none of these appear, the
    // whole statement is the keyword and the text is empty.
    for (std::size_t i = statement.size(); i-- > 0;) {
        if (InSet(kKeywordStops, statement[i])) {
            keyword = statement.substr(i + 1);
            textPart = statement.substr(0, i + 1);
            st.keywordAt = begin + i + 1;
            break;
        }
    }
    while (!textPart.empty() && textPart.back() == ' ') textPart.remove_suffix(1);
    st.keyword = std::string(keyword);
    st.upper = ToUpper(keyword);
    st.arguments = std::string(arguments);
    st.args = SplitArguments(arguments);
    st.text = std::string(textPart);
    return st;
}

}  // namespace

// Reads the «!», the «[condition]» and the body of one line, and records offsets into text so
// callers can point back into the written line. Everything from the first «&» on lies outside
// length and the body.
CompiledLine CompileLine(std::string line) {
    CompiledLine c;
    c.text = std::move(line);
    std::string_view rest = c.text;
    if (std::size_t amp = rest.find('&'); amp != std::string_view::npos) rest = rest.substr(0, amp);
    c.length = rest.size();
    // The «!» also moves the place where a «[» is looked for to the second character.
    c.negated = !rest.empty() && rest.front() == '!';
    std::size_t at = c.negated ? 1 : 0;
    // The condition needs two characters after its "]", not one: «[P01=1]A»
    // is text.
    if (at < rest.size() && rest[at] == '[') {
        int depth = 1;
        std::size_t i = at + 1;
        // The loop leaves i one past the «]» that closes the first «[», counting nested brackets.
        for (; i < rest.size() && depth > 0; ++i) {
            if (rest[i] == '[') ++depth;
            if (rest[i] == ']') --depth;
        }
        // For «[P011]A» the size is 7 and i is 6, so i + 1 >= size and the condition is too short.
        if (depth != 0) {
            c.brackets = CompiledLine::Brackets::kUnclosed;
        } else if (i + 1 >= rest.size()) {
            c.brackets = CompiledLine::Brackets::kTooShort;
        } else {
            c.brackets = CompiledLine::Brackets::kTaken;
            c.conditionAt = at + 1;
            // For «[P011]AB» at is 0 and i is 6, so the condition text is «P011» and the body
            // starts right after the «]».
            c.conditionText = std::string(rest.substr(at + 1, i - at - 2));
            c.condition = CompiledCondition::Compile(c.conditionText);
            at = i;
        }
    }
    // When the bracket is not taken, the body starts at the «[» itself, which stays as text.
    c.bodyAt = at;
    std::string_view body = c.Body();
    c.haltAt = body.find("HALT;");
    c.waitAt = body.find("WAIT;");
    // One leading blank is skipped, so in «[P011] GOTO(L1);» the first statement starts at the
    // «G».
    std::size_t from = !body.empty() && body.front() == ' ' ? 1 : 0;
    c.statementsAt = from;
    // Every ';' ends a statement, including one inside parentheses or quotes. Text after the last
    // ';' makes no statement.
    for (std::size_t semicolon = body.find(';', from); semicolon != std::string_view::npos;
         semicolon = body.find(';', from)) {
        c.statements.push_back(CompileStatement(body, from, semicolon + 1));
        from = semicolon + 1;
    }
    return c;
}

// Splits a script into lines and compiles each one. A line holding «@» keeps its raw text instead
// and has no compiled form. Each line records its offset in the script.
CompiledScript CompileScript(std::string_view script) {
    CompiledScript compiled;
    // Lines end at CR LF, CR or LF; a last line without its end counts.
    std::size_t at = 0;
    while (at < script.size()) {
        const auto [length, lineBreak] = FirstLine(script.substr(at));
        std::string line(script.substr(at, length));
        CompiledScript::Line l;
        l.at = at;
        // lineBreak is the length of the line ending, so the next line begins past it.
        at += length + lineBreak;
        // Every "@" is read as a placeholder, so a line holding one reads
        // differently each run.
        if (line.find('@') != std::string::npos) {
            l.placeholders = true;
            l.text = std::move(line);
        } else {
            l.compiled = std::make_shared<const CompiledLine>(CompileLine(std::move(line)));
        }
        compiled.lines.push_back(std::move(l));
    }
    return compiled;
}

}  // namespace ostrimar
