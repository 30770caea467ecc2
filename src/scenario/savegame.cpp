#include "scenario/savegame.h"

#include "engine.h"
#include "ui/hlavnimenu.h"

namespace ostrimar {

void UseSlot(Engine& engine, int n) {
    // Writing and reading the save files arrives with the saved-games work.
    engine.Menu().ShowMainMenu();
}

}  // namespace ostrimar
