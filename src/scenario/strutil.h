// The small string and number helpers every subsystem shares.
#pragma once

#include "platform/text_lines.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/cp1250.h"

namespace ostrimar {

using CharSet = std::bitset<256>;

// A set of the bytes of `chars`.
CharSet MakeSet(std::string_view chars);
inline bool InSet(const CharSet& set, char c) {
    return set.test(static_cast<unsigned char>(c));
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b);
std::string RemoveChars(std::string_view text, const CharSet& set);
std::string TrimChars(std::string_view text, const CharSet& set);
std::string TrimOnce(std::string_view text, const CharSet& set);
std::string ReplaceChars(std::string_view text, const CharSet& set, std::string_view replacement);
// Takes the token before the first delimiter and removes it and the delimiter from `text`.
std::string TakeToken(std::string& text, const CharSet& set);
bool IsBlank(std::string_view text);
// min(max(value, low), high): when low > high the result is high.
int Clamp(int value, int low, int high);
void ClampInPlace(int& value, int low, int high);

// Whole decimal number in 32 bits: optional leading blanks, an optional sign,
// digits and nothing after them. Anything else is "not an integer".
std::optional<std::int32_t> ParseInt(std::string_view text);
std::int32_t ParseIntOr(std::string_view text, std::int32_t fallback);


// Case-insensitive search in an ordered list of IDs (-1 when absent).
int IndexOfId(const std::vector<std::string>& list, std::string_view id);
inline bool ContainsId(const std::vector<std::string>& list, std::string_view id) {
    return IndexOfId(list, id) >= 0;
}

}  // namespace ostrimar
