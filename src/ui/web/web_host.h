// The host of the web page: files of one game folder in the browser's file
// system (kept in IndexedDB by the page), a game clock that moves only while
// the page runs, and dialogs answered by the page. Nothing here needs the
// browser, so the rules are tested natively; the page build binds the
// callbacks to JavaScript.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/host.h"
#include "platform/tick_clock.h"

namespace ostrimar::web {

class WebHost : public IHost {
  public:
    // The longest step the clock takes at once: a page that was throttled in
    // a background tab, or stalled, loses the rest instead of jumping the
    // game clock and running a burst of ticks when it comes back.
    static constexpr std::int64_t kMaxStepMs = 100;

    WebHost(std::filesystem::path folder, std::uint32_t seed, std::int64_t startMs);

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;

    std::int64_t NowMs() const override { return clock_.NowMs(); }
    LocalDateTime Now() const override;

    void SetTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool TimerEnabled() const override { return timerEnabled_; }

    // The page's dialogs. A question asked while another is open (a clock
    // script inside a text input) gets the empty answer at once: the page
    // shows one modal dialog at a time.
    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override {}
    void CloseMainWindow() override;
    void ModelChanged() override {
        if (onModelChanged) onModelChanged();
    }

    // `realMs` of the page's time passed: the clock moves by at most
    // kMaxStepMs, ticking every 20 ms of it while the timer is enabled.
    void Advance(std::int64_t realMs);

    bool Closed() const { return closed_; }
    bool InDialog() const { return inDialog_; }
    const std::filesystem::path& Folder() const { return folder_; }
    const std::string& LastWriteError() const { return lastWriteError_; }

    // Bound by the page build (and by tests). Texts are cp1250.
    std::function<bool(const std::string& question)> askClose;
    std::function<std::string(const std::string& question)> inputText;
    // The question that goes with a text input: the engine's model knows it.
    std::function<std::string()> inputQuestion;
    std::function<void()> onTick;
    std::function<void()> onModelChanged;
    // A file was written: the page makes it persistent.
    std::function<void(const std::string& name)> onFileWritten;

  private:
    bool WriteFolderFile(const std::string& name, std::string_view bytes);

    std::filesystem::path folder_;
    TickClock clock_;
    bool timerEnabled_ = false;
    bool closed_ = false;
    bool inDialog_ = false;
    std::string lastWriteError_;
};

}  // namespace ostrimar::web
