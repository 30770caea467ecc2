// A host whose files live in memory, for fuzzing: no disk per input, a
// virtual clock, dialogs that answer from queues (an empty text, "yes").
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include "platform/host.h"
#include "platform/tick_clock.h"

namespace ostrimar::fuzz {

class MemoryHost : public IHost {
  public:
    explicit MemoryHost(std::uint32_t seed = 1) : IHost(seed) {}

    std::map<std::string, std::string> files;
    std::deque<std::string> inputs;
    std::deque<bool> answers;
    // Called for every 20 ms timer tick while the timer is enabled.
    std::function<void()> onTick;
    bool closed = false;

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;
    std::int64_t NowMs() const override { return clock_.NowMs(); }
    LocalDateTime Now() const override;
    void SetTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool TimerEnabled() const override { return timerEnabled_; }
    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override {}
    void CloseMainWindow() override;

    // Lets `ms` milliseconds pass, ticking every 20 ms while the timer is enabled.
    void AdvanceTime(std::int64_t ms);

  private:
    TickClock clock_{1078474020000};  // 5 March 2004, 9:07 UTC
    bool timerEnabled_ = false;
};

}  // namespace ostrimar::fuzz
