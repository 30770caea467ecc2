// What the interpreter asks of a creature instance: effective attributes,
// attribute tests and influences. The attribute and influence rules are not
// in the engine yet; until they are, a creature answers as one without
// attributes or influences, so @X.str; inserts nothing and ISATTR( and
// ISVLIV( are false.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ostrimar {

class TBytost;

// The effective value of an attribute code (placeholders); none while
// attributes are not built.
std::optional<std::int32_t> CreatureAttribute(TBytost& creature, std::string_view code);
// An attribute test such as «STRv5» on the base values (ISATTR).
bool CreatureAttributeTest(TBytost& creature, std::string_view test);
// The creature carries an influence with this ID (ISVLIV).
bool CreatureHasInfluence(TBytost& creature, std::string_view influenceId);

}  // namespace ostrimar
