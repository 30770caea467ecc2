// Text files as lines, as every file of the game is kept.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

// Splits at CR LF, lone CR or lone LF; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

}  // namespace ostrimar
