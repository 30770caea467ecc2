#include "script/numbers.h"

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
    return NonNegativeNumber(reference.substr(1, 2));
}

double ProbabilityPercent(std::string_view text) {
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return ParseIntOr(text, 100);
    std::int32_t whole = ParseIntOr(text.substr(0, dot), 0);
    std::string thousandths(text.substr(dot + 1, 3));
    thousandths.resize(3, '0');
    std::int32_t fraction = ParseIntOr(thousandths, 0);
    return whole + fraction / 1000.0;
}

}  // namespace ostrimar
