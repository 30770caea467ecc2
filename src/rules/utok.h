// Attack resolution: one attack of one creature on another, from the parry
// roll through every damage term to what follows a hit or a parry.
#pragma once

#include <string>
#include <string_view>

#include "rules/bytost.h"

namespace ostrimar {

// The attacker's damage terms and bonuses, upper-cased, without blanks or
// line breaks: "2K6BL,,1K4FA".
std::string AttackText(const TBytost& attacker);

// The kind that decides the parry roll: MG, FI, BO or BL, the later found
// winning, except that BL beside BO leaves no kind at all.
std::string ParryKind(std::string_view attackText);

// The hit chance in per cent, 5 to 100.
int HitChance(const TBytost& target, const TBytost& attacker, std::string_view attackText);

// The target's parry roll: true when the attack misses.
bool CoversAttack(TBytost& target, TBytost& attacker, std::string_view attackText);

// The whole attack, told in the game text: hit or parry, damage, the
// counter-blow against a flying brawler, ammunition and the experience of
// a kill. The caller advances the fight.
void ReceiveAttack(TBytost& target, TBytost& attacker);

}  // namespace ostrimar
