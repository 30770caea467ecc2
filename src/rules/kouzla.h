// Spells: who can cast them.
#pragma once

#include "scenario/objekt.h"

namespace ostrimar {

// A creature whose lower-cased Class occurs in the list of casting classes.
bool IsSpellcaster(const TObjekt& creature);

}  // namespace ostrimar
