/*
 * Builds one party member's status text. It gives the name with health, or a knockout note when
 * dead, then mana if the member has a pool. It continues with the level and EXP, or a new-level
 * notice while bonus points remain, then the fight style, the held weapon and the active
 * influences.
 */
#include "rules/status.h"

#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/cp1250.h"

namespace ostrimar {

std::string PartyStatusLine(TPostava& member) {
    const AttributeValues& a = member.Attributes;
    std::string line = member.GetName();
    if (member.Dead)
        line += Cp(" vyřazen") + member.GetProperty("Sex");
    else
        line += " " + std::to_string(a.Hpt) + "/" + std::to_string(a.Mhp);
    if (a.Mmp > 0) line += " " + std::to_string(a.Mpt) + "/" + std::to_string(a.Mmp);
    if (member.BonusPoints > 0)
        line += Cp(" *Nová úroveň*");
    else
        line += Cp(" úroveň ") + std::to_string(a.Lev) + " (" + std::to_string(a.Exp) + ")";
    line += ", boj: " + member.FightStyleName();
    auto weapon = member.HeldWeapon();
    line += Cp(", zbraň: ") + (weapon ? weapon->GetName() : Cp("žádná"));
    bool first = true;
    for (const InfluenceEntry& e : member.Influences) {
        // Expired and name-only entries are skipped; only the first listed influence carries the
        // "vliv:" label.
        if (!e.instance || e.expired) continue;
        line += first ? ", vliv: " : ", ";
        line += e.instance->GetName();
        first = false;
    }
    return line;
}

}  // namespace ostrimar
