// Script text and the form the interpreter runs: a line's negation, its
// condition's tree, its statements (keyword, arguments, text) and its cuts.
#include "script/compiled.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrimar {
namespace {

// The compiled line written out: «!», «[tree]» or the brackets' fate, each
// statement as «text|KEYWORD(a1,a2,...)», the text left after the last one,
// and where HALT; and WAIT; stand in the body.
std::string Written(const std::string& line) {
    const CompiledLine c = CompileLine(line);
    std::string out = c.negated ? "!" : "";
    using B = CompiledLine::Brackets;
    if (c.brackets == B::kTaken) out += "[" + c.condition.Describe() + "]";
    if (c.brackets == B::kUnclosed) out += "[unclosed]";
    if (c.brackets == B::kTooShort) out += "[too short]";
    std::size_t done = c.statementsAt;
    for (const CompiledStatement& s : c.statements) {
        out += " {" + s.text + "|" + s.keyword;
        if (s.hasArguments) {
            out += s.argumentsMatched ? "(" : "(?";
            for (std::size_t i = 0; i < s.args.size(); ++i) out += (i ? "," : "") + s.args[i];
            out += ")";
        }
        out += "}";
        done = s.end;
    }
    const std::string_view body = c.Body();
    if (done < body.size()) out += " «" + std::string(body.substr(done)) + "»";
    if (c.haltAt != std::string::npos) out += " halt@" + std::to_string(c.haltAt);
    if (c.waitAt != std::string::npos) out += " wait@" + std::to_string(c.waitAt);
    return out;
}

TEST(CompiledScript, LinesCompileToConditionStatementsAndCuts) {
    struct Case {
        const char* line;
        const char* compiled;
    } const cases[] = {
        {"Jen text.", " «Jen text.»"},
        {"!Jen text.", "! «Jen text.»"},
        {"[P01=1|C02v3;IN(A,klic)] Ahoj. ADD(A,klic); Konec.",
         "[(a0 | (a1 ; a2))] {Ahoj.|ADD(A,klic,,)} « Konec.»"},
        {"![!(P03=1|S01='a b')] x", "![!(a0 | a1)] «x»"},
        {"[] x", "[true] «x»"},
        // Fewer than two characters after "]", or no "]": the brackets are text.
        {"[P01=1]A", "[too short] «[P01=1]A»"},
        {"[P01=1 A", "[unclosed] «[P01=1 A»"},
        // The keyword is what follows the last of « !,.:?».
        {"Bylo ticho; nikdo.", " {Bylo|ticho} « nikdo.»"},
        {"Text. (x);", " {Text.|(x,,,)}"},
        {"A(B(C),d,e,f,g);", " {|A(B(C),d,e,f,g)}"},
        {"X);", " {|X(?,,,)}"},
        {"Co:ADD(a);", " {Co:|ADD(a,,,)}"},
        // Everything from "&" on is the author's note.
        {"ADD(A,x); & SET(P01,1);", " {|ADD(A,x,,)} « »"},
        // HALT; and WAIT; are found anywhere in the body, inside words too.
        {"Stuj WAIT; jdi ASPHALT; konec", " {Stuj|WAIT} { jdi|ASPHALT} « konec» halt@18 wait@5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(Written(c.line), c.compiled);
    }
}

TEST(CompiledScript, PlaceholderLinesStayTextUntilTheyRun) {
    const CompiledScript script = CompileScript("[P01=1] A.\r\nJe tu @D.name;.\nB;");
    ASSERT_EQ(script.lines.size(), 3u);
    EXPECT_FALSE(script.lines[0].placeholders);
    EXPECT_TRUE(script.lines[1].placeholders);
    EXPECT_EQ(script.lines[1].text, "Je tu @D.name;.");
    EXPECT_EQ(script.lines[1].at, 12u);
    EXPECT_EQ(script.lines[2].at, 28u);
    EXPECT_EQ(script.lines[2].compiled->statements.size(), 1u);
}

}  // namespace
}  // namespace ostrimar
