// The party: the characters the player controls, their shared money and
// which of them is active. The registry owns the characters.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rules/postava.h"

namespace ostrimar {

class TDruzina {
  public:
    explicit TDruzina(EngineContext* engine) : engine_(engine) {}

    struct Member {
        std::string id;
        std::weak_ptr<TPostava> character;
    };

    std::int32_t Money = 0;
    std::string ActiveCharacterId;

    const std::vector<Member>& Members() const { return members_; }
    int Count() const { return static_cast<int>(members_.size()); }
    std::shared_ptr<TPostava> MemberAt(int i) const;

    void AddMember(std::string_view id, std::shared_ptr<TPostava> character = nullptr);
    void RemoveMember(std::string_view id);
    void SetActiveCharacter(std::string_view id);
    std::shared_ptr<TPostava> GetActiveCharacter() const;
    bool IsMember(const TObjekt& object) const;
    void RefreshWeapons();
    // Some member carries or uses the item.
    bool PartyOwnsItem(std::string_view itemId) const;
    // Takes the item from the first member carrying it (used items stay);
    // "*" empties every member's inventory.
    bool PartyRemoveItem(std::string_view itemId);
    // Exchanges one entry in place: a used one before a carried one, the
    // first member before later ones.
    bool PartyReplaceItem(std::string_view oldId, std::string_view newId);
    // Adds to the money and tells the party what it gained or lost.
    void ChangeMoney(std::int32_t amount);
    bool HasMoney(std::int32_t amount) const { return Money >= amount; }
    // Drops every member and the active character; the money stays.
    void Clear();

  private:
    int IndexOfMember(std::string_view id) const;

    EngineContext* engine_;
    std::vector<Member> members_;
};

}  // namespace ostrimar
