// Code page 1250: the engine's text encoding. Game text is kept as cp1250
// bytes in std::string; UTF-8 appears only at the edges (front-ends, the
// headless runner, tools).
#pragma once

#include <string>
#include <string_view>

namespace ostrimar {

// Upper- and lower-case mapping of one cp1250 byte (diacritics included).
unsigned char UpperByte(unsigned char c);
unsigned char LowerByte(unsigned char c);

std::string ToUpper(std::string_view text);
std::string ToLower(std::string_view text);

// Characters that cp1250 cannot hold become '?'; malformed UTF-8 as well.
std::string Utf8ToCp1250(std::string_view utf8);
// Bytes that cp1250 leaves undefined become U+FFFD.
std::string Cp1250ToUtf8(std::string_view cp);

// For engine literals: the source files are UTF-8, the engine speaks cp1250.
inline std::string Cp(std::string_view utf8) {
    return Utf8ToCp1250(utf8);
}

}  // namespace ostrimar
