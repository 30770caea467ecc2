#include "rules/boj.h"

#include "engine.h"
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
    if (hint >= 0 && hint < static_cast<int>(combatants_.size()) &&
        EqualsIgnoreCase(combatants_[static_cast<std::size_t>(hint)].id, id))
        return combatants_[static_cast<std::size_t>(hint)].creature;
    for (const Combatant& c : combatants_)
        if (EqualsIgnoreCase(c.id, id)) return c.creature;
    return nullptr;
}

void TBoj::MarkDead(const TBytost& creature) {
    for (Combatant& c : combatants_)
        if (c.creature.get() == &creature) c.id = kCorpseEntryName;
}

void TBoj::ClearCombatants() {
    combatants_.clear();
    running_ = false;
}

}  // namespace ostrimar
