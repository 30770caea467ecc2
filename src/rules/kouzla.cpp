#include "rules/kouzla.h"

#include "scenario/cp1250.h"

namespace ostrimar {

bool IsSpellcaster(const TObjekt& creature) {
    static const std::string kCasters = Cp("kouzelník,čaroděj,mág,kněz,druid");
    std::string cls = ToLower(creature.GetProperty("Class"));
    return !cls.empty() && kCasters.find(cls) != std::string::npos;
}

}  // namespace ostrimar
