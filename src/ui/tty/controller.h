// What a key does in the terminal window. The six keys of the main window's
// key table go to MainWindow::HandleKey unchanged; the rest are what a
// terminal user expects of a list and a text view, plus Tab between the two
// panes (many terminals never deliver Ctrl+arrows) and F10 as the window's
// close box. No curses here, so it can be driven in tests.
#pragma once

#include "ui/tty/dialogs.h"
#include "ui/tty/keys.h"
#include "ui/tty/layout.h"

namespace ostrimar {
class Engine;
}

namespace ostrimar::tty {

class TtyHost;

// While the party status pane shows something, it follows the party (a
// member joined, a level, poison) without waiting for ";". True when it changed.
bool RefreshPartyStatus(Engine& engine);

class Controller {
  public:
    Controller(Engine& engine, TtyHost& host);

    OptionsDialog& Options() { return options_; }
    void SetLayout(const TerminalLayout& layout) { layout_ = layout; }
    const TerminalLayout& Layout() const { return layout_; }

    // One key in the main window, or in the options dialog while it shows.
    void OnKey(const KeyPress& key);

  private:
    Engine& engine_;
    TtyHost& host_;
    OptionsDialog options_;
    TerminalLayout layout_;
};

}  // namespace ostrimar::tty
