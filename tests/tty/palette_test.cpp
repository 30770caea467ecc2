// The window's colours on a 256-colour terminal.
#include "ui/tty/palette.h"

#include <gtest/gtest.h>

namespace ostrimar::tty {
namespace {

TEST(Palette, TheWindowsGreensFindTheirNearestTerminalColours) {
    EXPECT_EQ(Nearest256(kWindowBackground), 121);  // #87ffaf
    EXPECT_EQ(Nearest256(kPaneBackground), 231);    // #ffffff
    EXPECT_EQ(Nearest256(kOptionsBackground), 22);  // #005f00
    EXPECT_EQ(Nearest256(kBlack), 16);
    EXPECT_EQ(Nearest256({128, 128, 128}), 244);  // grey ramp #808080
}

}  // namespace
}  // namespace ostrimar::tty
