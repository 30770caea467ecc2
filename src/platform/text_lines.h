// Text files as lines, as every file of the game is kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ostrimar {

// Splits at CR LF, lone CR or lone LF; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// Each line followed by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);
// Length of the line at the start of `text` and of its line break (CR LF, CR or LF).
std::pair<std::size_t, std::size_t> FirstLine(std::string_view text);
// Start of the last line of `text`, as splitting into lines would find it.
std::size_t LastLineStart(std::string_view text);

}  // namespace ostrimar
