// The terminal window's layout: the desktop resize rule in character cells.
#include "ui/tty/layout.h"

#include <gtest/gtest.h>

namespace ostrimar::tty {
namespace {

TEST(TerminalLayout, EightyByTwentyFourGivesTheMenuAThirdAndTheStatusFourLines) {
    TerminalLayout l = LayoutForTerminal(80, 24);
    ASSERT_TRUE(l.fits);
    EXPECT_EQ(l.menu.left, 0);
    EXPECT_EQ(l.menu.width, 27);  // 80 × 0.34 = 27.2
    EXPECT_EQ(l.text.left, 27);
    EXPECT_EQ(l.text.width, 53);
    EXPECT_EQ(l.menu.top, 1);
    EXPECT_EQ(l.menu.height, l.text.height);
    EXPECT_EQ(l.status.top, l.menu.top + l.menu.height);
    EXPECT_EQ(l.status.InnerHeight(), 4);
    EXPECT_EQ(l.status.width, 80);
    EXPECT_EQ(l.hints.top, 23);
    EXPECT_EQ(l.status.top + l.status.height, l.hints.top);
}

TEST(TerminalLayout, MenuWidthRoundsHalvesToEven) {
    struct Case {
        int columns, menu;
    } cases[] = {{75, 26}, {125, 42}, {200, 68}, {100, 34}};
    for (const Case& c : cases) {
        TerminalLayout l = LayoutForTerminal(c.columns, 30);
        EXPECT_EQ(l.menu.width, c.menu) << c.columns;
        EXPECT_EQ(l.text.left + l.text.width, c.columns) << c.columns;
    }
}

TEST(TerminalLayout, TooSmallATerminalLaysNoPanesOut) {
    EXPECT_FALSE(LayoutForTerminal(kMinColumns - 1, 40).fits);
    EXPECT_FALSE(LayoutForTerminal(120, kMinRows - 1).fits);
    EXPECT_FALSE(LayoutForTerminal(0, 0).fits);
    TerminalLayout smallest = LayoutForTerminal(kMinColumns, kMinRows);
    ASSERT_TRUE(smallest.fits);
    EXPECT_GE(smallest.menu.InnerHeight(), 1);
    EXPECT_GE(smallest.menu.InnerWidth(), 10);
}

}  // namespace
// A long row (a save slot's time, a long name) widens the menu, up to half
// the screen; short rows keep the desktop's third.
TEST(TerminalLayout, TheMenuGrowsToItsLongestRowUpToHalfTheWidth) {
    struct Case {
        int columns, rowWidth, menuWidth;
    } const cases[] = {{80, 10, 27}, {80, 30, 34}, {80, 60, 40}, {120, 45, 49}};
    for (const Case& c : cases) {
        const TerminalLayout l = LayoutForTerminal(c.columns, 24, c.rowWidth);
        EXPECT_EQ(l.menu.width, c.menuWidth) << c.columns << " " << c.rowWidth;
        EXPECT_EQ(l.text.left, c.menuWidth);
        EXPECT_EQ(l.text.width, c.columns - c.menuWidth);
    }
}

// For a screen reader no screen row holds both a menu row and game text.
TEST(TerminalLayout, TheScreenReaderLayoutPutsThePanesOneBelowAnother) {
    const TerminalLayout l = LayoutForScreenReader(80, 24, 4);
    ASSERT_TRUE(l.fits);
    EXPECT_EQ(l.menu.width, 80);
    EXPECT_EQ(l.text.width, 80);
    EXPECT_EQ(l.menu.height, 6);  // four rows in a frame
    EXPECT_EQ(l.text.top, l.menu.top + l.menu.height);
    EXPECT_EQ(l.text.top + l.text.height, l.status.top);
    // A long menu takes at most half of the middle.
    EXPECT_EQ(LayoutForScreenReader(80, 24, 30).menu.height, 8);
}

}  // namespace ostrimar::tty
