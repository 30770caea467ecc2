#include "rules/boj.h"

#include "engine.h"
#include "rules/druzina.h"
#include "scenario/scenario.h"

#include "scenario/strutil.h"

namespace ostrimar {

CreaturePtr TBoj::FindCombatant(std::string_view id, int hint) const {
    if (combatants_.empty()) return nullptr;
    if (hint < 0 || hint >= static_cast<int>(combatants_.size())) hint = 0;
    if (combatants_[static_cast<std::size_t>(hint)]->Id == id) return combatants_[static_cast<std::size_t>(hint)];
    for (const CreaturePtr& c : combatants_)
        if (c->Id == id) return c;
    return nullptr;
}

void TBoj::ListCombatants(int alliance, std::vector<std::string>& list) const {
    if (alliance == 1 && engine_)
        for (const auto& m : engine_->Scenario().Party->Members()) list.push_back(m.id);
    for (const CreaturePtr& c : combatants_)
        if (!c->Dead && c->Alliance == alliance) list.push_back(c->Id);
}

// The fight itself is not built yet: a requested fight does not start.
void TBoj::StartFight() {}

void TBoj::NextTurn() {}

bool TBoj::CharacterAttacks(const CreaturePtr&) { return false; }

void TBoj::ClearCombatants() {
    combatants_.clear();
    running_ = false;
}

}  // namespace ostrimar
