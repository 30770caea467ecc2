// The main window: the menu list, the text pane, the party status pane, the
// hidden transcript and the 20 ms cycle timer. It owns the engine and hands
// every key and tick to it; the rules live in the toolkit-free MainWindow.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "session/mainwindow.h"
#include "session/window_model.h"

class QKeyEvent;
class QListWidget;
class QPlainTextEdit;
class QTimer;

namespace ostrimar {
class Engine;
}

namespace ostrimar::qt {

class QtHost;
class TOptionsForm;
class TReadForm;

// The key of the panes' key table that a Qt key event stands for, if any.
std::optional<Key> PaneKey(const QKeyEvent& event);

class TForm1 : public QWidget {
    Q_OBJECT

  public:
    // Builds the window, starts the engine with `workingFolder` as the
    // working folder, then creates the text-input and options dialogs.
    explicit TForm1(const QString& workingFolder);
    // Shuts the engine down before the widgets go.
    ~TForm1() override;

    Engine& GetEngine() { return *engine_; }
    QtHost& Host() { return *host_; }
    TReadForm* ReadForm() { return readForm_; }
    TOptionsForm* OptionsForm() { return optionsForm_; }

    // Closes without asking: the player has said yes already.
    void CloseConfirmed();
    // Brings the widgets in line with the engine's window model: only what
    // changed since the last call is touched.
    void Render();
    // The player has confirmed the end; the program is on its way out.
    bool Closing() const { return closeConfirmed_; }

    // What a tick of Timer1 runs; the engine's tick unless replaced.
    std::function<void()> tickAction;

    // Told each time a pane's selection is announced to a screen reader
    // again, after the focus came to it (for tests: the offscreen platform
    // has no accessibility bridge to watch).
    std::function<void(QPlainTextEdit* pane, int start, int end, int caret)> selectionAnnounced;
    // How new text reaches a screen reader, told for each piece (for tests).
    enum class Spoken { Announced, Row };
    std::function<void(Spoken how, const QString& text)> spoken;

    // The game text a screen reader has not been told yet (from where it
    // begins to the end); marks it told. The text-input dialog reads it.
    QString TakeUntoldText();
    // The line that speaks text no pane reads out by itself (clock text,
    // text that does not take the focus): a screen reader's notification.
    QWidget* Announcer = nullptr;

    QListWidget* MainBox = nullptr;
    QPlainTextEdit* MainMemo = nullptr;
    QPlainTextEdit* InfoMemo = nullptr;
    QPlainTextEdit* ReportMemo = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    void BuildControls();
    // The anchors and the resize rule.
    void PlaceControls();
    void Timer1Timer();
    void RenderMenu();
    void MarkCurrentRow();
    struct DrawnText {
        std::uint64_t generation = ~0ull;
        int lines = 0;
        std::uint64_t caret = 0;
    };
    void RenderText(QPlainTextEdit* pane, const TextModel& text, DrawnText& drawn);
    // The player's own moves in the widgets, told to the model.
    void ConnectPlayerMoves();
    void FollowWidgetFocus();
    // Tells a screen reader the pane's selection once more, after the focus
    // has moved there, so it reads the new text rather than the last line.
    void AnnounceSelection(QPlainTextEdit* pane);
    // Tells a screen reader the menu's current row, as if the focus had just
    // come to it.
    void AnnounceRow();
    // After a key or a tick has done its work: tells a screen reader what is
    // new and was not read with the focus, once: text goes to the announcer;
    // a new menu without text names its row.
    void TellNews();
    void ScheduleNews();
    void Announce(const QString& text);
    // The focus goes to `pane`: the news there is read with it.
    void TellWithFocus(QPlainTextEdit* pane, const TextModel& text);

    std::unique_ptr<QtHost> host_;
    std::unique_ptr<Engine> engine_;
    TReadForm* readForm_ = nullptr;
    TOptionsForm* optionsForm_ = nullptr;
    bool closeConfirmed_ = false;
    bool inTick_ = false;
    // What the widgets show of the model, by its revisions.
    bool rendering_ = false;
    std::uint64_t drawnMenuGeneration_ = ~0ull;
    std::uint64_t drawnFocus_ = 0;
    DrawnText drawnText_, drawnStatus_;
    // What a screen reader has been told: the text up to these lines of this
    // generation, the menu of this generation.
    std::uint64_t toldGeneration_ = 0;
    int toldLines_ = 0;
    std::uint64_t toldMenu_ = 0;
    std::uint64_t toldCaret_ = 0;
    std::uint64_t toldStatusCaret_ = 0;
    bool newsScheduled_ = false;
    // Rows the menu no longer has are taken away only when this is set.
    bool trimRows_ = false;
    bool newsWhenActive_ = false;
};

}  // namespace ostrimar::qt
