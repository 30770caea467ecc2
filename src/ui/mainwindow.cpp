/*
 * Puts the main window's rules on top of the engine's IHost. Output lines go to the host's text
 * pane and transcript, and they set the scenario's NewOutput flag. FocusNewOutput reads that flag
 * after Enter and then clears it. Keys are dispatched per pane to menu actions, the status pane,
 * the options dialog or back to the menu. Closing asks the host's question first, and the layout
 * is a pure function of the client width.
 */
#include "ui/mainwindow.h"

#include "rules/status.h"

#include "engine.h"
#include "rules/boj.h"
#include "scenario/objekt.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "ui/hlavnimenu.h"
#include "ui/options.h"

namespace ostrimar {

bool MainWindow::OutputLine(const std::string& text, bool clearFirst) {
    // Blank output must not even clear the pane: a refusal that says nothing
    // leaves the old text in place.
    if (IsBlank(text)) return false;
    IHost& host = engine_.Host();
    if (clearFirst) host.TextClear();
    host.TextAppendLine(text);
    // The transcript marks each line with {1} when it cleared the pane first, else with {0}.
    host.TranscriptAppend(text + (clearFirst ? " {1}" : " {0}"));
    engine_.Scenario().NewOutput = true;
    return true;
}

void MainWindow::ClearOutput() {
    engine_.Host().TextClear();
}

void MainWindow::ScrollOutputToTop() {
    // During a fight the player reads the latest turn, not the beginning.
    if (engine_.Scenario().Fight->Running()) return;
    IHost& host = engine_.Host();
    // Selecting the first character makes the toolkit scroll there; then
    // the selection collapses to a caret.
    host.TextSetSelection(0, 1);
    host.TextSetSelection(0, 0);
}

void MainWindow::FocusNewOutput() {
    IHost& host = engine_.Host();
    if (host.TextLineCount() == 0) return;
    TScenario& scenario = engine_.Scenario();
    const OptionStore& options = engine_.Options();
    if (scenario.NewOutput && options.IsOn("AutoFocus")) {
        host.TextFocus();
        int length = host.TextLength();
        // The stored mark is kept inside the text: a mark of 500 in a 300-character pane puts the
        // caret at 300.
        int caret = Clamp(engine_.Menu().OutputMark, 0, length);
        host.TextSetSelection(caret, 0);
        // With Select on, everything from the caret to the end is selected: caret 100 and length
        // 300 select 200 characters.
        if (options.IsOn("Select")) host.TextSetSelection(caret, length - caret);
    }
    // Cleared whether or not the focus moved, so output that was already shown never takes the
    // focus on a later Enter.
    scenario.NewOutput = false;
}

void MainWindow::HandleKey(Pane pane, Key key) {
    IHost& host = engine_.Host();
    switch (pane) {
        case Pane::Menu:
            if (key == Key::Enter) engine_.Menu().ConfirmChoice();
            if (key == Key::Esc) engine_.Menu().GoBack();
            if (key == Key::Semicolon) ShowPartyStatus();
            if (key == Key::F4) ShowOptions();
            break;
        case Pane::Text:
            // In the text pane, Enter, Esc and Ctrl+Up/Down only hand the focus back to the menu.
            if (key == Key::Enter || key == Key::Esc) host.MenuFocus();
            if (key == Key::Semicolon) ShowPartyStatus();
            if (key == Key::CtrlUp || key == Key::CtrlDown) host.MenuFocus();
            if (key == Key::F4) ShowOptions();
            break;
        case Pane::Status:
            if (key == Key::Esc || key == Key::Semicolon) host.MenuFocus();
            break;
        case Pane::None:
            break;
    }
}

bool MainWindow::QueryClose() {
    // Converted by Cp once and kept for every later close question.
    static const std::string question = Cp("Opravdu chcete ukončit hru?");
    return engine_.Host().AskCloseQuestion(question);
}

void MainWindow::RequestClose() {
    if (QueryClose()) engine_.Host().CloseMainWindow();
}

void MainWindow::ShowPartyStatus() {
    ostrimar::ShowPartyStatus(engine_, engine_.Options().IsOn("Select"));
}

void MainWindow::ShowOptions() {
    engine_.Host().ShowOptionsDialog();
}

WindowLayout MainWindow::LayoutFor(int clientWidth) {
    WindowLayout layout;
    // For a client width of 1000, menuWidth is 340, textLeft is 20+340+40 = 400 and textWidth is
    // 1000-400-20 = 580.
    layout.menuWidth = static_cast<int>(RoundHalfEven(clientWidth * 0.34));
    layout.textLeft = kMenuLeft + layout.menuWidth + 40;
    layout.textWidth = clientWidth - layout.textLeft - 20;
    return layout;
}

}  // namespace ostrimar
