/*
 * Byte-level text helpers built on 256-bit byte sets, plus integer clamping and strict decimal
 * parsing. Each set-based function indexes the set by the unsigned byte value, so bytes above 127
 * work as well as ASCII. A caller builds a set once with MakeSet and passes it to any of the
 * remove, trim, replace or token functions. Case-insensitive comparison goes byte by byte through
 * UpperByte, and IndexOfId builds on that comparison. None of these functions keep state between
 * calls.
 */
#include "scenario/strutil.h"

#include <limits>

namespace ostrimar {

CharSet MakeSet(std::string_view chars) {
    CharSet set;
    // The cast keeps bytes above 127 from becoming huge positions, which bitset::set would reject
    // with out_of_range.
    for (char c : chars) set.set(static_cast<unsigned char>(c));
    return set;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Texts of different lengths can never match, since bytes are compared one to one with no
    // multi-byte folding.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperByte(static_cast<unsigned char>(a[i])) !=
            UpperByte(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string RemoveChars(std::string_view text, const CharSet& set) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!InSet(set, c)) out.push_back(c);
    return out;
}

std::string TrimChars(std::string_view text, const CharSet& set) {
    std::size_t b = 0, e = text.size();
    while (b < e && InSet(set, text[b])) ++b;
    while (e > b && InSet(set, text[e - 1])) --e;
    // Example: with the set {' '} and "  ab ", b ends at 2 and e at 4, giving "ab"; an all-blank
    // text stops with b == e and yields an empty string.
    return std::string(text.substr(b, e - b));
}

std::string TrimOnce(std::string_view text, const CharSet& set) {
    // At most one set byte goes from each end: with the quote set, "\"\"x\"" becomes "\"x".
    if (!text.empty() && InSet(set, text.front())) text.remove_prefix(1);
    if (!text.empty() && InSet(set, text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string ReplaceChars(std::string_view text, const CharSet& set, std::string_view replacement) {
    std::string out;
    // The replacement may be empty or longer than one byte, so this size is only a first guess.
    out.reserve(text.size());
    for (char c : text) {
        if (InSet(set, c))
            out.append(replacement);
        else
            out.push_back(c);
    }
    return out;
}

std::string TakeToken(std::string& text, const CharSet& set) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (InSet(set, text[i])) {
            std::string token = text.substr(0, i);
            // The i + 1 also drops the delimiter: "a,b,c" with {','} returns "a" and leaves "b,c".
            // A leading delimiter, as in ",x", gives an empty token and leaves "x".
            text.erase(0, i + 1);
            return token;
        }
    }
    std::string token = std::move(text);
    // Clearing after the move leaves the caller's string in a known empty state.
    text.clear();
    return token;
}

bool IsBlank(std::string_view text) {
    // Only ' ' counts as blank, so a tab or line break makes the text non-blank; an empty text is
    // blank.
    return text.find_first_not_of(' ') == std::string_view::npos;
}

int Clamp(int value, int low, int high) {
    int v = value < low ? low : value;
    return v > high ? high : v;
}

void ClampInPlace(int& value, int low, int high) {
    value = Clamp(value, low, high);
}

std::optional<std::int32_t> ParseInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // A text of only blanks, or only a sign, has no digits and is rejected. Trailing blanks are
    // rejected in the loop below.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // The bound is INT32_MAX + 1 so that -2147483648 can still be read. Checking inside the
        // loop also keeps long digit runs from overflowing the 64-bit value.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    // "2147483648" fails here, while "-2147483648" has already been negated to a value that fits.
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::int32_t ParseIntOr(std::string_view text, std::int32_t fallback) {
    return ParseInt(text).value_or(fallback);
}

int IndexOfId(const std::vector<std::string>& list, std::string_view id) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualsIgnoreCase(list[i], id)) return static_cast<int>(i);
    return -1;
}

}  // namespace ostrimar
