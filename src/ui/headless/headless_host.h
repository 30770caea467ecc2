// The host without a toolkit: panes as plain data, a virtual clock that moves
// only when told, a fixed seed, files in a working folder. Tests and the
// headless runner use it.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <random>

#include "ui/folder_files.h"
#include "ui/host.h"

namespace ostrimar {

class HeadlessHost : public IHost {
  public:
    explicit HeadlessHost(std::filesystem::path workingFolder = ".", std::uint32_t seed = 1);

    void MenuClear() override;
    void MenuAdd(const std::string& text) override;
    int MenuCount() const override { return static_cast<int>(menuRows_.size()); }
    int MenuSelected() const override { return menuSelected_; }
    void MenuSetSelected(int row) override;
    void MenuFocus() override { focus_ = Pane::Menu; }

    void TextClear() override;
    void TextAppendLine(const std::string& line) override;
    int TextLineCount() const override { return static_cast<int>(textLines_.size()); }
    int TextLength() const override;
    int TextSelStart() const override { return selStart_; }
    int TextSelLength() const override { return selLength_; }
    void TextSetSelection(int start, int length) override;
    void TextDropBefore(int position) override;
    void TextFocus() override { focus_ = Pane::Text; }

    void StatusClear() override { statusLines_.clear(); }
    void StatusAppendLine(const std::string& line) override { statusLines_.push_back(line); }
    void StatusCaretToStart() override {}
    void StatusSelectAll() override {}
    void StatusFocus() override { focus_ = Pane::Status; }

    Pane FocusedPane() const override { return focus_; }

    void TranscriptAppend(const std::string& line) override;

    void SetTimerEnabled(bool enabled) override { timerEnabled_ = enabled; }
    bool TimerEnabled() const override { return timerEnabled_; }

    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override { optionsShown_ = true; }
    void CloseMainWindow() override;

    std::int64_t NowMs() const override { return clockMs_; }
    LocalDateTime Now() const override;

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;

    int RandomBelow(int n) override;
    double RandomReal() override;

    // Driving the host.
    const std::filesystem::path& WorkingFolder() const { return folder_; }
    const std::vector<std::string>& MenuRows() const { return menuRows_; }
    const std::vector<std::string>& TextLines() const { return textLines_; }
    const std::vector<std::string>& StatusLines() const { return statusLines_; }
    const std::vector<std::string>& Transcript() const { return transcript_; }
    void QueueInput(std::string text) { inputs_.push_back(std::move(text)); }
    void QueueAnswer(bool yes) { answers_.push_back(yes); }
    bool OptionsShown() const { return optionsShown_; }
    void SetOptionsShown(bool shown) { optionsShown_ = shown; }
    bool Closed() const { return closed_; }
    // Every close question asked so far.
    const std::vector<std::string>& Questions() const { return questions_; }
    // Called for each transcript line as it is written.
    std::function<void(const std::string&)> onTranscript;
    // Called for every 20 ms timer tick while the timer is enabled.
    std::function<void()> onTick;
    // Called when the main window is asked to close.
    std::function<void()> onClose;
    // Lets `ms` milliseconds pass, ticking every 20 ms while the timer is enabled.
    void AdvanceTime(std::int64_t ms);

  private:
    std::filesystem::path folder_;
    SeededRandom random_;
    std::int64_t clockMs_;
    std::int64_t sinceTick_ = 0;
    std::vector<std::string> menuRows_;
    int menuSelected_ = -1;
    std::vector<std::string> textLines_;
    int selStart_ = 0, selLength_ = 0;
    std::vector<std::string> statusLines_;
    std::vector<std::string> transcript_;
    Pane focus_ = Pane::None;
    bool timerEnabled_ = false;
    bool optionsShown_ = false;
    bool closed_ = false;
    std::deque<std::string> inputs_;
    std::deque<bool> answers_;
    std::vector<std::string> questions_;
};

}  // namespace ostrimar
