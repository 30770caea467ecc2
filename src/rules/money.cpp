/*
 * Builds the Czech text for a sum of silver. The noun takes the form that agrees with the count,
 * e.g. 3 gets "stříbrné" and 12 gets "stříbrných".
 */
#include "rules/money.h"

#include "scenario/cp1250.h"

namespace ostrimar {

std::string MoneyText(std::int32_t amount) {
    if (amount == 0) return Cp("žádné peníze");
    std::string text = std::to_string(amount);
    if (amount < 0) return text;
    if (amount == 1) return text + Cp(" stříbrný");
    if (amount <= 4) return text + Cp(" stříbrné");
    return text + Cp(" stříbrných");
}

}  // namespace ostrimar
