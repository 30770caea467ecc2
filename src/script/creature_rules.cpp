/*
 * Forwards the interpreter's three creature questions unchanged to the creature's own
 * GetAttribute, CompareAttribute and HasInfluence, adding no checks or state.
 */
#include "script/creature_rules.h"

#include "rules/bytost.h"

namespace ostrimar {

std::optional<std::int32_t> CreatureAttribute(TBytost& creature, std::string_view code) {
    return creature.GetAttribute(code);
}

bool CreatureAttributeTest(TBytost& creature, std::string_view test) {
    return creature.CompareAttribute(test);
}

bool CreatureHasInfluence(TBytost& creature, std::string_view influenceId) {
    return creature.HasInfluence(influenceId);
}

}  // namespace ostrimar
