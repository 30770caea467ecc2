#include "rules/druzina.h"

#include "engine.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

std::shared_ptr<TPostava> TDruzina::MemberAt(int i) const {
    return members_[static_cast<std::size_t>(i)].character.lock();
}

int TDruzina::IndexOfMember(std::string_view id) const {
    for (std::size_t i = 0; i < members_.size(); ++i)
        if (EqualsIgnoreCase(members_[i].id, id)) return static_cast<int>(i);
    return -1;
}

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

void TDruzina::RemoveMember(std::string_view id) {
    if (members_.size() <= 1) return;
    int i = IndexOfMember(id);
    if (i < 0) return;
    members_.erase(members_.begin() + i);
    if (id == ActiveCharacterId) ActiveCharacterId = members_.front().id;
}

void TDruzina::SetActiveCharacter(std::string_view id) {
    if (!engine_) return;
    auto character = engine_->Scenario().Objects->NajdiPostavu(id);
    if (!character) return;
    AddMember(id, character);
    ActiveCharacterId = std::string(id);
}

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

void TDruzina::Clear() {
    members_.clear();
    ActiveCharacterId.clear();
}

}  // namespace ostrimar
