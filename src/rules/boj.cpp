#include "rules/boj.h"

#include "scenario/strutil.h"

namespace ostrimar {

CreaturePtr TBoj::FindCombatant(std::string_view id, int hint) const {
    if (hint >= 0 && hint < static_cast<int>(combatants_.size()) &&
        EqualsIgnoreCase(combatants_[static_cast<std::size_t>(hint)]->Id, id))
        return combatants_[static_cast<std::size_t>(hint)];
    for (const CreaturePtr& c : combatants_)
        if (EqualsIgnoreCase(c->Id, id)) return c;
    return nullptr;
}

// The fight itself is not built yet: a requested fight does not start.
void TBoj::StartFight() {}

void TBoj::ClearCombatants() {
    combatants_.clear();
    running_ = false;
}

}  // namespace ostrimar
