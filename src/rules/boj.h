// The fight: the creature instances built for its combatants.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rules/bytost.h"

namespace ostrimar {

class TBoj {
  public:
    explicit TBoj(Engine* engine) : engine_(engine) {}

    bool Running() const { return running_; }
    const std::vector<CreaturePtr>& Combatants() const { return combatants_; }
    // The combatant with this ID: the one at `hint` when its ID matches, else
    // the first; null when the creature takes no part.
    CreaturePtr FindCombatant(std::string_view id, int hint) const;
    void ClearCombatants();
    // Begins a fight at the current location once the script that asked
    // for it has ended.
    void StartFight();
    // Advances to the next party member's turn, playing creature turns on the way.
    void NextTurn();
    // Appends the IDs of the living combatants of an alliance (1 allies,
    // 0 enemies); for the allies also every party member.
    void ListCombatants(int alliance, std::vector<std::string>& list) const;
    // The active character attacks a target chosen in the menu; false (after
    // any refusal message) when it cannot.
    bool CharacterAttacks(const CreaturePtr& target);

  private:
    Engine* engine_;
    bool running_ = false;
    std::vector<CreaturePtr> combatants_;
};

}  // namespace ostrimar
