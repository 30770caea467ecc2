// Numbers in command and condition arguments.
#include "script/numbers.h"

#include <gtest/gtest.h>

namespace ostrimar {
namespace {

// Only a whole number with an optional sign counts. Trailing text as in "5x", a decimal point as
// in "1.5", letters or an empty string all give the default passed in, here 1000.
TEST(NumberArgument, WholeNumbersWithSignElseTheDefault) {
    struct Case {
        const char* text;
        std::int32_t value;
    } const cases[] = {
        {"12", 12}, {"-20", -20}, {"+5", 5}, {"", 1000}, {"abc", 1000}, {"5x", 1000}, {"1.5", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(NumberArg(c.text, 1000), c.value);
    }
}

TEST(NumberArgument, RegisterIndexIsReadFromTheTwoCharactersAfterTheLetter) {
    EXPECT_EQ(RegisterIndex("P05"), 5);
    EXPECT_EQ(RegisterIndex("c12"), 12);
    // Only two characters are read, so "T199" gives 19, while "S3", with a single digit after the
    // letter, still gives 3.
    EXPECT_EQ(RegisterIndex("T199"), 19);
    EXPECT_EQ(RegisterIndex("S3"), 3);
    EXPECT_EQ(RegisterIndex("Sxy"), std::nullopt);
    EXPECT_EQ(RegisterIndex("S-1"), std::nullopt);
    EXPECT_EQ(RegisterIndex("S"), std::nullopt);
}

// Digits past the third decimal are dropped, so "12.0505" reads as 12.050. An unreadable whole
// part counts as 0, so "x.5" gives 0.5, and text with no number gives 100.
TEST(NumberArgument, ProbabilityHasUpToThreeDecimals) {
    struct Case {
        const char* text;
        double percent;
    } const cases[] = {
        {"50", 50}, {"12.5", 12.5}, {"12.05", 12.05}, {"12.0505", 12.05}, {"abc", 100},
        {"", 100},  {"x.5", 0.5},   {"7.", 7},        {"7.x", 7},         {"0.001", 0.001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(ProbabilityPercent(c.text), c.percent);
    }
}

}  // namespace
}  // namespace ostrimar
