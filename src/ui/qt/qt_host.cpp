#include "ui/qt/qt_host.h"

#include <algorithm>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#ifdef Q_OS_UNIX
#include <unistd.h>

#include <cerrno>
#endif

#include "ui/qt/options_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_f.h"
#include "ui/qt/vemra_readform.h"

namespace ostrimar::qt {
namespace {

// Appends one line as its own paragraph; `lines` counts the lines, because
// an empty document and a document of one empty line look alike to Qt.
void AppendLine(QPlainTextEdit* pane, int& lines, const std::string& line) {
    QTextCursor cursor(pane->document());
    cursor.movePosition(QTextCursor::End);
    if (lines > 0) cursor.insertBlock();
    cursor.insertText(ToQt(line));
    ++lines;
    // As an edit control does: the caret follows the new line.
    pane->setTextCursor(cursor);
}

int Length(const QPlainTextEdit* pane) {
    return pane->document()->characterCount() - 1;
}

}  // namespace

QtHost::QtHost(TForm1& form, const QString& workingFolder)
    : form_(form),
      folder_(workingFolder),
      rng_(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())) {}

void QtHost::MenuClear() {
    form_.MainBox->clear();
}

void QtHost::MenuAdd(const std::string& text) {
    form_.MainBox->addItem(ToQt(text));
}

int QtHost::MenuCount() const {
    return form_.MainBox->count();
}

int QtHost::MenuSelected() const {
    // Qt may mark a row current without selecting it; only a selected row counts.
    QListWidgetItem* item = form_.MainBox->currentItem();
    return item && item->isSelected() ? form_.MainBox->row(item) : -1;
}

void QtHost::MenuSetSelected(int row) {
    QListWidget* box = form_.MainBox;
    if (row >= 0 && row < box->count()) {
        box->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    } else {
        box->clearSelection();
        box->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    }
}

void QtHost::MenuFocus() {
    form_.MainBox->setFocus();
}

void QtHost::TextClear() {
    form_.MainMemo->clear();
    textLines_ = 0;
}

void QtHost::TextAppendLine(const std::string& line) {
    AppendLine(form_.MainMemo, textLines_, line);
}

int QtHost::TextLength() const {
    return Length(form_.MainMemo);
}

int QtHost::TextSelStart() const {
    return form_.MainMemo->textCursor().selectionStart();
}

int QtHost::TextSelLength() const {
    QTextCursor cursor = form_.MainMemo->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void QtHost::TextSetSelection(int start, int length) {
    const int total = TextLength();
    start = std::clamp(start, 0, total);
    length = std::clamp(length, 0, total - start);
    QTextCursor cursor(form_.MainMemo->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    // Setting the cursor scrolls it into view.
    form_.MainMemo->setTextCursor(cursor);
}

void QtHost::TextDropBefore(int position) {
    if (textLines_ == 0) return;
    position = std::clamp(position, 0, TextLength());
    QTextCursor cursor(form_.MainMemo->document());
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    textLines_ = form_.MainMemo->document()->blockCount();
}

void QtHost::TextFocus() {
    form_.MainMemo->setFocus();
}

void QtHost::StatusClear() {
    form_.InfoMemo->clear();
    statusLines_ = 0;
}

void QtHost::StatusAppendLine(const std::string& line) {
    AppendLine(form_.InfoMemo, statusLines_, line);
}

void QtHost::StatusCaretToStart() {
    form_.InfoMemo->moveCursor(QTextCursor::Start);
}

void QtHost::StatusSelectAll() {
    form_.InfoMemo->selectAll();
}

void QtHost::StatusFocus() {
    form_.InfoMemo->setFocus();
}

Pane QtHost::FocusedPane() const {
    // The window's own focus, also while a dialog is in front of it.
    const QWidget* focus = form_.focusWidget();
    if (focus == form_.MainBox) return Pane::Menu;
    if (focus == form_.MainMemo) return Pane::Text;
    if (focus == form_.InfoMemo) return Pane::Status;
    return Pane::None;
}

void QtHost::TranscriptAppend(const std::string& line) {
    form_.ReportMemo->appendPlainText(ToQt(line));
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
    const bool yes = box.exec() == QMessageBox::Yes;
    asking_ = false;
    return yes;
}

std::string QtHost::InputText() {
    TReadForm* dialog = form_.ReadForm();
    if (!dialog) return {};
    return FromQt(dialog->Ask());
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

int QtHost::RandomBelow(int n) {
    if (n <= 0) return 0;
    return static_cast<int>((static_cast<std::uint64_t>(rng_()) * static_cast<std::uint64_t>(n)) >>
                            32);
}

double QtHost::RandomReal() {
    return static_cast<double>(rng_()) / 4294967296.0;
}

}  // namespace ostrimar::qt
