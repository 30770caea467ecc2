// The condition language: atoms judged against the game state, and the tree
// that folds their values.
#include "script/conditions.h"

#include <gtest/gtest.h>

#include "rules/druzina.h"
#include "rules/postava.h"
#include "script/compiled.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

// Folds a condition whose atoms are written T (true) and F (false).
bool FoldLetters(std::string_view text) {
    // Atom truth comes from its letters: any atom whose text is not exactly F counts as true, so 1
    // or T F fold as true.
    const CompiledCondition c = CompiledCondition::Compile(text);
    std::vector<bool> values;
    for (const auto& atom : c.Atoms()) values.push_back(atom.text != "F");
    return c.Fold(values);
}

// The cases show that a;b|c reads as a;(b|c) and a|b;c as a|(b;c), with no precedence between the
// operators. The comma also means and, and either bracket kind can close either kind. An empty
// remainder counts as true, so F| folds to true and F; to false.
TEST(ConditionTree, OperatorsGroupFromTheRightWithoutPrecedence) {
    struct Case {
        const char* condition;
        bool result;
    } const cases[] = {
        {"T|F;F", true},        // T or (F and F)
        {"F;T|T", false},       // F and (T or T)
        {"(T|F);(F|T)", true},  // two groups joined by ";"
        {"(T|F);(F|F)", false},
        {"[T|F],(F|T]", true},  // both bracket kinds, "," as and
        {"!T", false},
        {"!(F|F)", true},
        {"!F;F", false},
        {"T ; F", false},  // blanks do not count
        {"((F))", false},
        {"", true},
        {"T", true},
        {"F", false},
        {"1", true},    // nothing but what no atom or operator is
        {"T F", true},  // an operand where an operator belongs
        {"F T", true},
        {"F|", true},  // an empty remainder is true
        {"F;", false},
        {"F|F|F|F|T", true},
        {"T;T;T;T;F", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(FoldLetters(c.condition), c.result);
    }
}

// A missing closer is treated as if supplied at the end (F;( is F and empty-true, so false). A
// stray closer makes the remaining text true, so )F folds to true.
TEST(ConditionTree, UnbalancedBracketsAreFoldedWithoutHanging) {
    struct Case {
        const char* condition;
        bool result;
    } const cases[] = {
        {"(F", false}, {"((T)", true}, {"(F|F", false}, {")F", true},
        {"T;)", true}, {"((", true},   {"F;(", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        EXPECT_EQ(FoldLetters(c.condition), c.result);
    }
}

// The 200000 brackets would overflow a call stack if folding recursed per level. Leading bars give
// empty operands, which are true, so the whole or-chain holds.
TEST(ConditionTree, DeepNestingDoesNotExhaustTheStack) {
    const std::size_t depth = 200000;
    std::string deep = std::string(depth, '(') + "F" + std::string(depth, ')');
    EXPECT_FALSE(FoldLetters(deep));
    EXPECT_TRUE(FoldLetters("!" + deep));
    EXPECT_TRUE(FoldLetters(std::string(depth, '|') + "F"));
}

// A small world to judge atoms against.
constexpr const char* kWorld = R"(
<NewObject><ID>dum</ID><Type>okno</Type><Name>Dům</Name>
<PathsOnStart>les#Zahrada</PathsOnStart><ItemsOnStart>klic#lampa</ItemsOnStart></NewObject>
<NewObject><ID>les</ID><Type>okno</Type><Name>Les</Name></NewObject>
<NewObject><ID>pepa</ID><Type>postava</Type><Name>Pepa</Name><Class>Mág</Class>
<ItemsOnStart>mec</ItemsOnStart></NewObject>
<NewObject><ID>jana</ID><Type>postava</Type><Name>Jana</Name><ItemsOnStart>luk</ItemsOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><ItemsOnStart>kost</ItemsOnStart></NewObject>)";

// This fixture judges real atoms against kWorld.
class Condition : public InterpFixture {
  protected:
    void SetUp() override {
        LoadScenario(kWorld);
        // B is aimed at the character pepa, so location-style atoms given B see something that is
        // not a location.
        Sc().PredchOkno = "pepa";
    }
    bool Holds(std::string_view utf8) { return EvaluateCondition(*engine_, Cp(utf8)); }
    void ExpectAll(std::initializer_list<std::pair<const char*, bool>> cases) {
        for (const auto& [condition, result] : cases) {
            SCOPED_TRACE(condition);
            EXPECT_EQ(Holds(condition), result);
        }
    }
};

// An atom that matches no known form counts as true: an empty one, a plain word, a switch number
// with a letter in it, or a number on its own.
TEST_F(Condition, AtomsOfNoKnownFormAreTrue) {
    ExpectAll({{"", true}, {"HELLO", true}, {"P0x=1", true}, {"12=3", true}});
}

// P05=1 is true only when the switch is on, and p05 matches as well. A bare P05, an unknown
// operator such as #, or a missing value are not a known form, so they count as true. With the
// switch off, !P05=1 negates false and yields true.
TEST_F(Condition, SwitchesAreOnOnlyForOne) {
    Sc().Prepinace[5] = true;
    ExpectAll({{"P05=1", true}, {"p05=1", true}, {"P05=0", false}, {"P05", true}});
    Sc().Prepinace[5] = false;
    ExpectAll(
        {{"P05=1", false}, {"P05=0", true}, {"P05#x", true}, {"P05=", true}, {"!P05=1", true}});
}

// With the counter at 10, v tests greater (10>9, not 10>10), m tests less, and x tests not-equal
// (c03x10 is false). An unknown operator such as ? or an operand such as abc or -5 leaves the atom
// true. At 100, C03=1000 holds because only the first three digits are read.
TEST_F(Condition, CountersCompareWithAtMostThreeDigits) {
    Sc().Citace[3] = 10;
    ExpectAll({{"C03v9", true},
               {"C03v10", false},
               {"C03m11", true},
               {"C03=10", true},
               {"c03x10", false},
               {"C03=abc", true},
               {"C03?5", true},
               {"C03=-5", true}});
    Sc().Citace[3] = 100;
    ExpectAll({{"C03=1000", true}});
}

// Quotes of either kind are stripped and case is ignored, so 'Dobrý den' matches dobrý den. A
// single word does not match the whole string. S04 was never set, so it equals ''.
TEST_F(Condition, StringsCompareWithoutCaseOrQuotes) {
    Sc().Stringy[2] = Cp("dobrý den");
    Sc().Stringy[3] = "AHOJ";
    ExpectAll({{"S02='Dobrý den'", true},
               {"S02=\"DOBRÝ DEN\"", true},
               {"S02=dobrý", false},
               {"S03xAhoj", false},
               {"S02xAhoj", true},
               {"S25=", true},
               {"S04=''", true}});
}

// T00 through T19 all compare with the same operators as counters. T20 is no known timer, so T20v1
// is true.
TEST_F(Condition, AllTwentyTimersCanBeTested) {
    Sc().Timery[19] = 31;
    Sc().Timery[0] = 31;
    ExpectAll({{"T19v30", true},
               {"T00v30", true},
               {"T19m30", false},
               {"T20v1", true},
               {"T19=-31", true}});
    Sc().Timery[19] = 30;
    ExpectAll({{"T19v30", false}, {"T19=30", true}});
}

// A, B and %1 compare with case: A=DUM and %1=Klic fail where the lowercase forms match.
TEST_F(Condition, LocationsAndTheEventTargetCompareExactly) {
    Sc().EventParamId = "klic";
    ExpectAll({{"A=dum", true},
               {"A=DUM", false},
               {"B=pepa", true},
               {"%1=klic", true},
               {"%1=Klic", false}});
}

// The keyword and the item ID match in any case, but a blank after the comma becomes part of the
// ID. Paths and items separated by # in the scenario are separate entries, so INCS(A,ZAHRADA)
// finds the second path. A character given as B, and the creature vlk, yield false.
TEST_F(Condition, ItemsAndPathsAreLookedUpInTheirContainers) {
    Sc().Party->AddMember("jana");
    ExpectAll({
        {"IN(A,klic)", true},
        {"in(A,KLIC)", true},
        {"IN(A, klic)", false},  // the blank is part of the ID
        {"IN(a,klic)", false},   // "a" is an object ID, not the current location
        {"IN(dum,lampa)", true},
        {"IN(B,mec)", false},  // the previous "location" is a character
        {"IN(C,mec)", true},
        {"IN(D,luk)", true},
        {"IN(pepa,mec)", true},
        {"IN(vlk,kost)", false},  // a creature holds no list
        {"IN(klic)", true},       // no comma: not this form
        {"INCS(A,les)", true},
        {"INCS(A,ZAHRADA)", true},
        {"INCS(les,dum)", false},
        {"INCS(B,les)", false},
    });
}

// Jana is not added here, so INDR(jana) is false. MINMONEY holds at or above the amount (10
// passes, 11 fails), and a non-numeric amount leaves it true. ISCLASS ignores case, accented
// letters included, and is false for a non-character.
TEST_F(Condition, PartyMembershipClassAndMoney) {
    Sc().Party->Money = 10;
    ExpectAll({{"INDR(D)", true},
               {"INDR(pepa)", true},
               {"INDR(jana)", false},
               {"ISCLASS(D,mág)", true},
               {"ISCLASS(D,MÁG)", true},
               {"ISCLASS(dum,mág)", false},
               {"MINMONEY(10)", true},
               {"MINMONEY(11)", false},
               {"MINMONEY(abc)", true}});
}

TEST_F(Condition, PointsAreFoundWhateverTheirCase) {
    Sc().ProvedeneBody = {"most"};
    ExpectAll({{"ISPOINT(Most)", true}, {"ISPOINT(brod)", false}});
}

// On a location, the ISVLIV and ISATTR forms are false. ISVLIV(D) without a second argument is not
// that form, so it counts as true.
TEST_F(Condition, CreatureTestsOnSomethingThatIsNoCreatureAreFalse) {
    ExpectAll({{"ISVLIV(dum,jed)", false}, {"ISATTR(dum,STR=5)", false}, {"ISVLIV(D)", true}});
}

// ISATTR reads the stored STR of 7 with the counter operators: v6 holds, m7 does not. ISVLIV
// matches the influence ID in any case.
TEST_F(Condition, CreatureTestsReadStoredAttributesAndInfluences) {
    auto pepa = Sc().ActiveCharacter();
    pepa->SetAttributes("STR7", false);
    pepa->Influences.push_back({"jed", nullptr, false});
    ExpectAll({{"ISATTR(D,STR=7)", true},
               {"ISATTR(D,STRv6)", true},
               {"ISATTR(D,STRm7)", false},
               {"ISVLIV(D,JED)", true},
               {"ISVLIV(pepa,mraz)", false}});
}

// FIRST and NOFIRST read FirstRun, LAST reads LastResult, and ELSE reads ElseFlag, all regardless
// of case. No fight has started, so ISFIGHT is false.
TEST_F(Condition, RunStateAtomsReadTheInterpreter) {
    Interp().FirstRun = true;
    Interp().LastResult = false;
    Interp().ElseFlag = true;
    ExpectAll({{"FIRST", true},
               {"nofirst", false},
               {"LAST", false},
               {"Else", true},
               {"Isfight", false},
               {"!ISFIGHT", true}});
}

// Blanks and commas inside brackets or quotes stay in their atom, whereas a comma outside them
// joins atoms as and. As Describe shows, the tree groups from the right.
TEST_F(Condition, AtomsProtectBlanksAndCommasInsideBracketsAndQuotes) {
    Sc().Prepinace[1] = true;
    Sc().Stringy[2] = Cp("dobrý den");
    const CompiledCondition c =
        CompiledCondition::Compile(Cp("P01=1;(P02=1|IN(A,klic)),S02='dobrý den'"));
    std::vector<std::string> atoms;
    for (const auto& atom : c.Atoms()) atoms.push_back(Cp1250ToUtf8(atom.text));
    EXPECT_EQ(atoms, (std::vector<std::string>{"P01=1", "P02=1", "IN(A,klic)", "S02='dobrý den'"}));
    EXPECT_EQ(c.Describe(), "(a0 ; ((a1 | a2) ; a3))");
    EXPECT_TRUE(Holds("P01=1;(P02=1|IN(A,klic)),S02='dobrý den'"));
    // Two atoms with only a blank between them are always true.
    EXPECT_TRUE(Holds("P02=1 P03=1"));
    EXPECT_TRUE(Holds("!(P02=1|P03=1)"));
    // The middle or-group is false until P03 turns on, and the last one until P04 does.
    EXPECT_FALSE(Holds("P01=1;(P02=1|P03=1);(P04=1|P05=1)"));
    Sc().Prepinace[3] = Sc().Prepinace[4] = true;
    EXPECT_TRUE(Holds("P01=1;(P02=1|P03=1);(P04=1|P05=1)"));
}

// Each PST atom draws one real from the host's seeded generator and holds when its percent exceeds
// draw*100. The twin built with the same seed predicts every draw. An unreadable percent counts as
// 100, x.5 reads as 0.5, and 7. reads as 7.
TEST_F(Condition, ProbabilityDrawsFromTheSeededGeneratorForEveryAtom) {
    HeadlessHost twin(folder_, kSeed);
    struct Case {
        const char* atom;
        double percent;
    } const cases[] = {
        {"PST(50)", 50},   {"PST(12.5)", 12.5},     {"PST(12.05)", 12.05},
        {"PST(0)", 0},     {"PST(100)", 100},       {"PST(abc)", 100},
        {"PST(x.5)", 0.5}, {"pst(99.999)", 99.999}, {"PST(7.)", 7},
    };
    for (int round = 0; round < 50; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.atom);
            double r = twin.RandomReal();
            EXPECT_EQ(Holds(c.atom), c.percent > r * 100.0);
        }
    }
    // An atom that cannot change the result still draws its number.
    EXPECT_TRUE(Holds("PST(100)|PST(100)"));
    twin.RandomReal();
    twin.RandomReal();
    EXPECT_EQ(host_->RandomReal(), twin.RandomReal());
}

// Over a thousand draws, PST(100) always holds and PST(0) never does.
TEST_F(Condition, ProbabilityBoundsAlwaysAndNever) {
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(Holds("PST(100)"));
        ASSERT_FALSE(Holds("PST(0)"));
    }
}

}  // namespace
}  // namespace ostrimar::test
