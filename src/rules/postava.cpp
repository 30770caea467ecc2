#include "rules/postava.h"

#include "scenario/strutil.h"

namespace ostrimar {

void TPostava::InitFromProperties() {
    TBytost::InitFromProperties();
    Inventory = GetPropertyLines("ItemsOnStart");
    Equipment = GetPropertyLines("StuffOnStart");
    Arrows = ParseIntOr(GetProperty("ArrowsOnStart"), 0);
    Stones = ParseIntOr(GetProperty("BulletsOnStart"), 0);
}

void TPostava::FindWeapon() {}

}  // namespace ostrimar
