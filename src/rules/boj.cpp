#include "rules/boj.h"

#include "engine.h"
#include "rules/druzina.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

CreaturePtr TBoj::AddCombatant(std::string_view id, ObjPtr object) {
    if (!object) {
        if (!engine_) return nullptr;
        object = engine_->Scenario().Objects->Najdi(id);
    }
    auto creature = std::make_shared<TBytost>(engine_);
    creature->Id = object->Id;
    creature->SetPropertiesFromText(object->PropertyText());
    creature->InitFromProperties();
    combatants_.push_back({std::string(id), creature});
    return creature;
}

CreaturePtr TBoj::FindCombatant(std::string_view id, int hint) const {
    if (combatants_.empty()) return nullptr;
    // A hint outside the list counts as the first entry.
    if (hint < 0 || hint >= static_cast<int>(combatants_.size())) hint = 0;
    const Combatant& hinted = combatants_[static_cast<std::size_t>(hint)];
    if (EqualsIgnoreCase(hinted.id, id)) return hinted.creature;
    for (const Combatant& c : combatants_)
        if (EqualsIgnoreCase(c.id, id)) return c.creature;
    return nullptr;
}

void TBoj::ListCombatants(int alliance, std::vector<std::string>& list) const {
    if (alliance == 1 && engine_)
        for (const auto& m : engine_->Scenario().Party->Members()) list.push_back(m.id);
    for (const Combatant& c : combatants_)
        if (!c.creature->Dead && c.creature->Alliance == alliance) list.push_back(c.id);
}

// The fight itself is not built yet: a requested fight does not start.
void TBoj::StartFight() {}

void TBoj::NextTurn() {}

bool TBoj::CharacterAttacks(const CreaturePtr&) { return false; }

void TBoj::MarkDead(const TBytost& creature) {
    for (Combatant& c : combatants_)
        if (c.creature.get() == &creature) c.id = kCorpseEntryName;
}

void TBoj::ClearCombatants() {
    combatants_.clear();
    running_ = false;
}

}  // namespace ostrimar
