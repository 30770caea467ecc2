// The party status pane: one line per member with health, mana, level,
// fight style, weapon and influences.
#pragma once

#include <string>

namespace ostrimar {

class Engine;
class TPostava;

// One member's line, cp1250.
std::string PartyStatusLine(TPostava& member);

// Fills the status pane, caret at the start, and gives it the focus; the
// whole text is selected when `selectAll` (the option "Select").
void ShowPartyStatus(Engine& engine, bool selectAll);

}  // namespace ostrimar
