// The game clock's state: the periodic script's settings, the time since
// the start of the game, the delayed actions. The script layer's tick moves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar {

class IHost;

// How much work one entry from outside (a key, a menu choice, a timer tick)
// may do, counted in script runs started. The nesting bound alone lets each
// level start several runs, which multiplies without end. The bundled game's
// heaviest key starts 11 runs; a fight that a script keeps going may start
// ten thousand.
inline constexpr std::int64_t kWorkBudget = 20000;
// Clearing the game for a new one or for a load reads the scenario again:
// it counts as this many runs, so that a script that starts new games over
// and over stops after ten of them (a new game clears twice), not after the
// hundreds that would hold a large scenario's player for many seconds.
inline constexpr std::int64_t kClearWork = 1000;

// How many delayed actions may wait at once. An action that schedules itself
// twice doubles the list at every turn; games keep a handful waiting.
inline constexpr std::size_t kMaxDelayedActions = 1000;

// The clock counts milliseconds in 32 bits, as a save stores it, and wraps
// around after about 24 days of play: it moves on modulo 2^32, and the span
// between two readings is taken modulo 2^32 too, so it stays right across
// the wrap for any span below 24 days. No reading a save or a script can
// hold overflows.
std::int32_t ClockAdvanced(std::int32_t clock, std::int64_t ms);
std::int32_t ClockSpan(std::int32_t later, std::int32_t earlier);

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

    // The work of one entry from outside (a key, a menu choice, a timer
    // tick): the script runs started since it began. Entries nest (a key
    // that confirms a choice, a tick inside a modal dialog); the outermost
    // one counts. A new game keeps it, so a scenario that starts new games
    // from its IntroText stays within it.
    int EntryDepth = 0;
    std::int64_t EntryRuns = 0;
    bool EntryStopped = false;
    void BeginWork() {
        EntryRuns = 0;
        EntryStopped = false;
    }

    // Everything but the clock and the seconds count goes back to its start;
    // the entry's work grows by kClearWork.
    void Reset();
    // False, and nothing is added, when kMaxDelayedActions wait already.
    bool AddDelayedAction(std::string_view objectId, std::int32_t ms);
    // The 20 ms timer runs while the game menus are shown; starting it drops
    // the time since the last tick, so the system menu costs no game time.
    void StartTimer(IHost& host);
    void StopTimer(IHost& host);
};

// Marks an entry from outside for as long as it lives.
class WorkEntry {
  public:
    explicit WorkEntry(TCyklSett& cycle) : cycle_(cycle) {
        if (cycle_.EntryDepth++ == 0) cycle_.BeginWork();
    }
    ~WorkEntry() { --cycle_.EntryDepth; }
    WorkEntry(const WorkEntry&) = delete;
    WorkEntry& operator=(const WorkEntry&) = delete;

  private:
    TCyklSett& cycle_;
};

}  // namespace ostrimar
