// Player characters: creatures the player controls, with an inventory, the
// items they use, ammunition, weapon practice and levels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/bytost.h"

namespace ostrimar {

// The weapon kinds that can be practised, in the order of WeaponPractice.
inline constexpr std::array<std::string_view, 4> kPracticeKinds = {"BL", "BO", "FI", "MG"};

class TPostava : public TBytost {
  public:
    using TBytost::TBytost;

    std::int32_t BonusPoints = 0;
    std::int32_t Arrows = 0;
    std::int32_t Stones = 0;
    // Item IDs carried, duplicates allowed.
    std::vector<std::string> Inventory;
    // Item IDs in use (worn or held).
    std::vector<std::string> Equipment;
    // The held weapon, one of the items in Equipment; the registry owns it
    // and may drop it (a new game), so it is only ever looked at checked.
    std::weak_ptr<TObjekt> Weapon;
    // Practice towards the next skill point, per kind of kPracticeKinds.
    std::array<double, 4> WeaponPractice{};

    // The creature, always an ally, with ItemsOnStart, StuffOnStart,
    // ArrowsOnStart and BulletsOnStart.
    void InitFromProperties() override;
    // The influences' bonuses, then the AttackBonus of each used item.
    std::string GetAttackBonuses() const override;
    // The creature's clamped value, then each used item's IfUsing, unclamped.
    std::int32_t GetAttribute(std::string_view code) const override;
    // The weapon's WeaponAttack, or the own WeaponStrength without one.
    std::string GetAttackSpec() const override;
    bool IsRanged() const override;
    // The creature's scripts, then the weapon's AfterHit.
    void RunAfterHit() override;
    // The creature rules, then the held weapon's ammunition.
    bool CanAttack(TBytost& target, const TObjekt* spell, bool report) override;
    // Falls (HPT 1) in a fight, dies outside one; OnDeath runs after.
    void Die(bool announce) override;

    std::shared_ptr<TObjekt> HeldWeapon() const { return Weapon.lock(); }

    void AddToInventory(const TObjekt& item) { Inventory.push_back(item.Id); }
    // The first entry with this ID, if any.
    void RemoveFromInventory(std::string_view id);
    // Refusals clear the text pane and tell why, when `report` is on.
    bool CanUseItem(const TObjekt& item, bool report);
    // At most one used item of a type, and free hands for it.
    bool CanEquip(const TObjekt& item, bool report);
    // Puts the item into use; a new weapon sends the old one to the
    // inventory. The caller takes the item out of the inventory.
    bool Equip(TObjekt& item, bool report);
    bool Unequip(const TObjekt& item);
    void UnequipWeapon();
    // The last weapon among the used items.
    void FindWeapon();
    // Practice after dealing damage; at most one skill point per call.
    void PracticeWeapon(std::string_view kind, double amount);
    // 1000 * 2^(LEV-1): the EXP to exceed for the next level.
    std::int32_t NextLevelExperience() const;
    // Adds experience; at most one level per call.
    void GainExperience(std::int32_t amount, bool announce);

  protected:
    void ExperienceChanged(bool announce) override { GainExperience(0, announce); }

  private:
    // The registry's object for a used item's ID, or null for an ID that
    // names none. Unlike a plain lookup it never registers placeholders:
    // attributes are read far too often for that.
    ObjPtr FindItem(std::string_view id) const;
};

}  // namespace ostrimar
