// The terminal's 20 ms cycle timer, on an injected clock.
#include "ui/tty/cycle_timer.h"

#include <gtest/gtest.h>

namespace ostrimar::tty {
namespace {

using namespace std::chrono_literals;
using Clock = CycleTimer::Clock;

// Start at t0 makes the first tick due at t0+20 ms. 19 ms is too early; 20 ms ticks, so the next
// tick is due at 40 ms. At 45 ms a disabled call does nothing, and the enabled one then ticks.
TEST(CycleTimer, TicksEveryTwentyMillisecondsWhileEnabled) {
    int ticks = 0;
    CycleTimer timer([&] { ++ticks; });
    const Clock::time_point t0{};
    timer.Start(t0);
    timer.RunIfDue(true, t0 + 19ms);
    EXPECT_EQ(ticks, 0);
    timer.RunIfDue(true, t0 + 20ms);
    EXPECT_EQ(ticks, 1);
    timer.RunIfDue(true, t0 + 21ms);
    EXPECT_EQ(ticks, 1);
    timer.RunIfDue(false, t0 + 45ms);
    EXPECT_EQ(ticks, 1);
    timer.RunIfDue(true, t0 + 45ms);
    EXPECT_EQ(ticks, 2);
}

// A call 500 ms late runs one tick, not 25. The next tick is then due at 520 ms, so at 501 ms the
// wait is 19 ms, below the 100 ms limit.
TEST(CycleTimer, ALateTickIsNotMadeUp) {
    int ticks = 0;
    CycleTimer timer([&] { ++ticks; });
    const Clock::time_point t0{};
    timer.Start(t0);
    timer.RunIfDue(true, t0 + 500ms);
    timer.RunIfDue(true, t0 + 501ms);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.WaitMs(true, t0 + 501ms, 100), 19);
}

// Each nested call comes 20 ms after the last and finds a tick due, but none runs while the
// callback is active. The clock ends at 80 ms, and the call 20 ms later ticks again.
TEST(CycleTimer, ATickDueInsideATickIsSkipped) {
    // A dialog opened by the cycle script keeps the timer going, but a tick
    // must not start inside the tick that opened it.
    int ticks = 0;
    int nested = 0;
    Clock::time_point now{};
    CycleTimer* self = nullptr;
    CycleTimer timer([&] {
        ++ticks;
        EXPECT_TRUE(self->Ticking());
        for (int i = 0; i < 3; ++i) {
            now += 20ms;
            int before = ticks;
            self->RunIfDue(true, now);
            nested += ticks - before;
        }
    });
    self = &timer;
    timer.Start(now);
    now += 20ms;
    timer.RunIfDue(true, now);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(nested, 0);
    EXPECT_FALSE(timer.Ticking());
    now += 20ms;
    timer.RunIfDue(true, now);
    EXPECT_EQ(ticks, 2);
}

// The wait is the time until the next tick, capped by the limit. At 5 ms it is 15 ms; an overdue
// tick gives 0; a disabled timer waits the whole 100 ms.
TEST(CycleTimer, KeyWaitsEndWhenTheNextTickIsDue) {
    CycleTimer timer([] {});
    const Clock::time_point t0{};
    timer.Start(t0);
    EXPECT_EQ(timer.WaitMs(true, t0 + 5ms, 100), 15);
    EXPECT_EQ(timer.WaitMs(true, t0 + 30ms, 100), 0);
    EXPECT_EQ(timer.WaitMs(false, t0 + 5ms, 100), 100);
}

}  // namespace
}  // namespace ostrimar::tty
