// Saved games: the 30 slots, the automatic save and the slot labels.
#pragma once

namespace ostrimar {

class Engine;

// Saves or loads slot n (0: the automatic save) as the menu's save mode
// says, then shows the main menu.
void UseSlot(Engine& engine, int n);

}  // namespace ostrimar
