// What the interpreter asks of a creature instance: effective attributes,
// attribute tests and influences.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrimar {

class TBytost;

// The effective value of an attribute code (placeholders).
std::optional<std::int32_t> CreatureAttribute(TBytost& creature, std::string_view code);
// An attribute test such as «STRv5» on the base values (ISATTR).
bool CreatureAttributeTest(TBytost& creature, std::string_view test);
// The creature carries an influence with this ID (ISVLIV).
bool CreatureHasInfluence(TBytost& creature, std::string_view influenceId);

}  // namespace ostrimar
