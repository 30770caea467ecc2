// A clock that moves only when told to, with the 20 ms cycle timer's ticks
// in the time it is moved by: the hosts that play without a real timer (the
// headless runner, the fuzzers, the web page) all count time this way.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ostrimar {

class TickClock {
  public:
    static constexpr std::int64_t kTickMs = 20;

    explicit TickClock(std::int64_t startMs) : nowMs_(startMs) {}
    std::int64_t NowMs() const { return nowMs_; }

    // Lets `ms` pass, calling `tick` each time 20 ms are full.
    template <typename Tick>
    void Advance(std::int64_t ms, Tick&& tick) {
        while (ms > 0) {
            const std::int64_t step = std::min(ms, kTickMs - sinceTick_);
            nowMs_ += step;
            ms -= step;
            sinceTick_ += step;
            if (sinceTick_ >= kTickMs) {
                sinceTick_ = 0;
                tick();
            }
        }
    }

  private:
    std::int64_t nowMs_;
    std::int64_t sinceTick_ = 0;
};

}  // namespace ostrimar
