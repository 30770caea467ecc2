// Code page 1250: the engine's text encoding. Game text is kept as cp1250
// bytes in std::string; UTF-8 appears only at the edges (front-ends, the
// headless runner, tools).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// A character of a UTF-8 scenario that cp1250 cannot hold (or a byte that is
// no UTF-8 after a byte order mark): where its '?' stands in the converted
// text, and the character (U+FFFD for a stray byte).
struct LostCharacter {
    std::size_t at;
    std::uint32_t codePoint;
};

// A scenario file is read as UTF-8 when it starts with the byte order mark,
// or when it is valid UTF-8 holding at least one multi-byte sequence (plain
// ASCII reads the same either way, and Czech cp1250 text is never valid
// UTF-8). Such a file is converted to cp1250 in place, the mark dropped: one
// byte for each character, line breaks untouched, so lines and columns stay
// those of the original as an editor counts characters. Returns false, the
// bytes untouched, for any other file.
bool ConvertUtf8Source(std::string& bytes, std::vector<LostCharacter>* lost = nullptr);

// For engine literals: the source files are UTF-8, the engine speaks cp1250.
inline std::string Cp(std::string_view utf8) {
    return Utf8ToCp1250(utf8);
}

}  // namespace ostrimar
