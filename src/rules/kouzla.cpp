#include "rules/kouzla.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "rules/bytost.h"
#include "scenario/cp1250.h"
#include "scenario/strutil.h"

namespace ostrimar {

bool IsSpellcaster(const TObjekt& creature) {
    static const std::string kCasters = Cp("kouzelník,čaroděj,mág,kněz,druid");
    std::string cls = ToLower(creature.GetProperty("Class"));
    return !cls.empty() && kCasters.find(cls) != std::string::npos;
}

int SpellFailureChance(const TBytost& caster, const TObjekt* spell) {
    if (!spell) return 0;
    std::int64_t chance = std::int64_t{ParseIntOr(spell->GetProperty("CanCrash"), 0)} -
                          5 * std::int64_t{caster.GetAttribute("INT")} + 50;
    return static_cast<int>(std::clamp<std::int64_t>(chance, 0, std::numeric_limits<int>::max()));
}

bool CharacterCastSpell(Engine&, TPostava&, const ObjPtr&, bool) {
    return false;
}

}  // namespace ostrimar
