// How the interpreter reads numbers out of command and condition arguments.
// Text that is no number never fails: each caller states its default.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace ostrimar {

// A decimal whole number with an optional sign, else `fallback`.
std::int32_t NumberArg(std::string_view text, std::int32_t fallback);
// A decimal whole number of 0 or more; none for anything else.
std::optional<std::int32_t> NonNegativeNumber(std::string_view text);
// The register index of «P05», «C12», «S03», «T19»: the two characters
// after the letter read as a whole number of 0 or more.
std::optional<int> RegisterIndex(std::string_view reference);
// The percentage of PST: «12.5» is 12.5 and «12.05» 12.05 (up to three
// decimals, missing ones count as 0, parts that are no number as 0);
// without "." the number itself, or 100 when it is no number.
double ProbabilityPercent(std::string_view text);
// The coins of CHANGEMONEY: «20», «-20», or a range «5-10» that draws from
// 5 to 9 (the high bound is never reached). A range written high to low
// («10-5») draws from the same coins. Text that is no number gives 1, a
// missing low bound 1 and a missing high bound 2.
std::int32_t MoneyAmount(std::string_view text, const std::function<int(int)>& rollBelow);

}  // namespace ostrimar
