/*
 * Turns argument text into numbers: ParseInt and ParseIntOr do the parsing, and each function
 * decides what text that is no number becomes.
 */
#include "script/numbers.h"

#include <algorithm>
#include <limits>
#include <string>

#include "scenario/strutil.h"

namespace ostrimar {

std::int32_t NumberArg(std::string_view text, std::int32_t fallback) {
    return ParseIntOr(text, fallback);
}

std::optional<std::int32_t> NonNegativeNumber(std::string_view text) {
    auto n = ParseInt(text);
    if (!n || *n < 0) return std::nullopt;
    return n;
}

std::optional<int> RegisterIndex(std::string_view reference) {
    if (reference.size() < 2) return std::nullopt;
    // Only characters 1 and 2 are read, so «P05x» gives 5 and «P5» reads just «5».
    return NonNegativeNumber(reference.substr(1, 2));
}

double ProbabilityPercent(std::string_view text) {
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return ParseIntOr(text, 100);
    std::int32_t whole = ParseIntOr(text.substr(0, dot), 0);
    // Digits past the third are dropped and short fractions padded with zeros: «12.5» gives «500»
    // and so 12.5, «12.05» gives «050» and so 12.05.
    std::string thousandths(text.substr(dot + 1, 3));
    thousandths.resize(3, '0');
    std::int32_t fraction = ParseIntOr(thousandths, 0);
    return whole + fraction / 1000.0;
}

std::int32_t MoneyAmount(std::string_view text, const std::function<int(int)>& rollBelow) {
    std::size_t dash = text.find('-');
    // With no dash after the first character («20», «-20»), the whole text is one number.
    if (dash == std::string_view::npos || text.find('-', 1) == std::string_view::npos)
        return NumberArg(text, 1);
    std::int64_t low = NumberArg(text.substr(0, dash), 1);
    std::int64_t high = NumberArg(text.substr(dash + 1, 100), 2);
    // A range written the other way round («10-5») means the same coins.
    if (high < low) std::swap(low, high);
    // The span is capped to fit rollBelow's int, and the sum is clamped back into 32 bits; «5-10»
    // hands rollBelow a span of 5.
    std::int64_t span = std::min<std::int64_t>(high - low, std::numeric_limits<int>::max());
    std::int64_t amount = low + (span > 0 ? rollBelow(static_cast<int>(span)) : 0);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace ostrimar
