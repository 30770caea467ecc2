// Keys in the terminal window: the key table's keys reach the main window
// unchanged, the rest move the selection, scroll, switch panes or close.
#include "ui/tty/controller.h"

#include <gtest/gtest.h>

#include "script/vyhodnoceni.h"

#include <deque>

#include "session/hlavnimenu.h"
#include "session/window_model.h"
#include "support/fixture.h"
#include "ui/tty/tty_host.h"

namespace ostrimar::tty {
namespace {

// The intro writes two lines and stops at WAIT with a Pokračuj menu; the text after WAIT comes
// only once the player goes on. Vesna is a second character that the party test adds with ADDCHAR.
const char* const kGame = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.#První část. WAIT; Druhá část.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>vesna</ID><Type>postava</Type><Name>Vesna</Name></NewObject>
)";

// Answers the controller's questions without a screen, records what was asked and counts how often
// the timer was started.
struct FakeUi : TtyUi {
    Controller* controller = nullptr;
    std::deque<bool> answers;
    std::vector<std::string> questions;
    int timerStarts = 0;

    // Answers are taken from the front of the queue. Once the queue is empty every answer is No,
    // so a test that sets no answers can never close the host.
    bool AskYesNo(const std::string& question) override {
        questions.push_back(question);
        bool yes = !answers.empty() && answers.front();
        if (!answers.empty()) answers.pop_front();
        return yes;
    }
    std::string AskText() override { return {}; }
    // Opens the controller's options dialog directly, so F4 in these tests shows it; it needs
    // `controller`, which SetUp assigns before the host gets this object.
    void ShowOptions() override { controller->Options().Show(); }
    void TimerStarted() override { ++timerStarts; }
};

// Members are built in declaration order: the host gets the folder's path, and the engine and the
// controller are built on the host in SetUp.
class ControllerTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    TtyHost host{folder.Path(), 1};
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Controller> controller;
    FakeUi ui;

    // The game file is written before the engine is built. The layout is the one for an 80 × 24
    // terminal. The focus goes to the menu last, so every test starts with its keys reaching the
    // system menu.
    void SetUp() override {
        folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGame));
        engine = std::make_unique<Engine>(host);
        controller = std::make_unique<Controller>(*engine, host);
        controller->Options().LoadOptions();
        controller->SetLayout(LayoutForTerminal(80, 24));
        ui.controller = controller.get();
        host.SetUi(&ui);
        engine->Model().SetFocus(Pane::Menu);
    }
    // `ui` is declared last and so is destroyed before the host; clearing the host's pointer first
    // keeps it from pointing at a destroyed object.
    void TearDown() override { host.SetUi(nullptr); }

    void Press(TermKey key) { controller->OnKey({key, 0}); }
    void Type(char32_t c) { controller->OnKey(Typed(c)); }
    // The index is cast to size_t, so it must not be -1, the value Selected() has before any row
    // is chosen.
    std::string Row(int i) { return engine->Model().Menu().Rows()[static_cast<std::size_t>(i)]; }

    // Nová hra: the introduction, up to its wait menu.
    void StartNewGame() {
        // From no selection the first Down selects row 0, which must be Nová hra. An ASSERT here
        // returns only from this helper, not from the calling test.
        Press(TermKey::Down);
        ASSERT_EQ(Row(engine->Model().Menu().Selected()), Cp("Nová hra"));
        Press(TermKey::Enter);
    }
};

// The intro stops at WAIT: only its first two lines are shown, and the menu offers Pokračuj. The
// new text gets the focus with all of it selected, from position 0 to Length().
TEST_F(ControllerTest, EnterOnNovaHraStartsTheGameAndTheNewTextTakesTheFocus) {
    EXPECT_EQ(engine->Model().Menu().Selected(), -1);
    StartNewGame();
    EXPECT_EQ(engine->Model().Text().Lines(),
              (std::vector<std::string>{Cp("Začíná hra."), Cp("První část.")}));
    EXPECT_EQ(Row(0), Cp("Pokračuj"));
    EXPECT_EQ(engine->Model().Focus(), Pane::Text);
    EXPECT_EQ(engine->Model().Text().SelStart(), 0);
    EXPECT_EQ(engine->Model().Text().SelLength(), engine->Model().Text().Length());
}

// Tab and BackTab swap the menu and the text; ";" moves to the status pane, and Tab from there
// goes to the menu, not to the text.
TEST_F(ControllerTest, TabSwitchesBetweenMenuAndTextAndLeavesTheStatusPane) {
    Press(TermKey::Tab);
    EXPECT_EQ(engine->Model().Focus(), Pane::Text);
    Press(TermKey::BackTab);
    EXPECT_EQ(engine->Model().Focus(), Pane::Menu);
    Type(U';');
    EXPECT_EQ(engine->Model().Focus(), Pane::Status);
    Press(TermKey::Tab);
    EXPECT_EQ(engine->Model().Focus(), Pane::Menu);
}

TEST_F(ControllerTest, TheKeyTablesKeysReachThePanes) {
    StartNewGame();
    // Text pane: Enter, Esc, Ctrl+Up and Ctrl+Down give the menu the focus.
    for (TermKey key : {TermKey::Enter, TermKey::Esc, TermKey::CtrlUp, TermKey::CtrlDown}) {
        // The focus is set again before each key, because every key moves it to the menu.
        engine->Model().SetFocus(Pane::Text);
        Press(key);
        EXPECT_EQ(engine->Model().Focus(), Pane::Menu);
    }
    // ";" shows the party in the status pane, Esc or ";" there goes back.
    for (char32_t back : {U';', U'\0'}) {
        Type(U';');
        EXPECT_EQ(engine->Model().Focus(), Pane::Status);
        // One line: only the hero is in the party.
        EXPECT_EQ(engine->Model().Status().LineCount(), 1);
        if (back)
            Type(back);
        else
            Press(TermKey::Esc);
        EXPECT_EQ(engine->Model().Focus(), Pane::Menu);
    }
    // F4 opens the options from the menu and from the text, not from the status pane.
    Type(U';');
    Press(TermKey::F4);
    EXPECT_FALSE(controller->Options().Visible());
    Press(TermKey::Esc);
    Press(TermKey::F4);
    EXPECT_TRUE(controller->Options().Visible());
    Press(TermKey::Esc);
    engine->Model().SetFocus(Pane::Text);
    Press(TermKey::F4);
    EXPECT_TRUE(controller->Options().Visible());
}

TEST_F(ControllerTest, WhileTheOptionsShowTheyTakeTheKeys) {
    // Down selects Nová hra (row 0), so an Enter that reached the menu would start a game.
    Press(TermKey::Down);
    Press(TermKey::F4);
    ASSERT_TRUE(controller->Options().Visible());
    Press(TermKey::Down);
    Press(TermKey::Enter);  // OK in the dialog, not Nová hra
    EXPECT_FALSE(controller->Options().Visible());
    EXPECT_EQ(engine->Menu().MenuName, "systemmenu");
    // The system menu and its selection are left as they were before F4.
    EXPECT_EQ(engine->Model().Menu().Selected(), 0);
    // OK in the dialog saves the options to this file.
    EXPECT_TRUE(host.FileExists("ostrimar.cfg"));
}

// In the text ↑ and ↓ move the reading cursor row by row, also when all the
// text fits: a screen reader reads the row the cursor is on.
TEST_F(ControllerTest, ArrowsMoveTheMenuSelectionAndTheReadingCursorInTheText) {
    Press(TermKey::End);
    EXPECT_EQ(Row(engine->Model().Menu().Selected()), "Konec");
    Press(TermKey::PageUp);
    EXPECT_EQ(engine->Model().Menu().Selected(), 0);
    Press(TermKey::Down);
    engine->Model().SetFocus(Pane::Text);
    // Eight lines, each shorter than 20 columns, give exactly eight rows, 0 to 7, in a view three
    // rows high.
    for (int i = 0; i < 8; ++i) engine->Model().Text().AppendLine("radek " + std::to_string(i));
    TextView& view = host.Views().text;
    view.ScrollHome();
    auto arrange = [&] { return view.Arrange(engine->Model().Text(), 20, 3); };
    arrange();
    struct Step {
        TermKey key;
        int top, cursorRow;
    } const steps[] = {{TermKey::Down, 0, 1}, {TermKey::Down, 0, 2},     {TermKey::Down, 1, 3},
                       {TermKey::Up, 1, 2},   {TermKey::PageDown, 3, 3}, {TermKey::End, 5, 7},
                       {TermKey::Down, 5, 7}, {TermKey::Home, 0, 0},     {TermKey::Up, 0, 0}};
    for (const Step& step : steps) {
        Press(step.key);
        const TextView::View v = arrange();
        EXPECT_EQ(v.top, step.top) << static_cast<int>(step.key);
        EXPECT_EQ(v.cursorRow, step.cursorRow) << static_cast<int>(step.key);
    }
    // Keys in the text pane leave the menu selection alone.
    EXPECT_EQ(engine->Model().Menu().Selected(), 1);
}

// The status pane that shows the party follows it: a member who joins is
// there without ";" again.
TEST_F(ControllerTest, TheShownPartyStatusFollowsTheParty) {
    // RefreshPartyStatus returns true only when the shown party changed: false with an empty pane,
    // false with a line but no party, and false again right after a refresh.
    EXPECT_FALSE(RefreshPartyStatus(*engine));  // nothing shown: nothing to follow
    engine->Model().Status().AppendLine("stale");
    EXPECT_FALSE(RefreshPartyStatus(*engine));  // no party yet
    StartNewGame();
    Type(U';');
    ASSERT_EQ(engine->Model().Status().LineCount(), 1);
    // The script adds Vesna outside any key press, as a timed action would.
    engine->Interpreter().LoadScript("Test", "ADDCHAR(vesna);", true);
    engine->Interpreter().Execute(false);
    EXPECT_TRUE(RefreshPartyStatus(*engine));
    ASSERT_EQ(engine->Model().Status().LineCount(), 2);
    // rfind with position 0 is a starts-with test: the second line begins with Vesna.
    EXPECT_EQ(engine->Model().Status().Lines()[1].rfind("Vesna", 0), 0u);
    // The refresh rewrites the pane but does not move the focus.
    EXPECT_EQ(engine->Model().Focus(), Pane::Status);
    EXPECT_FALSE(RefreshPartyStatus(*engine));
}

TEST_F(ControllerTest, F10AsksTheCloseQuestionAndOnlyYesCloses) {
    // One queued No: F10 asks, the host stays open, and the second F10 is answered with the newly
    // queued Yes.
    ui.answers = {false};
    Press(TermKey::F10);
    ASSERT_EQ(ui.questions.size(), 1u);
    EXPECT_EQ(ui.questions[0], Cp("Opravdu chcete ukončit hru?"));
    EXPECT_FALSE(host.Closed());
    ui.answers = {true};
    Press(TermKey::F10);
    EXPECT_TRUE(host.Closed());
}

TEST_F(ControllerTest, KonecAsksTheSameQuestion) {
    // End selects Konec. The first Enter gets No and leaves the system menu open; the second gets
    // Yes and closes, so the question was asked twice.
    ui.answers = {false, true};
    Press(TermKey::End);
    Press(TermKey::Enter);
    EXPECT_FALSE(host.Closed());
    EXPECT_EQ(engine->Menu().MenuName, "systemmenu");
    Press(TermKey::Enter);
    EXPECT_TRUE(host.Closed());
    EXPECT_EQ(ui.questions.size(), 2u);
}

TEST_F(ControllerTest, TheGameMenusRunTheTimerAndTheSystemMenuStopsIt) {
    EXPECT_FALSE(host.TimerEnabled());
    StartNewGame();
    EXPECT_TRUE(host.TimerEnabled());
    EXPECT_EQ(ui.timerStarts, 1);
    // The new text took the focus, so the menu gets it back before the keys.
    engine->Model().SetFocus(Pane::Menu);
    Press(TermKey::Down);
    Press(TermKey::Enter);  // Pokračuj
    EXPECT_EQ(engine->Menu().MenuName, "mainmenu");
    EXPECT_TRUE(host.TimerEnabled());
    engine->Model().SetFocus(Pane::Menu);
    // End selects the last row of the main menu, Menu, which leads back to the system menu and
    // stops the timer.
    Press(TermKey::End);  // Menu
    Press(TermKey::Enter);
    EXPECT_EQ(engine->Menu().MenuName, "systemmenu");
    EXPECT_FALSE(host.TimerEnabled());
}

}  // namespace
}  // namespace ostrimar::tty
