// Stand-ins until saving and loading whole games arrive: a fight still
// starts without its automatic save.
#include "scenario/savegame.h"

namespace ostrimar {

void SaveGame(Engine&, const std::string&) {}

void LoadGame(Engine&, const std::string&) {}

}  // namespace ostrimar
