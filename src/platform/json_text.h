// Text as a JSON string literal, for the programs that speak JSON (the
// authors' tool's reports, the web page's model).
#pragma once

#include <string>
#include <string_view>

namespace ostrimar {

// `utf8` quoted, with quotes, backslashes and control characters escaped.
std::string JsonString(std::string_view utf8);

}  // namespace ostrimar
