// Saved games: the 30 slots, the automatic save and the slot labels.
#pragma once

#include <string>

namespace ostrimar {

class Engine;

// Saves or loads slot n (0: the automatic save) as the menu's save mode
// says, then shows the main menu.
void UseSlot(Engine& engine, int n);

// Writes the whole game to a save file in the working folder.
void SaveGame(Engine& engine, const std::string& file);
// Reads the scenario afresh and lays the saved state over it.
void LoadGame(Engine& engine, const std::string& file);

}  // namespace ostrimar
