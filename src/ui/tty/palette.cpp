/*
 * Finds the xterm palette index nearest to an RGB colour by squared distance, checking all 216
 * cube colours and the 24 greys. Ties keep the earlier index, so a cube colour wins over an
 * equally near grey.
 */
#include "ui/tty/palette.h"

namespace ostrimar::tty {
namespace {

constexpr int kCubeLevels[6] = {0, 95, 135, 175, 215, 255};

int Distance(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

int Nearest256(Rgb colour) {
    int best = 16;
    int bestDistance = -1;
    auto consider = [&](int index, Rgb candidate) {
        int d = Distance(colour, candidate);
        if (bestDistance < 0 || d < bestDistance) {
            best = index;
            bestDistance = d;
        }
    };
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                consider(16 + 36 * r + 6 * g + b, {kCubeLevels[r], kCubeLevels[g], kCubeLevels[b]});
    for (int i = 0; i < 24; ++i) {
        // The grey levels are 8, 18, … up to 238.
        int level = 8 + 10 * i;
        consider(232 + i, {level, level, level});
    }
    return best;
}

}  // namespace ostrimar::tty
