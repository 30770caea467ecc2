// The fight: the creature instances built for its combatants. Turns, attacks
// and the end of a fight are played by the fight logic built on this.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/bytost.h"

namespace ostrimar {

// The name a dead combatant's entry takes: scripts no longer find it by ID.
inline constexpr std::string_view kCorpseEntryName = "Mrtvola";

class TBoj {
  public:
    explicit TBoj(Engine* engine) : engine_(engine) {}

    struct Combatant {
        std::string id;
        CreaturePtr creature;
    };

    // Base EXP of every enemy killed in this fight.
    std::int32_t ExperiencePool = 0;

    bool Running() const { return running_; }
    // For the fight logic that starts and ends fights.
    void SetRunning(bool running) { running_ = running; }
    const std::vector<Combatant>& Combatants() const { return combatants_; }
    // A fresh creature built from the object's properties (looked up by ID
    // when not given), appended as a combatant.
    CreaturePtr AddCombatant(std::string_view id, ObjPtr object = nullptr);
    // The combatant with this ID: the one at `hint` when its ID matches, else
    // the first; null when the creature takes no part.
    CreaturePtr FindCombatant(std::string_view id, int hint) const;
    // Renames the creature's entry to "Mrtvola"; the dead instance stays.
    void MarkDead(const TBytost& creature);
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
    std::vector<Combatant> combatants_;
};

}  // namespace ostrimar
