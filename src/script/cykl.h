// The game clock: the periodic script, delayed actions, the timer registers
// and the once-per-second creature effects run on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

class Engine;
class IHost;

class TCyklSett {
  public:
    std::int32_t CyklusInterval = 1000;
    std::int32_t CyklusAktInterval = 1000;
    std::int32_t MiliSecondsFromStart = 0;
    std::int32_t CyklusLastRun = 0;
    std::int32_t CyklusLastSecond = 0;
    std::int32_t CyklusVterina = 0;
    std::int32_t DelayedClock = 0;
    std::int32_t RunActionCount = 0;
    bool CyklusActive = false;
    bool CyklusFCykl = false;
    std::int64_t LastTick = 0;
    std::vector<std::string> OdlozeneAkce;

    // Everything but the clock and the seconds count goes back to its start.
    void Reset();
    void AddDelayedAction(std::string_view objectId, std::int32_t ms);
    // The 20 ms timer runs while the game menus are shown; starting it drops
    // the time since the last tick, so the system menu costs no game time.
    void StartTimer(IHost& host);
    void StopTimer(IHost& host);
};

// One tick of the 20 ms timer: the clock moves by the time since the last
// tick, then the cycle script, the delayed actions and the once-a-second
// step run as they are due.
void TimerTick(Engine& engine);
// Counts the delayed actions down and runs those that are due.
void ProcessDelayedActions(Engine& engine);

}  // namespace ostrimar
