// The host on Qt: the engine's panes, timer, dialogs, clock, files and dice
// served by the main window's widgets.
#pragma once

#include <QDir>
#include <QString>
#include <random>

#include "ui/host.h"

class QPlainTextEdit;

namespace ostrimar::qt {

class TForm1;

class QtHost : public IHost {
  public:
    // Files are served from `workingFolder`.
    QtHost(TForm1& form, const QString& workingFolder);

    void MenuClear() override;
    void MenuAdd(const std::string& text) override;
    int MenuCount() const override;
    int MenuSelected() const override;
    void MenuSetSelected(int row) override;
    void MenuFocus() override;

    void TextClear() override;
    void TextAppendLine(const std::string& line) override;
    int TextLineCount() const override { return textLines_; }
    int TextLength() const override;
    int TextSelStart() const override;
    int TextSelLength() const override;
    void TextSetSelection(int start, int length) override;
    void TextDropBefore(int position) override;
    void TextFocus() override;

    void StatusClear() override;
    void StatusAppendLine(const std::string& line) override;
    void StatusCaretToStart() override;
    void StatusSelectAll() override;
    void StatusFocus() override;

    Pane FocusedPane() const override;

    void TranscriptAppend(const std::string& line) override;

    void SetTimerEnabled(bool enabled) override;
    bool TimerEnabled() const override;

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

    // The system's words for the last file that could not be written.
    const QString& LastWriteError() const { return lastWriteError_; }

  private:
    QString PathOf(const std::string& name) const;

    TForm1& form_;
    QDir folder_;
    std::mt19937 rng_;
    int textLines_ = 0;
    int statusLines_ = 0;
    bool asking_ = false;
    QString lastWriteError_;
};

}  // namespace ostrimar::qt
