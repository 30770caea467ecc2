// The terminal window on ncursesw: draws the panes and the dialogs, reads
// keys, and keeps the 20 ms cycle timer ticking in the main loop and inside
// the modal dialogs alike.
#pragma once

#include <chrono>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "ui/tty/controller.h"
#include "ui/tty/cycle_timer.h"
#include "ui/tty/dialogs.h"
#include "ui/tty/tty_host.h"

namespace ostrimar::tty {

// Puts the terminal into curses mode and back; the destructor restores it.
class CursesSession {
  public:
    CursesSession();
    ~CursesSession();
    CursesSession(const CursesSession&) = delete;
    CursesSession& operator=(const CursesSession&) = delete;
    bool Ok() const { return ok_; }

  private:
    bool ok_ = false;
};

// SIGINT, SIGTERM and SIGHUP only raise a flag; the key loop restores the
// terminal and ends the program with the same signal.
void InstallSignalHandlers();

class Screen : public TtyUi {
  public:
    // `screenReader`: the panes one below another, and the cursor on each
    // new text (LayoutForScreenReader).
    Screen(Engine& engine, TtyHost& host, Controller& controller, bool screenReader = false);

    // The main loop, until the main window closes.
    void Run();

    bool AskYesNo(const std::string& question) override;
    std::string AskText() override;
    void ShowOptions() override;
    void TimerStarted() override;

  private:
    // Ticks when due, redraws when something changed, then waits for a key
    // until the next tick is due.
    std::optional<KeyPress> Step();
    std::optional<KeyPress> ReadKey(int timeoutMs);
    std::optional<KeyPress> Translate(int result, wint_t code);
    void FindCtrlArrows();
    void SetUpColours();
    void Relayout();

    void Draw();
    void DrawPanes();
    void DrawMenu(const Rect& r, bool focused);
    void DrawTextPane(const TextModel& pane, TextView& scroll, const Rect& r, bool focused,
                      const char* title);
    void DrawOptions();
    void DrawQuestion(const CloseQuestion& q);
    void DrawInput(TextInputDialog& d);
    void DrawHints();
    // Marks the focused button of a dialog and puts the cursor on it.
    void FocusButton(int y, int x, const std::wstring& caption);

    Engine& engine_;
    TtyHost& host_;
    Controller& controller_;
    TerminalLayout layout_;
    CycleTimer timer_;
    bool screenReader_ = false;
    int laidOutMenuWidth_ = -1;
    int laidOutMenuRows_ = -1;
    bool dirty_ = true;
    std::uint64_t drawnChanges_ = 0;
    std::vector<int> ctrlUpCodes_, ctrlDownCodes_;

    // The modal dialogs open now, innermost last (a tick inside one may open another).
    struct Modal {
        CloseQuestion* question = nullptr;
        TextInputDialog* input = nullptr;
    };
    std::vector<Modal> modals_;
    // Where the terminal's cursor should stand after drawing; none hides it.
    std::optional<std::pair<int, int>> cursor_;

    struct Attrs {
        unsigned long window = 0, pane = 0, frame = 0, frameFocus = 0, title = 0, titleFocus = 0;
        unsigned long select = 0, options = 0, input = 0, field = 0, button = 0, buttonFocus = 0;
        unsigned long hints = 0, more = 0;
    } attrs_;
};

}  // namespace ostrimar::tty
