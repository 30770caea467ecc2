// The host of the terminal front-end: the panes' contents, the focus, the
// timer switch, the real clock, the files of the working folder and a
// generator seeded once. What needs the terminal itself (the modal dialogs,
// showing the options, closing) goes to the screen through TtyUi.
#pragma once

#include <filesystem>

#include "platform/folder_files.h"
#include "platform/host.h"
#include "ui/tty/panes.h"

namespace ostrimar::tty {

class TtyUi {
  public:
    virtual ~TtyUi() = default;
    // Modal: they return when the player has answered.
    virtual bool AskYesNo(const std::string& question) = 0;
    virtual std::string AskText() = 0;
    // Not modal: returns at once.
    virtual void ShowOptions() = 0;
    // The timer was switched on (the screen starts counting its 20 ms anew).
    virtual void TimerStarted() = 0;
};

// How far the player has scrolled each pane; what they show is the engine's
// window model.
struct PaneViews {
    MenuView menu;
    TextView text;
    TextView status;
};

class TtyHost : public IHost {
  public:
    TtyHost(std::filesystem::path workingFolder, std::uint32_t seed);

    void SetUi(TtyUi* ui) { ui_ = ui; }

    void SetTimerEnabled(bool enabled) override;
    bool TimerEnabled() const override { return timerEnabled_; }

    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override;
    void CloseMainWindow() override;
    void ModelChanged() override { Touch(); }

    std::int64_t NowMs() const override;
    LocalDateTime Now() const override;

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;

    // For the screen.
    PaneViews& Views() { return views_; }
    bool Closed() const { return closed_; }
    // Counts every change of what the panes show, so the screen redraws only
    // when something changed.
    std::uint64_t Changes() const { return changes_; }
    void Touch() { ++changes_; }

  private:
    std::filesystem::path folder_;
    TtyUi* ui_ = nullptr;
    PaneViews views_;
    bool timerEnabled_ = false;
    bool closed_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace ostrimar::tty
