// The game clock's state: the periodic script's settings, the time since
// the start of the game, the delayed actions. The script layer's tick moves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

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

}  // namespace ostrimar
