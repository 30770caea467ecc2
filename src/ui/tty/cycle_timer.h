// The 20 ms cycle timer of the terminal front-end: when the next tick is
// due, and a guard so that a dialog opened by a tick's script never runs a
// tick inside that tick.
#pragma once

#include <chrono>
#include <functional>

namespace ostrimar::tty {

class CycleTimer {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds kInterval{20};

    explicit CycleTimer(std::function<void()> tick) : tick_(std::move(tick)) {}

    // The timer was switched on: the first tick comes one interval later.
    void Start(Clock::time_point now) { next_ = now + kInterval; }
    // Ticks once when a tick is due. A late tick is not made up (the game
    // clock reads the wall clock), and a tick due while one runs is skipped.
    void RunIfDue(bool enabled, Clock::time_point now);
    // How long a key wait may last before the next tick: `idleMs` while the
    // timer is off.
    int WaitMs(bool enabled, Clock::time_point now, int idleMs) const;
    bool Ticking() const { return ticking_; }

  private:
    std::function<void()> tick_;
    Clock::time_point next_{};
    bool ticking_ = false;
};

}  // namespace ostrimar::tty
