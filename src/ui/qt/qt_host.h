// The host on Qt: files, the clock, the timer, the modal dialogs and the
// seed of the dice for the engine; the main window draws the engine's
// window model whenever it changes.
#pragma once

#include <QDir>
#include <QString>

#include "platform/host.h"

namespace ostrimar::qt {

class TForm1;

class QtHost : public IHost {
  public:
    // Files are served from `workingFolder`.
    QtHost(TForm1& form, const QString& workingFolder);

    void SetTimerEnabled(bool enabled) override;
    bool TimerEnabled() const override;

    bool AskCloseQuestion(const std::string& question) override;
    std::string InputText() override;
    void ShowOptionsDialog() override;
    void CloseMainWindow() override;
    void ModelChanged() override;

    std::int64_t NowMs() const override;
    LocalDateTime Now() const override;

    std::optional<std::string> ReadFile(const std::string& name) const override;
    bool WriteFileAtomic(const std::string& name, std::string_view bytes) override;
    bool FileExists(const std::string& name) const override;

    // The system's words for the last file that could not be written.
    const QString& LastWriteError() const { return lastWriteError_; }

  private:
    QString PathOf(const std::string& name) const;

    TForm1& form_;
    QDir folder_;
    bool asking_ = false;
    QString lastWriteError_;
};

}  // namespace ostrimar::qt
