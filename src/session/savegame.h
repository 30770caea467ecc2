// Saved games: the 30 slots, the automatic save before every fight and the
// slot labels in "saves.cfg".
#pragma once

#include <string>
#include <vector>

namespace ostrimar {

class EngineContext;

// The lines of a save file for the game in memory.
std::vector<std::string> SaveGameLines(EngineContext& engine);
// Writes the game to `file`, replacing it only once the new file is complete.
// False, after telling the player, when it cannot be written.
bool SaveGame(EngineContext& engine, const std::string& file);
// Reads a save file and lays it over a freshly loaded scenario. False, after
// telling the player, when it cannot be read; the game is then unchanged.
bool LoadGame(EngineContext& engine, const std::string& file);
// Saves or loads slot n (0: the automatic save) as the menu's save mode
// says, then shows the main menu.
void UseSlot(EngineContext& engine, int n);
// "autosave.sav" for 0, else "pozice" + n + ".sav".
std::string SlotFileName(int n);

}  // namespace ostrimar
