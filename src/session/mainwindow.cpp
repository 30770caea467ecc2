#include "session/mainwindow.h"

#include <algorithm>

#include "platform/host.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/status.h"
#include "scenario/cykl_sett.h"
#include "scenario/engine_context.h"
#include "scenario/objekt.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "session/hlavnimenu.h"
#include "session/options.h"

namespace ostrimar {

std::optional<Key> KeyNamed(std::string_view name) {
    if (name == "Enter") return Key::Enter;
    if (name == "Esc") return Key::Esc;
    if (name == "Semicolon") return Key::Semicolon;
    if (name == "F4") return Key::F4;
    if (name == "CtrlUp") return Key::CtrlUp;
    if (name == "CtrlDown") return Key::CtrlDown;
    return std::nullopt;
}

bool MainWindow::OutputLine(const std::string& text, bool clearFirst) {
    // Blank output must not even clear the pane: a refusal that says nothing
    // leaves the old text in place.
    if (IsBlank(text)) return false;
    TextModel& pane = model_.Text();
    if (clearFirst) pane.Clear();
    pane.AppendLine(text);
    model_.AddToTranscript(text + (clearFirst ? " {1}" : " {0}"));
    engine_.Scenario().NewOutput = true;
    return true;
}

void MainWindow::ClearOutput() {
    model_.Text().Clear();
}

void MainWindow::ScrollOutputToTop() {
    // During a fight the player reads the latest turn, not the beginning.
    if (engine_.Scenario().Fight->Running()) return;
    // A caret at the start: front-ends keep the caret in view.
    model_.Text().SetSelection(0, 0);
}

void MainWindow::FocusNewOutput() {
    TextModel& pane = model_.Text();
    if (pane.LineCount() == 0) return;
    TScenario& scenario = engine_.Scenario();
    const OptionStore& options = engine_.Options();
    // The mark belongs to the fight's turns. Once a fight is over (won, lost
    // or left) new text is read from its start again, else every text after
    // the first fight would put the caret at its end and select nothing.
    if (!scenario.Fight->Running()) model_.SetFightTurnMark(0);
    if (scenario.NewOutput && options.IsOn("AutoFocus")) {
        model_.SetFocus(Pane::Text);
        int length = pane.Length();
        int caret = Clamp(model_.FightTurnMark(), 0, length);
        // What the player read with a question they answered is no news.
        if (answered_) {
            const int after = pane.NewTextFrom(answeredGeneration_, answeredLines_);
            if (after < length) caret = std::max(caret, after);
        }
        pane.SetSelection(caret, options.IsOn("Select") ? length - caret : 0);
    }
    answered_ = false;
    scenario.NewOutput = false;
}

void MainWindow::BeginFightTurnOutput() {
    TextModel& pane = model_.Text();
    const int mark = model_.FightTurnMark();
    // A mark beyond the text means the pane was emptied since: nothing older is left.
    if (engine_.Options().IsOn("ShortFightOutput") && mark > 0 && mark <= pane.Length())
        pane.DropBefore(mark);
    // Where the next line will begin.
    model_.SetFightTurnMark(pane.Length() + (pane.LineCount() > 0 ? 1 : 0));
}

void MainWindow::HandleKey(Pane pane, Key key) {
    WorkEntry entry(*engine_.Scenario().Cycle);
    switch (pane) {
        case Pane::Menu:
            if (key == Key::Enter) engine_.Menu().ConfirmChoice();
            if (key == Key::Esc) engine_.Menu().GoBack();
            if (key == Key::Semicolon) ShowPartyStatus();
            if (key == Key::F4) ShowOptions();
            break;
        case Pane::Text:
            if (key == Key::Enter || key == Key::Esc) model_.SetFocus(Pane::Menu);
            if (key == Key::Semicolon) ShowPartyStatus();
            if (key == Key::CtrlUp || key == Key::CtrlDown) model_.SetFocus(Pane::Menu);
            if (key == Key::F4) ShowOptions();
            break;
        case Pane::Status:
            if (key == Key::Esc || key == Key::Semicolon) model_.SetFocus(Pane::Menu);
            break;
        case Pane::None:
            break;
    }
}

bool MainWindow::QueryClose() {
    static const std::string question = Cp("Opravdu chcete ukončit hru?");
    model_.SetQuestion(Question::CloseQuestion, question);
    const bool yes = engine_.Host().AskCloseQuestion(question);
    model_.SetQuestion(Question::None, {});
    return yes;
}

void MainWindow::RequestClose() {
    if (QueryClose()) engine_.Host().CloseMainWindow();
}

std::string MainWindow::AskText() {
    model_.SetQuestion(Question::TextInput, model_.Text().Joined());
    std::string answer = engine_.Host().InputText();
    model_.SetQuestion(Question::None, {});
    answered_ = true;
    answeredGeneration_ = model_.Text().Generation();
    answeredLines_ = model_.Text().LineCount();
    return answer;
}

void MainWindow::ShowPartyStatus() {
    ostrimar::ShowPartyStatus(engine_, engine_.Options().IsOn("Select"));
}

void MainWindow::ShowOptions() {
    model_.ShowOptions(engine_.Options().Switches());
    engine_.Host().ShowOptionsDialog();
}

bool MainWindow::ConfirmOptions(const OptionSwitches& boxes, bool reportFailure) {
    model_.HideOptions();
    const bool saved = engine_.Options().Save(engine_.Host(), boxes);
    if (!saved && reportFailure)
        OutputLine(Cp("Nastavení se nepodařilo uložit do souboru ostrimar.cfg."), false);
    return saved;
}

void MainWindow::CancelOptions() {
    model_.HideOptions();
    engine_.Options().Load(engine_.Host());
    model_.SetOptionBoxes(engine_.Options().Switches());
}

WindowLayout MainWindow::LayoutFor(int clientWidth) {
    WindowLayout layout;
    layout.menuWidth = static_cast<int>(RoundHalfEven(clientWidth * 0.34));
    layout.textLeft = kMenuLeft + layout.menuWidth + 40;
    layout.textWidth = clientWidth - layout.textLeft - 20;
    return layout;
}

void ShowPartyStatus(EngineContext& engine, bool selectAll) {
    TextModel& status = engine.Model().Status();
    status.Clear();
    TDruzina& party = *engine.Scenario().Party;
    for (int i = 0; i < party.Count(); ++i)
        if (auto member = party.MemberAt(i)) status.AppendLine(PartyStatusLine(*member));
    status.SetSelection(0, 0);
    engine.Model().SetFocus(Pane::Status);
    if (selectAll) status.SetSelection(0, status.Length());
}

}  // namespace ostrimar
