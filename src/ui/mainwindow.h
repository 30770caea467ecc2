// The main window without a toolkit: the output routines every part of the
// engine writes game text with, the key bindings of the three panes, the
// close question and the layout rule. Front-ends forward their events here
// and keep no rules of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/host.h"

namespace ostrimar {

class Engine;

// The keys the panes react to. Front-ends map their own key events onto
// these; every other key is the widget's business.
enum class Key { Enter, Esc, Semicolon, F4, CtrlUp, CtrlDown };

// Where the menu list and the text pane stand for a given client width.
struct WindowLayout {
    int menuWidth = 0;
    int textLeft = 0;
    int textWidth = 0;
};

inline constexpr std::string_view kWindowCaption = "Ostrimar";
inline constexpr int kMenuLeft = 20;

class MainWindow {
  public:
    explicit MainWindow(Engine& engine) : engine_(engine) {}
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Appends one line to the text pane and the transcript; blank text (empty
    // or spaces only) is dropped without a trace. True when a line was written.
    bool OutputLine(const std::string& text, bool clearFirst);
    // Empties the text pane (a script that asks for a clean pane).
    void ClearOutput();
    // Shows the beginning of the text pane; does nothing during a fight.
    void ScrollOutputToTop();
    // After Enter: new text takes the focus as the options say.
    void FocusNewOutput();

    // The one key table: what a key does in a pane.
    void HandleKey(Pane pane, Key key);

    // The close question; true lets the window close.
    bool QueryClose();
    // The end of the program asked for by a script: asks, then closes.
    void RequestClose();

    // Fills the party status pane and gives it the focus.
    void ShowPartyStatus();
    // Shows the options dialog (not modal).
    void ShowOptions();

    // The layout rule applied on every resize.
    static WindowLayout LayoutFor(int clientWidth);

  private:
    Engine& engine_;
};

}  // namespace ostrimar
