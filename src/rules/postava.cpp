/*
 * Player characters on top of the creature rules. Inventory and Equipment hold item IDs only. Each
 * read of attributes, bonuses, attack spec or ammunition looks those IDs up in the scenario
 * registry again, so a used item's properties are layered over the creature's own values. The held
 * weapon is a weak reference that Equip, Unequip and FindWeapon keep in step with Equipment.
 * Weapon practice and experience drive skill and level growth; experience and health additions
 * saturate at the 32-bit limits instead of wrapping.
 */
#include "rules/postava.h"

#include <cmath>
#include <limits>

#include "scenario/engine_context.h"
#include "rules/boj.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {
namespace {

// Adds in 64 bits and clamps to the int32 range, so a value at INT32_MAX plus 5 stays at INT32_MAX
// instead of turning negative.
std::int32_t SaturatingAdd(std::int32_t a, std::int64_t b) {
    std::int64_t sum = std::int64_t{a} + b;
    if (sum > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(sum);
}

bool IsWeapon(const TObjekt& o) {
    return o.GetKind() == kKindZbran;
}

}  // namespace

// The creature's own setup runs first; the character is then put on the ally side whatever its
// properties say. Counts that are missing or do not parse start at 0, and BulletsOnStart fills
// Stones.
void TPostava::InitFromProperties() {
    TBytost::InitFromProperties();
    Alliance = kAlly;
    Inventory = GetPropertyLines("ItemsOnStart");
    Equipment = GetPropertyLines("StuffOnStart");
    Arrows = ParseIntOr(GetProperty("ArrowsOnStart"), 0);
    Stones = ParseIntOr(GetProperty("BulletsOnStart"), 0);
}

ObjPtr TPostava::FindItem(std::string_view id) const {
    // Without an engine there is no registry to search.
    if (!engine_) return nullptr;
    const TSeznamObjektu& registry = *engine_->Scenario().Objects;
    int i = registry.IndexOf(id);
    // A scenario's own SysItemUnknown answers for every unknown ID.
    if (i < 0) i = registry.IndexOf("SysItemUnknown");
    // Null only when neither the ID nor SysItemUnknown is registered.
    return i < 0 ? nullptr : registry.At(i).object;
}

std::string TPostava::GetAttackBonuses() const {
    std::string bonuses = TBytost::GetAttackBonuses();
    for (const std::string& id : Equipment)
        if (ObjPtr item = FindItem(id)) AppendListPiece(bonuses, item->GetProperty("AttackBonus"));
    return bonuses;
}

std::int32_t TPostava::GetAttribute(std::string_view code) const {
    std::int32_t v = TBytost::GetAttribute(code);
    // The early return avoids building a roll source when nothing is in use.
    if (Equipment.empty()) return v;
    RollBelow roll = Rolls();
    for (const std::string& id : Equipment)
        if (ObjPtr item = FindItem(id))
            v = ApplyUsedItemChange(v, code, item->GetProperty("IfUsing"), roll);
    return v;
}

std::string TPostava::GetAttackSpec() const {
    // WeaponBonus follows a comma even when it is empty, so the text can end in bare commas, which
    // ReceiveAttack's term loop stops on.
    if (auto weapon = HeldWeapon()) return weapon->GetProperty("WeaponAttack") + "," + WeaponBonus;
    return TBytost::GetAttackSpec();
}

bool TPostava::IsRanged() const {
    if (TBytost::IsRanged()) return true;
    auto weapon = HeldWeapon();
    // The weapon's Range is compared case-insensitively, so "Long" and "LONG" also count.
    return weapon && ToLower(weapon->GetProperty("Range")) == "long";
}

void TPostava::RunAfterHit() {
    // The lock keeps this character alive while the scripts below may remove it from play; the
    // creature's scripts run before the weapon's.
    auto keepAlive = weak_from_this().lock();
    TBytost::RunAfterHit();
    if (auto weapon = HeldWeapon()) RunEventScript(*weapon, "AfterHit");
}

bool TPostava::CanAttack(TBytost& target, const TObjekt* spell, bool report) {
    if (!TBytost::CanAttack(target, spell, report)) return false;
    auto weapon = HeldWeapon();
    if (!weapon) return true;
    std::string ammo = ToLower(weapon->GetProperty("UseAmmo"));
    // Only weapons whose UseAmmo names arrows or stones are checked; a count of zero or below
    // refuses, and any other weapon passes once the creature rules pass.
    bool empty = (ammo == Cp("šípy") && Arrows <= 0) || (ammo == "kameny" && Stones <= 0);
    if (empty && report) Say(Cp("Došlo střelivo."));
    return !empty;
}

void TPostava::Die(bool announce) {
    // A second call while Dead is set does nothing, so OnDeath runs once per death.
    if (Dead) return;
    auto keepAlive = weak_from_this().lock();
    Dead = true;
    if (engine_ && engine_->Scenario().Fight->Running()) {
        if (announce) Say(GetName() + Cp(" padá."));
        // A fallen character is revived when the fight ends.
        Attributes.Hpt = 1;
    } else if (announce) {
        Say(GetName() + Cp(" umírá."));
    }
    // OnDeath runs both in and out of a fight, after the message.
    RunEventScript(*this, "OnDeath");
}

void TPostava::RemoveFromInventory(std::string_view id) {
    // Only the first matching entry is removed; duplicates of the same ID stay.
    if (int i = IndexOfId(Inventory, id); i >= 0) Inventory.erase(Inventory.begin() + i);
}

bool TPostava::CanUseItem(const TObjekt& item, bool report) {
    std::string allowed = ToLower(item.GetProperty("CanUse"));
    if (allowed.empty()) return true;
    // The test is a substring search in the lower-cased CanUse text, so the ID or class need only
    // appear somewhere in it; an empty class is never tested.
    if (allowed.find(ToLower(Id)) != std::string::npos) return true;
    std::string cls = ToLower(GetProperty("Class"));
    if (!cls.empty() && allowed.find(cls) != std::string::npos) return true;
    if (report) SayAlone(Cp("Tato postava nemůže předmět použít."));
    return false;
}

bool TPostava::CanEquip(const TObjekt& item, bool report) {
    if (!CanUseItem(item, report)) return false;
    std::string type = ToLower(item.GetProperty("SubType"));
    std::string hand = ToLower(item.GetProperty("Hand"));
    // One pass over the used items records whether one shares the new item's SubType and which
    // hands the used items hold. Items with an empty Hand take no part in the hand check.
    bool newWeapon = IsWeapon(item);
    bool leftBusy = false, rightBusy = false, sameType = false;
    for (const std::string& id : Equipment) {
        ObjPtr used = FindItem(id);
        if (!used) continue;
        if (!type.empty() && ToLower(used->GetProperty("SubType")) == type) sameType = true;
        // A new weapon takes the place of the held one instead of needing a hand.
        if (!hand.empty() && !(newWeapon && IsWeapon(*used))) {
            std::string usedHand = ToLower(used->GetProperty("Hand"));
            if (usedHand == "left" || usedHand == "both") leftBusy = true;
            if (usedHand == "right" || usedHand == "both") rightBusy = true;
        }
    }
    if (sameType && report) SayAlone(Cp("Postava může používat jen jeden předmět tohoto typu."));
    // A one-hand item conflicts only with its own hand. A left-hand shield beside a sword held in
    // the right clears rightBusy and fits. A "both" item needs both hands free.
    if (hand == "left") rightBusy = false;
    if (hand == "right") leftBusy = false;
    bool handsFull = leftBusy || rightBusy;
    if (handsFull && report) SayAlone(Cp("Ruce jsou plné."));
    return !sameType && !handsFull;
}

bool TPostava::Equip(TObjekt& item, bool report) {
    if (!CanEquip(item, report)) return false;
    if (IsWeapon(item)) {
        UnequipWeapon();
        // The old weapon goes back to the inventory before the new one is recorded, so at most one
        // item is held as Weapon. The item must be owned by a shared_ptr for weak_from_this to
        // yield a usable reference.
        Weapon = item.weak_from_this();
    }
    Equipment.push_back(item.Id);
    return true;
}

bool TPostava::Unequip(const TObjekt& item) {
    int i = IndexOfId(Equipment, item.Id);
    if (i < 0) return false;
    Equipment.erase(Equipment.begin() + i);
    // Weapon is cleared only when the removed ID matches the held weapon's ID, ignoring case.
    if (auto weapon = HeldWeapon(); weapon && EqualsIgnoreCase(weapon->Id, item.Id)) Weapon.reset();
    return true;
}

void TPostava::UnequipWeapon() {
    auto weapon = HeldWeapon();
    // Nothing reaches the inventory when no weapon is held or its ID is not found in Equipment.
    if (weapon && Unequip(*weapon)) AddToInventory(*weapon);
}

void TPostava::FindWeapon() {
    // Cleared first, so Equipment without a weapon leaves no stale reference; a later weapon
    // overwrites an earlier one.
    Weapon.reset();
    for (const std::string& id : Equipment)
        if (ObjPtr item = FindItem(id); item && IsWeapon(*item)) Weapon = item;
}

void TPostava::PracticeWeapon(std::string_view kind, double amount) {
    std::size_t i = 0;
    while (i < kPracticeKinds.size() && kPracticeKinds[i] != kind) ++i;
    // Kinds outside kPracticeKinds, including elemental and empty kinds, gain no practice.
    if (i == kPracticeKinds.size()) return;
    WeaponPractice[i] += amount;
    std::string skill = "A" + std::string(kind);
    std::int32_t s = GetBaseAttribute(skill);
    // Skill 20 gives (20 * 10) + 100 = 300. Practice above 300 raises the skill by one, capped at
    // the table maximum. It subtracts 300, so the surplus carries over, and grants 150 announced
    // EXP.
    std::int32_t threshold = Clamp(s, 0, 130) * 10 + 100;
    if (WeaponPractice[i] > threshold) {
        SetBaseAttribute(skill, std::min(s + 1, AttributeTableMaximum(skill)));
        WeaponPractice[i] -= threshold;
        GainExperience(threshold / 2, true);
    }
}

std::int32_t TPostava::NextLevelExperience() const {
    int level = Attributes.Lev;
    // Beyond level 22 the doubling leaves 32 bits: no EXP can exceed it.
    if (level > 22) return std::numeric_limits<std::int32_t>::max();
    // Level 1 or lower needs 1000, and level 3 needs 1000 << 2 = 4000. Level 22 needs 1000 << 21 =
    // 2,097,152,000, which still fits below 2,147,483,647.
    return static_cast<std::int32_t>(1000LL << (level > 1 ? level - 1 : 0));
}

void TPostava::GainExperience(std::int32_t amount, bool announce) {
    // The threshold is taken before the gain, and Exp must exceed it, not merely reach it. A gain
    // large enough for two levels grants one; the rest is granted by later calls, such as
    // ExperienceChanged's call with zero.
    std::int32_t next = NextLevelExperience();
    Attributes.Exp = SaturatingAdd(Attributes.Exp, amount);
    if (Attributes.Exp <= next) return;
    SetBaseAttribute("LEV", Attributes.Lev + 1);
    if (announce) Say(GetName() + Cp(": další úroveň!"));
    RollBelow roll = Rolls();
    // One roll raises both maximum and current health by the same amount, so the character gains
    // as much health as capacity; mana grows only for characters that have a mana pool.
    std::int32_t r = roll(6) + 5;
    Attributes.Mhp = SaturatingAdd(Attributes.Mhp, r);
    Attributes.Hpt = SaturatingAdd(Attributes.Hpt, r);
    if (Attributes.Mmp > 0) {
        std::int32_t r2 = roll(6) + 5;
        Attributes.Mmp = SaturatingAdd(Attributes.Mmp, r2);
        Attributes.Mpt = SaturatingAdd(Attributes.Mpt, r2);
    }
    // Three points per level; the status line shows the new-level notice while any remain.
    BonusPoints = SaturatingAdd(BonusPoints, 3);
}

}  // namespace ostrimar
