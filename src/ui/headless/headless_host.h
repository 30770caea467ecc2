// The host without a toolkit: a virtual clock that moves only when told, a
// fixed seed, files in a working folder, and dialogs answered from queues.
// What the window shows is the engine's window model. Tests and the
// headless runner use it.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>

#include "platform/folder_files.h"
#include "platform/host.h"
#include "platform/tick_clock.h"

namespace ostrimar {

class HeadlessHost : public IHost {
  public:
    explicit HeadlessHost(std::filesystem::path workingFolder = ".", std::uint32_t seed = 1);

    void SetTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool TimerEnabled() const override { return timerEnabled_; }

    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override {}
    void CloseMainWindow() override;

    std::int64_t NowMs() const override { return clock_.NowMs(); }
    LocalDateTime Now() const override;

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;

    // Driving the host.
    const std::filesystem::path& WorkingFolder() const { return folder_; }
    void QueueInput(std::string text) { inputs_.push_back(std::move(text)); }
    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    bool Closed() const { return closed_; }
    // Every close question asked so far.
    const std::vector<std::string>& Questions() const { return questions_; }
    // Called for every 20 ms timer tick while the timer is enabled.
    std::function<void()> onTick;
    // Called when the main window is asked to close.
    std::function<void()> onClose;
    // Lets `ms` milliseconds pass, ticking every 20 ms while the timer is enabled.
    void AdvanceTime(std::int64_t ms);

  private:
    std::filesystem::path folder_;
    TickClock clock_;
    bool timerEnabled_ = false;
    bool closed_ = false;
    std::deque<std::string> inputs_;
    std::deque<bool> answers_;
    std::vector<std::string> questions_;
};

}  // namespace ostrimar
