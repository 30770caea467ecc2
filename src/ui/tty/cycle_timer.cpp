/*
 * Schedules the fixed-interval tick and runs it without reentry; WaitMs tells the key wait how
 * long it may block before the next tick.
 */
#include "ui/tty/cycle_timer.h"

#include <algorithm>

namespace ostrimar::tty {

void CycleTimer::RunIfDue(bool enabled, Clock::time_point now) {
    if (!enabled || now < next_) return;
    next_ += kInterval;
    // A tick that is late by more than one interval is not repeated to catch up. For example, with
    // the tick due at 100 and now at 145, adding the interval gives 120, which is still past, so
    // the next tick becomes 165.
    if (next_ <= now) next_ = now + kInterval;
    if (ticking_) return;
    ticking_ = true;
    // Clears the flag when the scope ends, also when the tick throws.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{ticking_};
    tick_();
}

int CycleTimer::WaitMs(bool enabled, Clock::time_point now, int idleMs) const {
    if (!enabled) return idleMs;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next_ - now).count();
    return static_cast<int>(std::clamp<long long>(left, 0, idleMs));
}

}  // namespace ostrimar::tty
