// The comma text of ID lists in saved games: items joined by ",", quoted
// when they hold a blank, a control character, a comma or a double quote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

std::string ToCommaText(const std::vector<std::string>& items);
// Splits at commas and at unquoted blanks, and takes the quotes off.
std::vector<std::string> FromCommaText(std::string_view text);

}  // namespace ostrimar
