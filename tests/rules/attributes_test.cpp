/*
 * Checks the attribute rules: the fixed table of codes with their bounds and names, values stored
 * at the width of their field, dice text, modifiers and comparisons, and arithmetic expressions
 * with resisted damage. Most checks pass one of two fixed dice, kLowest or kHighest, so a roll's
 * bottom and top can be read exactly. Checks that need real randomness build a HeadlessHost and
 * Engine with a fixed seed and roll through the engine. The Expression fixture supplies the
 * attribute lookup from a plain map that each case may change.
 */
#include "rules/attributes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <map>
#include <set>

#include "engine/engine.h"
#include "scenario/cp1250.h"
#include "ui/headless/headless_host.h"

namespace ostrimar {
namespace {

// Dice that always show their lowest and their highest face.
const RollBelow kLowest = [](int) { return 0; };
// The guard keeps a sideless die at 0 instead of -1, so "2K0" still reads 2 with either die.
const RollBelow kHighest = [](int n) { return n > 0 ? n - 1 : 0; };

TEST(AttributeTable, ListsTheTwentyThreeCodesInTheirFixedOrder) {
    std::string joined;
    for (const AttributeInfo& info : kAttributeTable) {
        if (!joined.empty()) joined += ',';
        joined += info.code;
    }
    // Both directions are checked: the joined codes must equal the published list, and
    // AttributeIndex must map each code back to its own position.
    EXPECT_EQ(joined, kAttributeCodeList);
    for (int i = 0; i < kAttributeCount; ++i) EXPECT_EQ(AttributeIndex(kAttributeTable[i].code), i);
}

TEST(AttributeTable, CodesAreExactAndCaseSensitive) {
    EXPECT_EQ(AttributeIndex("STR"), 1);
    EXPECT_EQ(AttributeIndex("str"), -1);
    EXPECT_EQ(AttributeIndex("ST"), -1);
    EXPECT_EQ(AttributeIndex("STRX"), -1);
    EXPECT_EQ(AttributeIndex(""), -1);
}

// A code outside the table gets -2147483647 as its minimum, not the int32 minimum.
TEST(AttributeTable, BoundsFollowTheTableAndAreWideOutsideIt) {
    struct Case {
        const char* code;
        std::int32_t minimum, maximum;
    };
    for (const Case& c :
         {Case{"EXP", 1, 2147483647}, Case{"STR", 1, 30}, Case{"LEV", 1, 30},
          Case{"HPT", 0, 2147483647}, Case{"ATT", -100, 100}, Case{"ABL", -120, 120},
          Case{"DAA", -100, 100}, Case{"XYZ", -2147483647, 2147483647}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(AttributeMinimum(c.code), c.minimum);
        EXPECT_EQ(AttributeTableMaximum(c.code), c.maximum);
    }
}

TEST(AttributeTable, DisplayNamesAreCzechInCp1250OrTheCodeItself) {
    EXPECT_EQ(AttributeDisplayName("STR"), Cp("Síla"));
    EXPECT_EQ(AttributeDisplayName("LEV"), Cp("Úroveň"));
    EXPECT_EQ(AttributeDisplayName("DAA"), Cp("Odolnost proti jedům a kyselinám"));
    EXPECT_EQ(AttributeDisplayName("XYZ"), "XYZ");
}

TEST(AttributeValues, FreshValuesAreTheDefaults) {
    AttributeValues v;
    std::map<std::string, std::int32_t> expected = {
        {"EXP", 0}, {"STR", 5},   {"DEX", 5}, {"SPD", 5},   {"INT", 5}, {"LEV", 1},
        {"HPT", 1}, {"MHP", 100}, {"MPT", 0}, {"MMP", 100}, {"ATT", 0}, {"DBL", 0}};
    for (const auto& [code, value] : expected) EXPECT_EQ(v.Get(code), value) << code;
    EXPECT_EQ(v.Get("XYZ"), 0);
}

// Worked numbers: 258 keeps its low byte, 2; 200 read as a signed byte is 200-256 = -56; -129
// wraps to -129+256 = 127. An unknown code is not stored at all and reads 0.
TEST(AttributeValues, StoredValuesKeepTheWidthOfTheirField) {
    AttributeValues v;
    v.Set("LEV", 258);  // unsigned byte: low 8 bits
    v.Set("ABL", 200);  // signed byte
    v.Set("DMG", -129);
    v.Set("MHP", 100000);
    v.Set("XYZ", 7);
    EXPECT_EQ(v.Get("LEV"), 2);
    EXPECT_EQ(v.Get("ABL"), -56);
    EXPECT_EQ(v.Get("DMG"), 127);
    EXPECT_EQ(v.Get("MHP"), 100000);
    EXPECT_EQ(v.Get("XYZ"), 0);
}

TEST(Dice, RollWithinTheRangeOfTheirText) {
    struct Case {
        const char* text;
        std::int32_t lowest, highest;
    };
    for (const Case& c : {
             // A die shows 1 to its sides, so "2K6+1" spans 2*1+1 = 3 to 2*6+1 = 13, and "3K6-2"
             // spans 1 to 16.
             Case{"2K6+1", 3, 13},
             Case{"K20", 1, 20},
             Case{"3K6-2", 1, 16},
             Case{"2K6-1", 1, 11},
             Case{"2k6", 2, 12},  // any case
             Case{"7", 7, 7},     // a plain number
             Case{"-3", -3, -3},
             Case{"K", 1, 1},       // one die with one side
             Case{"0K6", 0, 0},     // no dice at all
             Case{"-2K6+4", 4, 4},  // a count below 1 rolls nothing
             Case{"2K0", 2, 2},     // dice without sides show 1
             Case{"2KX+3", 5, 5},   // unreadable sides: 1
             Case{"XK4", 1, 4},     // unreadable count: 1
             Case{"1K6+X", 1, 6},   // unreadable bonus: 0
             Case{"hello", 1, 1},   // no number at all
             Case{"", 1, 1},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RollDice(c.text, kLowest), c.lowest);
        EXPECT_EQ(RollDice(c.text, kHighest), c.highest);
    }
}

// With 600 throws at seed 7, each of the six faces must come up at least once.
TEST(Dice, ThrowEveryFaceWithTheSeededGenerator) {
    HeadlessHost host(std::filesystem::temp_directory_path(), 7);
    Engine engine(host);
    std::set<std::int32_t> faces;
    for (int i = 0; i < 600; ++i) {
        std::int32_t r = RollDice(engine, "K6");
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 6);
        faces.insert(r);
    }
    EXPECT_EQ(faces.size(), 6u);
}

TEST(Dice, SameSeedGivesTheSameThrows) {
    auto throws = [](std::uint32_t seed) {
        HeadlessHost host(std::filesystem::temp_directory_path(), seed);
        Engine engine(host);
        std::vector<std::int32_t> out;
        for (int i = 0; i < 20; ++i) out.push_back(RollDice(engine, "3K6+2"));
        return out;
    };
    EXPECT_EQ(throws(11), throws(11));
    // The two seeds must give different sequences, or the seed would not reach the generator.
    EXPECT_NE(throws(11), throws(12));
}

TEST(Dice, AHugeCountEndsAndStaysInThirtyTwoBits) {
    // 2147483647 dice of the top face plus the bonus must saturate at the int32 maximum rather
    // than wrap.
    std::int32_t r = RollDice("2147483647K2147483647+2147483647", kHighest);
    EXPECT_EQ(r, std::numeric_limits<std::int32_t>::max());
    EXPECT_GT(RollDice("999999999K6", kLowest), 0);
}

TEST(Modifier, AddsSubtractsBoundsOrSets) {
    struct Case {
        const char* modifier;
        std::int32_t from, to;
    };
    for (const Case& c : {
             // "/" raises to a floor and "\" lowers to a ceiling; "--4" subtracts -4, so 10
             // becomes 14.
             Case{"+3", 10, 13},
             Case{"-3", 10, 7},
             Case{"/12", 10, 12},  // at least 12
             Case{"/12", 15, 15},
             Case{"\\12", 15, 12},  // at most 12
             Case{"\\12", 10, 10},
             Case{"5", 10, 5},  // a bare number sets
             Case{"=5", 10, 5},
             Case{"--4", 10, 14},
             Case{"+2K6", 10, 12},  // dice, lowest faces
             Case{"-K", 10, 9},
         }) {
        SCOPED_TRACE(c.modifier);
        EXPECT_EQ(ApplyModifier(c.from, c.modifier, kLowest), c.to);
    }
}

TEST(Modifier, AnUnreadableNumberChangesNothing) {
    // Unlike RollDice, which accepts "2k6", a modifier reads only an upper-case K as a die. A
    // failed modifier gives no value, leaving the caller's number unchanged.
    for (const char* bad : {"", "+", "-", "+X", "X", "+5X", "+2k6" /* lower-case k is no die */})
        EXPECT_FALSE(ApplyModifier(10, bad, kLowest).has_value()) << bad;
    // A change needs both a code and a readable modifier.
    EXPECT_FALSE(IsValidChange("STR"));
    EXPECT_FALSE(IsValidChange("STR+X"));
    EXPECT_FALSE(IsValidChange(""));
    EXPECT_TRUE(IsValidChange("STR+1"));
    EXPECT_TRUE(IsValidChange("HPT-1K6"));
}

TEST(Modifier, SaturatesInsteadOfOverflowing) {
    EXPECT_EQ(ApplyModifier(2147483647, "+1", kLowest), 2147483647);
    // -2147483647-10 stops at the int32 minimum, one below the table's wide minimum.
    EXPECT_EQ(ApplyModifier(-2147483647, "-10", kLowest), std::numeric_limits<std::int32_t>::min());
}

TEST(Modifier, AnnouncedAmountIsTheWholeNumberOnly) {
    struct Case {
        const char* change;
        std::int32_t amount;
    };
    for (const Case& c :
         {Case{"STR+3", 3}, Case{"STR-3", -3}, Case{"STR5", 5}, Case{"STR/12", 0},
          Case{"STR\\12", 0}, Case{"HPT-1K6", 0}, Case{"STR", 0}, Case{"STR+X", 0}}) {
        // Only plain additions, subtractions and settings announce their number; bounds, dice and
        // unreadable text announce 0.
        EXPECT_EQ(AnnouncedAmount(c.change), c.amount) << c.change;
    }
}

TEST(Modifier, UsedItemAppliesItsFirstChangeForTheCode) {
    // The first STR change wins: 10+2 = 12, and the later STR+7 is ignored.
    EXPECT_EQ(ApplyUsedItemChange(10, "STR", "DEF+5,STR+2,STR+7", kLowest), 12);
    EXPECT_EQ(ApplyUsedItemChange(10, "DEX", "STR+2", kLowest), 10);
    EXPECT_EQ(ApplyUsedItemChange(30, "STR", "STR+5", kLowest), 35);  // not clamped
    EXPECT_EQ(ApplyUsedItemChange(10, "STR", "STR+X", kLowest), 10);
}

TEST(AttributeTest, ComparesWithEachOperator) {
    struct Case {
        const char* test;
        std::int32_t value;
        bool holds;
    };
    for (const Case& c : {
             // The operators read from these cases: v holds when the value is greater, m when it
             // is less, = when it is equal, x when it differs. Any other letter, or no operator,
             // fails.
             Case{"LEVv2", 3, true},
             Case{"LEVm2", 3, false},
             Case{"LEVm4", 3, true},
             Case{"LEV=3", 3, true},
             Case{"LEV=4", 3, false},
             Case{"LEVx3", 3, false},
             Case{"LEVx4", 3, true},
             Case{"LEVV2", 3, false},  // operators are exact
             Case{"LEV<4", 3, false},
             Case{"LEV=", 0, true},  // no number reads 0
             Case{"HPT=X", 0, true},
             Case{"LEV", 3, false},
         }) {
        EXPECT_EQ(CompareAttributeValue(c.test, c.value), c.holds) << c.test << " " << c.value;
    }
}

// The map uses std::less<> so that a string_view code can be found without building a string;
// codes it lacks read 0.
class Expression : public ::testing::Test {
  protected:
    std::map<std::string, std::int32_t, std::less<>> attributes = {{"STR", 7}, {"DFA", 50}};
    std::int32_t Eval(std::string_view text, const RollBelow& roll = kLowest) {
        return EvaluateExpression(
            text,
            [this](std::string_view code) {
                auto it = attributes.find(code);
                return it == attributes.end() ? 0 : it->second;
            },
            roll);
    }
};

TEST_F(Expression, EvaluatesNumbersCodesAndDice) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    for (const Case& c : {
             // Products bind before sums and the division truncates: 20/3 = 6, and 1-20/3 = -5. An
             // empty operand counts as 1, so "-5" is 1-5 = -4 and "2*-3" is 2*1-3 = -1.
             Case{"2*3+4", 10}, Case{"2+3*4", 14}, Case{"STR*2-1", 13},
             Case{"str * 2 - 1", 13},  // spaces and case do not matter
             Case{"20/3", 6}, Case{"1-20/3", -5}, Case{"10-3-2", 5},
             Case{"2K6+1", 3},                  // lowest faces
             Case{"-5", -4},                    // the empty operand before the minus counts as 1
             Case{"2*-3", -1}, Case{"XYZ", 1},  // not a code: read as dice text
         }) {
        EXPECT_EQ(Eval(c.text), c.value) << c.text;
    }
}

TEST_F(Expression, DivisionByZeroGivesZeroForThatQuotient) {
    // Only the quotient with the zero divisor becomes 0, so "5/0*4-2" is 0*4-2 = -2.
    EXPECT_EQ(Eval("5/0"), 0);
    EXPECT_EQ(Eval("5/0+3"), 3);
    EXPECT_EQ(Eval("5/0*4-2"), -2);
    attributes["ATT"] = 0;
    EXPECT_EQ(Eval("STR/ATT"), 0);
}

TEST_F(Expression, DamageKindsAreReducedByTheMatchingResistance) {
    struct Case {
        std::int32_t resistance;
        const char* text;
        std::int32_t value;
    };
    for (const Case& c : {
             // The suffix takes the resistance percent off the amount, rounding halves to the even
             // neighbour: at 25, 10 loses round(2.5) = 2 and 14 loses round(3.5) = 4. A negative
             // resistance adds instead. The lower-case suffix works too, and "10CA" uses a
             // resistance the map lacks, so it stays 10.
             Case{50, "10FA", 5}, Case{25, "10FA", 8},    // 2.5 rounds to 2
             Case{25, "14FA", 10},                        // 3.5 rounds to 4
             Case{-50, "10FA", 15},                       // a weakness adds
             Case{100, "10FA", 0}, Case{50, "10CA", 10},  // another kind, another resistance
             Case{50, "10fa+4", 9}, Case{50, "1FA", 1},   // 1 - round(0.5)
         }) {
        attributes["DFA"] = c.resistance;
        EXPECT_EQ(Eval(c.text), c.value) << c.text << " at " << c.resistance;
    }
}

TEST_F(Expression, ResistedDiceStayInTheirHalvedRange) {
    HeadlessHost host(std::filesystem::temp_directory_path(), 3);
    Engine engine(host);
    for (int i = 0; i < 200; ++i) {
        // At DFA 50, 2K6 spans 2 to 12 before halving, so every resisted throw must lie in 1 to 6.
        std::int32_t v = Eval("2K6FA", EngineRolls(engine));
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
    }
}

TEST_F(Expression, HugeProductsSaturate) {
    EXPECT_EQ(Eval("2147483647*2147483647*2147483647"), std::numeric_limits<std::int32_t>::max());
    // The product saturates at 2147483647 before the subtraction, so the result is 1-2147483647 =
    // -2147483646.
    EXPECT_EQ(Eval("1-2147483647*2147483647"), -2147483646);
}

}  // namespace
}  // namespace ostrimar
