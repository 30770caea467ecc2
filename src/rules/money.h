// How an amount of money reads in the game's messages.
#pragma once

#include <cstdint>
#include <string>

namespace ostrimar {

// "žádné peníze" for 0, the number with the agreeing form of "stříbrný"
// for 1, 2 to 4 and 5 and more, the number alone when negative. cp1250.
std::string MoneyText(std::int32_t amount);

}  // namespace ostrimar
