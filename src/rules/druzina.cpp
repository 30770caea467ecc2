/*
 * Keeps the party as a list of member IDs paired with weak references to characters the registry
 * owns, so each access locks the reference and skips members whose character is gone. Members are
 * matched by ID without regard to case, and the active character is tracked by its ID alone. The
 * item helpers walk the members in list order and stop at the first match. Money changes are
 * clamped and announced through the engine when one is present.
 */
#include "rules/druzina.h"

#include <algorithm>
#include <limits>

#include "rules/announce.h"
#include "rules/money.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

// There is no range check: i must be in [0, Count()). The result is null when the character no
// longer exists.
std::shared_ptr<TPostava> TDruzina::MemberAt(int i) const {
    return members_[static_cast<std::size_t>(i)].character.lock();
}

int TDruzina::IndexOfMember(std::string_view id) const {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (EqualsIgnoreCase(members_[i].id, id)) return static_cast<int>(i);
    return -1;
}

// A duplicate ID, in any case, adds nothing. Without a character given, it is looked up in the
// registry, and with no engine or no such character nothing is added. FindWeapon runs only for a
// newly added member.
void TDruzina::AddMember(std::string_view id, std::shared_ptr<TPostava> character) {
    if (IndexOfMember(id) >= 0) return;
    if (!character) {
        if (!engine_) return;
        character = engine_->Scenario().Objects->NajdiPostavu(id);
        if (!character) return;
    }
    members_.push_back({std::string(id), character});
    character->FindWeapon();
}

// A party of one keeps its member, so this never empties the party.
void TDruzina::RemoveMember(std::string_view id) {
    if (members_.size() <= 1) return;
    int i = IndexOfMember(id);
    if (i < 0) return;
    // IDs match without regard to case: REMCHAR(vesna) removes "Vesna", and
    // the party must not be left without an active member.
    const bool wasActive =
        EqualsIgnoreCase(members_[static_cast<std::size_t>(i)].id, ActiveCharacterId);
    members_.erase(members_.begin() + i);
    if (wasActive) ActiveCharacterId = members_.front().id;
}

// Only a character the registry knows can become active. It joins the party first if it is not a
// member, and the ID is stored exactly as passed.
void TDruzina::SetActiveCharacter(std::string_view id) {
    if (!engine_) return;
    auto character = engine_->Scenario().Objects->NajdiPostavu(id);
    if (!character) return;
    AddMember(id, character);
    ActiveCharacterId = std::string(id);
}

// Unlike the member lookup, this compares IDs exactly. It returns null when no member matches or
// its character is gone.
std::shared_ptr<TPostava> TDruzina::GetActiveCharacter() const {
    for (const Member& m : members_)
        if (m.id == ActiveCharacterId) return m.character.lock();
    return nullptr;
}

bool TDruzina::IsMember(const TObjekt& object) const {
    return IndexOfMember(object.Id) >= 0;
}

void TDruzina::RefreshWeapons() {
    for (const Member& m : members_)
        if (auto c = m.character.lock()) c->FindWeapon();
}

bool TDruzina::PartyOwnsItem(std::string_view itemId) const {
    for (const Member& m : members_) {
        auto c = m.character.lock();
        if (c && (ContainsId(c->Inventory, itemId) || ContainsId(c->Equipment, itemId)))
            return true;
    }
    return false;
}

bool TDruzina::PartyRemoveItem(std::string_view itemId) {
    // any becomes true for every member entry, so only an empty party returns false.
    if (itemId == "*") {
        bool any = false;
        for (const Member& m : members_) {
            if (auto c = m.character.lock()) c->Inventory.clear();
            any = true;
        }
        return any;
    }
    for (const Member& m : members_) {
        auto c = m.character.lock();
        if (c && ContainsId(c->Inventory, itemId)) {
            c->RemoveFromInventory(itemId);
            return true;
        }
    }
    return false;
}

bool TDruzina::PartyReplaceItem(std::string_view oldId, std::string_view newId) {
    for (const Member& m : members_) {
        auto c = m.character.lock();
        if (!c) continue;
        if (int i = IndexOfId(c->Equipment, oldId); i >= 0) {
            std::string& entry = c->Equipment[static_cast<std::size_t>(i)];
            auto weapon = c->HeldWeapon();
            bool wasWeapon = weapon && EqualsIgnoreCase(weapon->Id, entry);
            entry = std::string(newId);
            // The held weapon must stay one of the used items: a replaced
            // weapon would otherwise go on striking after it was exchanged.
            if (wasWeapon) c->FindWeapon();
            return true;
        }
    }
    // Reached only when no member uses the item, so a carried copy is exchanged without touching
    // the held weapon.
    for (const Member& m : members_) {
        auto c = m.character.lock();
        if (!c) continue;
        if (int i = IndexOfId(c->Inventory, oldId); i >= 0) {
            c->Inventory[static_cast<std::size_t>(i)] = std::string(newId);
            return true;
        }
    }
    return false;
}

void TDruzina::ChangeMoney(std::int32_t amount) {
    // The sum is taken in 64 bits and clamped: Money 2,147,483,000 plus 1,000 becomes
    // 2,147,483,647 instead of wrapping.
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    Money = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(std::int64_t{Money} + amount, kMin, kMax));
    if (!engine_) return;
    // The message names the requested amount, not the clamped change.
    if (amount > 0) {
        Announce(*engine_, Cp("Družina získala ") + MoneyText(amount));
    } else {
        // The loss as it was, also for a party already in debt.
        std::int64_t lost = std::min(-std::int64_t{amount}, kMax);
        Announce(*engine_, Cp("Družina přišla o ") + MoneyText(static_cast<std::int32_t>(lost)));
    }
}

void TDruzina::Clear() {
    members_.clear();
    ActiveCharacterId.clear();
}

}  // namespace ostrimar
