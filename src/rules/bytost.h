// Creatures: any being that can fight, be harmed, carry influences and cast
// spells. Player characters derive from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/attributes.h"
#include "rules/vliv.h"
#include "scenario/objekt.h"

namespace ostrimar {

enum AllianceCode : std::uint8_t { kEnemy = 0, kAlly = 1, kNeutral = 2 };
enum FightStyleCode : std::uint8_t { kStyleNormal = 0, kStyleHeadlong = 1, kStyleBack = 2 };

class TBytost : public TObjekt {
  public:
    using TObjekt::TObjekt;

    // The stored ("base") values; rules read the effective ones.
    AttributeValues Attributes;
    std::uint8_t Alliance = kEnemy;
    // Temporary changes such as ",STR+1,DEF-5": part of the effective values only.
    std::string FightModifiers;
    std::string WeaponBonus;
    bool Dead = false;
    bool Covering = false;
    std::uint8_t FightStyle = kStyleNormal;
    std::vector<std::string> Spells;
    // The influences carried, in the order added; the creature owns the
    // instances.
    std::vector<InfluenceEntry> Influences;
    // Whose attack last hit it; never keeps that creature alive.
    std::weak_ptr<TBytost> LastAttacker;

    // Builds the creature from AttributesOnStart, InfluencesOnStart (their
    // OnAply scripts run), Aliance, AttackStyle and SpellsOnStart.
    void InitFromProperties() override;

    // The AttackBonus texts of the influences, comma-joined.
    virtual std::string GetAttackBonuses() const;
    // The own damage terms: WeaponStrength + "," + WeaponBonus.
    virtual std::string GetAttackSpec() const;
    // Range "long" (any case) makes a ranged attacker.
    virtual bool IsRanged() const;
    // The own AfterHit script, then each influence's, in list order.
    virtual void RunAfterHit();
    // Whether an attack (or, with `spell`, a spell) can reach the target
    // from the two positions; tells why not when asked (rules/utok.cpp).
    virtual bool CanAttack(TBytost& target, const TObjekt* spell, bool report);

    // "Normální", "Bezhlavý" or "Drží se vzadu" (cp1250); any other style is normal.
    std::string FightStyleName() const;
    // Stores any style; tells the moves between the ranks when asked.
    void SetFightStyle(std::uint8_t style, bool announce);
    void TakeCover();
    // "ochromeni" (paralysis) or "letani" (flight) from the influences, any case.
    bool HasInfluenceEffect(std::string_view effect) const;
    // Flying by nature or by influence; never while paralysed.
    bool IsFlying() const;
    bool CanAct() const { return !Dead && !HasInfluenceEffect("ochromeni"); }
    // Always when it cannot act; otherwise a speed roll (never at SPD 30).
    bool LosesTurn() const;

    // Influences (rules/vliv.cpp). Scripts they run may add or remove
    // influences of this very creature; every pass over the list copes.
    void AddInfluence(std::string_view id);
    // One stack, or the whole entry when `all`; "everything" or "*" drops all.
    void RemoveInfluence(std::string_view id, bool all);
    bool HasInfluence(std::string_view id) const;
    // How many IDs of a comma-separated list it carries (repeats count).
    int CountInfluences(std::string_view list) const;
    // Ticks the influences whose ExpireType counts this moment: game seconds
    // (timeTick) or fight turns. Expired ones are marked, not yet removed.
    void TickInfluences(bool timeTick);
    void PurgeExpiredInfluences();
    // Drops the influences that last only to the end of a fight.
    void EndFightInfluences();
    // The once-per-game-second step: influences, then mana regeneration.
    void CycleTick();

    // Every script of this creature's events (its own, its influences', its
    // weapon's) runs through here, never clearing the text pane.
    virtual void RunEventScript(TObjekt& owner, const std::string& action);

    std::int32_t GetBaseAttribute(std::string_view code) const { return Attributes.Get(code); }
    // Stores as it stands, cut to the field's width (saved games).
    void SetBaseAttribute(std::string_view code, std::int32_t value) {
        Attributes.Set(code, value);
    }
    std::int32_t AttributeMinimum(std::string_view code) const;
    // HPT is bounded by the effective MHP, MPT by the effective MMP.
    std::int32_t AttributeMaximum(std::string_view code) const;

    // The effective value: base, fight style, fight modifiers, influences,
    // covering, clamped to the bounds.
    virtual std::int32_t GetAttribute(std::string_view code) const;

    // One change text (STR+1, HPT-1K6, LEV5) on the base value. A change
    // that cannot be read leaves the value and tells the player. HPT below 1
    // kills, announced whatever `announce` says.
    void SetAttribute(std::string_view change, bool announce);
    // Several changes separated by "," or ";", spaces ignored, any case.
    void SetAttributes(std::string_view list, bool announce);
    // Joins a change to FightModifiers and announces it; "remall" empties them.
    void AddFightModifier(std::string_view change);
    // Writes the message a change would give, limited by the room the bounds leave.
    void AnnounceAttributeChange(std::string_view change);

    std::int32_t EvaluateAttributeExpression(std::string_view expression) const;
    // Lowers the attribute by the expression's value (raises it when negative).
    void Harm(std::string_view expression, std::string_view code);
    // The attribute test of conditions, on the base value (STR=5, LEVv2).
    bool CompareAttribute(std::string_view test) const;

    // Runs OnDeath, marks the creature dead, announced when asked, and takes
    // it off the location and out of the fight; only the first call counts.
    virtual void Die(bool announce);

  protected:
    // The IfUsing texts of the carried influences, stacks repeated, joined by ",".
    virtual std::string InfluenceModifiers() const;
    // Called after EXP was set through SetAttribute, with its announce flag;
    // a player character checks for a new level here.
    virtual void ExperienceChanged(bool announce) {}

    RollBelow Rolls() const;
    void Say(const std::string& line);
    // Clears the text pane first: a refusal replaces what it showed.
    void SayAlone(const std::string& line);
    // The instance is still carried and has not expired.
    bool Carries(const TVliv* instance) const;
    // Sets the scenario's event parameter (%1).
    void SetEventParameter(const std::string& id);

  private:
    bool dying_ = false;
    // FightModifiers and the influences' changes, upper-cased.
    std::string ModifierList() const;
};

using CreaturePtr = std::shared_ptr<TBytost>;

}  // namespace ostrimar
