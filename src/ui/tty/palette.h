// The desktop window's colours approximated with a terminal's palette.
#pragma once

namespace ostrimar::tty {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

inline constexpr Rgb kWindowBackground{137, 255, 187};
inline constexpr Rgb kPaneBackground{239, 255, 254};
inline constexpr Rgb kOptionsBackground{0, 85, 34};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The nearest colour of the xterm 256-colour palette (the 6×6×6 cube and the
// grey ramp; the first 16 are left out because terminals redefine them).
int Nearest256(Rgb colour);

}  // namespace ostrimar::tty
