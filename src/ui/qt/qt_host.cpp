#include "ui/qt/qt_host.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif

#include "engine/engine.h"
#include "ui/qt/options_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_f.h"
#include "ui/qt/vemra_readform.h"

namespace ostrimar::qt {

QtHost::QtHost(TForm1& form, const QString& workingFolder)
    : IHost(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())),
      form_(form),
      folder_(workingFolder) {}

void QtHost::ModelChanged() {
    form_.Render();
}

void QtHost::SetTimerEnabled(bool enabled) {
    // Once the end is confirmed the clock stays still, whatever the rest of
    // the closing run shows. Switching on a running timer leaves its rhythm
    // alone.
    if (enabled && form_.Closing()) return;
    if (enabled && !form_.Timer1->isActive())
        form_.Timer1->start();
    else if (!enabled)
        form_.Timer1->stop();
}

bool QtHost::TimerEnabled() const {
    return form_.Timer1->isActive();
}

bool QtHost::AskCloseQuestion(const std::string& question) {
    // One question at a time: a request that comes while it is open (a tick's
    // script, a second close) leaves the decision to the open one.
    if (asking_) return false;
    if (form_.Closing()) return true;  // answered already
    asking_ = true;
    QMessageBox box(QMessageBox::Question, QString(), ToQt(question),
                    QMessageBox::Yes | QMessageBox::No, &form_);
    box.setDefaultButton(QMessageBox::Yes);
    // The game speaks Czech; so do its buttons, whatever the system's language.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Ne"));
    const bool yes = box.exec() == QMessageBox::Yes;
    asking_ = false;
    return yes;
}

std::string QtHost::InputText() {
    TReadForm* dialog = form_.ReadForm();
    if (!dialog) return {};
    // The dialog reads all the text written since the player was last told
    // (what leads up to the question, and the question); at least the
    // question, the last line written before the dialog opened.
    QString told = form_.TakeUntoldText().trimmed();
    if (told.isEmpty()) {
        const std::string& text = form_.GetEngine().Model().QuestionText();
        const std::size_t end = text.find_last_not_of("\n");
        if (end != std::string::npos) {
            const std::size_t begin = text.rfind('\n', end);
            const std::size_t first = begin == std::string::npos ? 0 : begin + 1;
            told = ToQt(text.substr(first, end - first + 1));
        }
    }
    return FromQt(dialog->Ask(told));
}

void QtHost::ShowOptionsDialog() {
    if (TOptionsForm* dialog = form_.OptionsForm()) dialog->ShowModeless();
}

void QtHost::CloseMainWindow() {
    form_.CloseConfirmed();
}

std::int64_t QtHost::NowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

LocalDateTime QtHost::Now() const {
    const QDateTime now = QDateTime::currentDateTime();
    const QDate date = now.date();
    const QTime time = now.time();
    return {date.year(),   date.month(),  date.day(), time.hour(),
            time.minute(), time.second(), time.msec()};
}

QString QtHost::PathOf(const std::string& name) const {
    return folder_.filePath(ToQt(name));
}

std::optional<std::string> QtHost::ReadFile(const std::string& name) const {
    if (!IsPlainFileName(name)) return std::nullopt;
    QFile file(PathOf(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(file.size()), '\0');
    if (file.read(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size()))
        return std::nullopt;
    return bytes;
}

bool QtHost::WriteFileAtomic(const std::string& name, std::string_view bytes) {
    if (!IsPlainFileName(name)) {
        lastWriteError_ = QStringLiteral("Invalid file name");
        return false;
    }
    // QSaveFile writes a temporary file beside the target and renames it over
    // the target on commit; until then the old file stays whole.
    QSaveFile file(PathOf(name));
    const auto size = static_cast<qint64>(bytes.size());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), size) != size ||
        !file.flush()) {
        lastWriteError_ = file.errorString();
        return false;  // the temporary file goes with `file`
    }
#ifdef Q_OS_UNIX
    // On disk before the rename, so a crash leaves the old file or the new one.
    if (::fsync(file.handle()) != 0) {
        lastWriteError_ = qt_error_string(errno);
        return false;
    }
#endif
    if (!file.commit()) {
        lastWriteError_ = file.errorString();
        return false;
    }
    return true;
}

bool QtHost::FileExists(const std::string& name) const {
    return IsPlainFileName(name) && QFileInfo(PathOf(name)).isFile();
}

}  // namespace ostrimar::qt
