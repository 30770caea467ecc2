// The game clock: the periodic script, delayed actions, the timer registers
// and the once-per-second creature effects run on it.
#pragma once

#include "scenario/cykl_sett.h"

namespace ostrimar {

class EngineContext;

// One tick of the 20 ms timer: the clock moves by the time since the last
// tick, then the cycle script, the delayed actions and the once-a-second
// step run as they are due.
void TimerTick(EngineContext& engine);
// Counts the delayed actions down and runs those that are due.
void ProcessDelayedActions(EngineContext& engine);

}  // namespace ostrimar
