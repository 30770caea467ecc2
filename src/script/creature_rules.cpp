#include "script/creature_rules.h"

#include "rules/bytost.h"

namespace ostrimar {

std::optional<std::int32_t> CreatureAttribute(TBytost&, std::string_view) {
    return std::nullopt;
}

bool CreatureAttributeTest(TBytost&, std::string_view) {
    return false;
}

bool CreatureHasInfluence(TBytost&, std::string_view) {
    return false;
}

}  // namespace ostrimar
