// The host of the line mode: files of the working folder, the real clock (or
// one a test gives), the timer switch, and the dialogs, which the session
// asks as plain prompts.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/host.h"

namespace ostrimar::lines {

class LineDialogs {
  public:
    virtual ~LineDialogs() = default;
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual std::string AskText() = 0;
    virtual void OptionsShown() = 0;
};

class LinesHost : public IHost {
  public:
    LinesHost(std::filesystem::path workingFolder, std::uint32_t seed);

    void SetDialogs(LineDialogs* dialogs) { dialogs_ = dialogs; }
    // A clock of the test's own (milliseconds); the real one without it.
    void SetClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

    void SetTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool TimerEnabled() const override { return timerEnabled_; }

    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override;
    void CloseMainWindow() override;

    std::int64_t NowMs() const override;
    LocalDateTime Now() const override;

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;

    bool Closed() const { return closed_; }

  private:
    std::filesystem::path folder_;
    LineDialogs* dialogs_ = nullptr;
    std::function<std::int64_t()> clock_;
    bool timerEnabled_ = false;
    bool closed_ = false;
};

}  // namespace ostrimar::lines
