// The fight: the party against the creatures of the current location. It
// owns the creature instances built for its combatants, plays the turns,
// ends in victory or defeat and applies group effects.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rules/bytost.h"

namespace ostrimar {

// The name a dead combatant's entry takes: scripts no longer find it by ID.
inline constexpr std::string_view kCorpseEntryName = "Mrtvola";

// Outcome values.
inline constexpr std::uint8_t kFightUndecided = 0;
inline constexpr std::uint8_t kFightWon = 1;
inline constexpr std::uint8_t kFightLost = 2;

// How many participants one advance of the fight may visit without a party
// member's turn. Creatures that keep acting without ever deciding the fight
// (no damage, nobody in reach) then hand the game back to the fight menu
// instead of holding it for ever.
inline constexpr int kMaxTurnsWithoutPlayer = 10000;

// A creature's choice of whom to attack, or to cast at, and how much it
// wanted that one.
struct TargetChoice {
    CreaturePtr target;
    std::int64_t score = 0;
};

class TBoj {
  public:
    explicit TBoj(EngineContext* engine) : engine_(engine) {}

    struct Combatant {
        std::string id;
        CreaturePtr creature;
    };

    std::uint8_t Outcome = kFightUndecided;
    // Whose turn comes next: party members first, then the combatants.
    int TurnIndex = 0;
    // Base EXP of every enemy killed in this fight.
    std::int32_t ExperiencePool = 0;
    // The active character when the fight started; active again after a victory.
    std::string StartCharacterId;

    bool Running() const { return running_; }
    void SetRunning(bool running) { running_ = running; }
    // Nobody could act in a whole round: the fight menu waits until time or
    // the player moves the fight on.
    bool Stalled() const { return stalled_; }
    const std::vector<Combatant>& Combatants() const { return combatants_; }
    // The party members that still exist, then the combatants: every
    // participant in turn order.
    std::vector<CreaturePtr> Participants() const;

    // A fresh creature built from the object's properties (looked up by ID
    // when not given), appended as a combatant.
    CreaturePtr AddCombatant(std::string_view id, ObjPtr object = nullptr);
    // The combatant with this ID dies without a word.
    void KillCombatant(std::string_view id);
    // The combatant with this ID: the one at `hint` when its ID matches, else
    // the first; null when the creature takes no part.
    CreaturePtr FindCombatant(std::string_view id, int hint) const;
    // Renames the creature's entry to "Mrtvola"; the dead instance stays.
    void MarkDead(const TBytost& creature);
    void ClearCombatants();
    // Appends the IDs of the living combatants of an alliance (1 allies,
    // 0 enemies); for the allies also every party member.
    void ListCombatants(int alliance, std::vector<std::string>& list) const;

    // Begins a fight at the current location once the script that asked for
    // it has ended: the automatic save, the combatants, OnStartFight, turns.
    void StartFight();
    // Plays creature turns up to the next party member's turn and shows the
    // fight menu; ends the fight when it is decided.
    void NextTurn();
    // The active character attacks a target chosen in the menu; false (after
    // any refusal message) when it cannot.
    bool CharacterAttacks(const CreaturePtr& target);

    // Which side holds the front: 0 enemies, 1 allies, 2 nobody.
    int DominantSide() const;
    bool CheckFightOver();
    void EndFight();
    // OnFigthRound, then one fight turn of every participant's influences.
    void FightRoundEvents();
    // False when the member is no longer there to take the turn.
    bool BeginCharacterTurn();
    void CreatureTurn();

    // "setattrib", "changeattrib", "changeattribfight", "harm" (expression
    // "#" code) or "influence" (an object's ID) on the party ("allallies"),
    // the combatants ("allenemies") or everybody.
    void ApplyToGroup(std::string_view action, std::string_view group, std::string_view argument);

    // How much a creature wants to attack a target.
    int ScoreTarget(TBytost& attacker, TBytost& target);
    // The target a creature attacks, or casts the spell at; none when no
    // one is worth it.
    TargetChoice ChooseEnemyTarget(TBytost& attacker, const TObjekt* spell);

  private:
    void PlayTurns();
    void AdvanceTurnIndex();
    // Nobody can act: back to the fight menu while game time passes.
    void Stall();
    std::shared_ptr<TOkno> Location() const;

    EngineContext* engine_;
    bool running_ = false;
    bool stalled_ = false;
    // The turn loop is running; a nested request for the next turn only
    // leaves a note for it.
    bool inTurnLoop_ = false;
    bool turnRequested_ = false;
    // Counts the fights begun, so that the turn loop notices a fight that a
    // script started in the middle of a turn.
    int generation_ = 0;
    std::vector<Combatant> combatants_;
};

}  // namespace ostrimar
