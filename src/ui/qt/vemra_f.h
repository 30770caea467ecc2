// The main window: the menu list, the text pane, the party status pane, the
// hidden transcript and the 20 ms cycle timer. It owns the engine and hands
// every key and tick to it; the rules live in the toolkit-free MainWindow.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "ui/mainwindow.h"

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
    // The player has confirmed the end; the program is on its way out.
    bool Closing() const { return closeConfirmed_; }

    // What a tick of Timer1 runs; the engine's tick unless replaced.
    std::function<void()> tickAction;

    QListWidget* MainBox = nullptr;
    QPlainTextEdit* MainMemo = nullptr;
    QPlainTextEdit* InfoMemo = nullptr;
    QPlainTextEdit* ReportMemo = nullptr;
    QTimer* Timer1 = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    // The anchors and the resize rule.
    void PlaceControls();
    void Timer1Timer();

    std::unique_ptr<QtHost> host_;
    std::unique_ptr<Engine> engine_;
    TReadForm* readForm_ = nullptr;
    TOptionsForm* optionsForm_ = nullptr;
    bool closeConfirmed_ = false;
    bool inTick_ = false;
};

}  // namespace ostrimar::qt
