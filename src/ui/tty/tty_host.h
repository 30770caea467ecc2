// The host of the terminal front-end: the panes' contents, the focus, the
// timer switch, the real clock, the files of the working folder and a
// generator seeded once. What needs the terminal itself (the modal dialogs,
// showing the options, closing) goes to the screen through TtyUi.
#pragma once

#include <filesystem>
#include <random>

#include "ui/folder_files.h"
#include "ui/host.h"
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

class TtyHost : public IHost {
  public:
    TtyHost(std::filesystem::path workingFolder, std::uint32_t seed);

    void SetUi(TtyUi* ui) { ui_ = ui; }

    void MenuClear() override;
    void MenuAdd(const std::string& text) override;
    int MenuCount() const override { return menu_.Count(); }
    int MenuSelected() const override { return menu_.Selected(); }
    void MenuSetSelected(int row) override;
    void MenuFocus() override { SetFocus(Pane::Menu); }

    void TextClear() override;
    void TextAppendLine(const std::string& line) override;
    int TextLineCount() const override { return text_.LineCount(); }
    int TextLength() const override { return text_.Length(); }
    int TextSelStart() const override { return text_.SelStart(); }
    int TextSelLength() const override { return text_.SelLength(); }
    void TextSetSelection(int start, int length) override;
    void TextDropBefore(int position) override;
    void TextFocus() override { SetFocus(Pane::Text); }

    void StatusClear() override;
    void StatusAppendLine(const std::string& line) override;
    void StatusCaretToStart() override;
    void StatusSelectAll() override;
    void StatusFocus() override { SetFocus(Pane::Status); }

    Pane FocusedPane() const override { return focus_; }

    void TranscriptAppend(const std::string& line) override;

    void SetTimerEnabled(bool enabled) override;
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

    int RandomBelow(int n) override;
    double RandomReal() override;

    // For the screen.
    MenuList& Menu() { return menu_; }
    PaneText& Text() { return text_; }
    PaneText& Status() { return status_; }
    bool Closed() const { return closed_; }
    // Counts every change of what the panes show, so the screen redraws only
    // when something changed.
    std::uint64_t Changes() const { return changes_; }
    void Touch() { ++changes_; }

  private:
    void SetFocus(Pane pane);

    std::filesystem::path folder_;
    SeededRandom random_;
    TtyUi* ui_ = nullptr;
    MenuList menu_;
    PaneText text_;
    PaneText status_;
    std::vector<std::string> transcript_;
    Pane focus_ = Pane::Menu;
    bool timerEnabled_ = false;
    bool closed_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace ostrimar::tty
