// Creatures: any being that can fight, be harmed, carry influences and cast
// spells. Player characters derive from it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/attributes.h"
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
    // The InfluencesOnStart IDs as read, in order; applied once creatures
    // carry influences.
    std::vector<std::string> StartInfluences;

    void InitFromProperties() override;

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

    // Marks the creature dead, announced when asked; only the first call counts.
    virtual void Die(bool announce);

  protected:
    // The IfUsing texts of the carried influences, stacks repeated, joined by
    // ",". Creatures carry no influences yet, so nothing.
    virtual std::string InfluenceModifiers() const { return {}; }
    // Called after EXP was set through SetAttribute; a player character
    // checks for a new level here.
    virtual void ExperienceChanged() {}

    RollBelow Rolls() const;
    void Say(const std::string& line);

  private:
    // FightModifiers and the influences' changes, upper-cased.
    std::string ModifierList() const;
};

using CreaturePtr = std::shared_ptr<TBytost>;

}  // namespace ostrimar
