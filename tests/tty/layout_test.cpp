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
}  // namespace ostrimar::tty
