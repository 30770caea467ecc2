/*
 * Moves the 32-bit game clock with wrapping arithmetic, and resets, extends and times the cycle
 * state that TCyklSett holds.
 */
#include "scenario/cykl_sett.h"

#include "platform/host.h"

namespace ostrimar {

// Adding as unsigned keeps the wrap defined: clock 2147483647 plus 1 ms gives -2147483648, and ms
// counts only modulo 2^32.
std::int32_t ClockAdvanced(std::int32_t clock, std::int64_t ms) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(clock) +
                                     static_cast<std::uint32_t>(ms));
}

std::int32_t ClockSpan(std::int32_t later, std::int32_t earlier) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(later) -
                                     static_cast<std::uint32_t>(earlier));
}

void TCyklSett::Reset() {
    CyklusInterval = 1000;
    CyklusAktInterval = 1000;
    CyklusLastRun = 0;
    CyklusLastSecond = 0;
    CyklusActive = false;
    CyklusFCykl = false;
    RunActionCount = 0;
    DelayedClock = 0;
    OdlozeneAkce.clear();
    EntryRuns += kClearWork;
}

bool TCyklSett::AddDelayedAction(std::string_view objectId, std::int32_t ms) {
    if (OdlozeneAkce.size() >= kMaxDelayedActions) return false;
    OdlozeneAkce.push_back(std::string(objectId) + "=" + std::to_string(ms));
    return true;
}

void TCyklSett::StartTimer(IHost& host) {
    // The time is taken before the timer is enabled, so the first tick measures from now.
    LastTick = host.NowMs();
    host.SetTimerEnabled(true);
}

void TCyklSett::StopTimer(IHost& host) {
    host.SetTimerEnabled(false);
}

}  // namespace ostrimar
