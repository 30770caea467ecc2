// Player characters: creatures the player controls, with an inventory and
// the items they use.
#pragma once

#include <string>
#include <vector>

#include "rules/bytost.h"

namespace ostrimar {

class TPostava : public TBytost {
  public:
    using TBytost::TBytost;

    std::int32_t BonusPoints = 0;
    std::int32_t Arrows = 0;
    std::int32_t Stones = 0;
    std::vector<std::string> Inventory;
    std::vector<std::string> Equipment;

    void InitFromProperties() override;
    // Chooses the held weapon among the used items.
    void FindWeapon();
};

}  // namespace ostrimar
