// The main window's rules without a toolkit: the output routines every part
// of the engine writes game text with, the key bindings of the three panes,
// caret, selection and focus after new text, the party status, the options
// dialog's buttons, the close question and the layout rule. They act on the
// window model; front-ends forward their events here and keep no rules of
// their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "session/window_model.h"

namespace ostrimar {

class EngineContext;

// The keys the panes react to. Front-ends map their own key events onto
// these; every other key is the front-end's business.
enum class Key { Enter, Esc, Semicolon, F4, CtrlUp, CtrlDown };
// The key of that name ("Enter", "Esc", "Semicolon", "F4", "CtrlUp",
// "CtrlDown"), for front-ends driven by a script of key names.
std::optional<Key> KeyNamed(std::string_view name);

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
    MainWindow(EngineContext& engine, WindowModel& model) : engine_(engine), model_(model) {}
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
    // A party member's fight turn begins: with ShortFightOutput the earlier
    // turns leave the pane, and the turn's text starts at the mark.
    void BeginFightTurnOutput();

    // The one key table: what a key does in a pane.
    void HandleKey(Pane pane, Key key);

    // The close question; true lets the window close.
    bool QueryClose();
    // The end of the program asked for by a script: asks, then closes.
    void RequestClose();
    // The text-input dialog of READ; the question is the text the player
    // was reading when it opened.
    std::string AskText();

    // Fills the party status pane and gives it the focus.
    void ShowPartyStatus();
    // Shows the options dialog (not modal) with the boxes as the store says.
    void ShowOptions();
    // OK in the options dialog: the store follows the boxes and is written
    // to the options file; a file that cannot be written is told in the
    // text pane when `reportFailure`. False when it could not be written.
    bool ConfirmOptions(const OptionSwitches& boxes, bool reportFailure = true);
    // Storno: the options file (when it can be read) replaces the store.
    void CancelOptions();

    // The layout rule applied on every resize.
    static WindowLayout LayoutFor(int clientWidth);

  private:
    EngineContext& engine_;
    WindowModel& model_;
    // The text up to an answered question (a text input) has been read with
    // the question: new text after it is selected from where it begins.
    bool answered_ = false;
    std::uint64_t answeredGeneration_ = 0;
    int answeredLines_ = 0;
};

// Fills the status pane, caret at the start, and gives it the focus; the
// whole text is selected when `selectAll` (the option "Select").
void ShowPartyStatus(EngineContext& engine, bool selectAll);

}  // namespace ostrimar
