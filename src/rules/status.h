// The party status pane: one line per member with health, mana, level,
// fight style, weapon and influences.
#pragma once

#include <string>

namespace ostrimar {

class TPostava;

// One member's line, cp1250.
std::string PartyStatusLine(TPostava& member);

}  // namespace ostrimar
