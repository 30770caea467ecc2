// The main window: output routines, keys, closing and start-up.
#include "session/mainwindow.h"
#include "rules/money.h"

#include <gtest/gtest.h>

#include "rules/boj.h"
#include "session/hlavnimenu.h"
#include "session/options.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

class Window : public InterpFixture {
  protected:
    // Every test drives the window that belongs to the fixture's engine, so what it writes shows
    // up in the shared text pane and transcript.
    MainWindow& W() { return engine_->Window(); }
};

TEST_F(Window, BlankOutputIsDroppedWithoutATrace) {
    // Earlier output is written and the new-output flag is reset first, so each blank case can
    // show that it leaves the pane, the transcript and the flag exactly as they were.
    W().OutputLine(Cp("Staré."), false);
    Sc().NewOutput = false;
    // Both the empty string and strings of spaces only count as blank, and the clear flag does not
    // change that: a blank line never clears the pane.
    for (const char* blank : {"", " ", "     "}) {
        for (bool clear : {false, true}) {
            SCOPED_TRACE(std::string("'") + blank + "' clear " + (clear ? "1" : "0"));
            EXPECT_FALSE(W().OutputLine(blank, clear));
            EXPECT_EQ(Text(), Lines{"Staré."});
            // The transcript entry ends with the clear flag in braces, here {0} because the line
            // was written without clearing.
            EXPECT_EQ(Transcript(), Lines{"Staré. {0}"});
            EXPECT_FALSE(Sc().NewOutput);
        }
    }
}

TEST_F(Window, OutputKeepsItsBlanksAndMarksTheTranscriptWithTheClearFlag) {
    // Leading and trailing spaces are kept, both in the pane and in the transcript entry "  Dům
    // {0}".
    EXPECT_TRUE(W().OutputLine(Cp("  Dům  "), false));
    EXPECT_TRUE(Sc().NewOutput);
    EXPECT_TRUE(W().OutputLine("Druhy.", false));
    EXPECT_EQ(Text(), (Lines{"  Dům  ", "Druhy."}));
    // Clearing empties the pane before the new line is added, but the transcript keeps every line,
    // each marked with its own flag.
    EXPECT_TRUE(W().OutputLine(Cp("Nemáte dost peněz."), true));
    EXPECT_EQ(Text(), Lines{"Nemáte dost peněz."});
    EXPECT_EQ(Transcript(), (Lines{"  Dům   {0}", "Druhy. {0}", "Nemáte dost peněz. {1}"}));
}

// The wording follows Czech number forms: 1 takes the singular, 2 to 4 one plural, 5 and up
// another. 21 shows that the whole value decides, not the last digit. Zero has its own phrase, and
// negatives print as the bare number.
TEST_F(Window, MoneyIsWrittenInCzech) {
    struct Case {
        std::int32_t amount;
        const char* text;
    } const cases[] = {
        {0, "žádné peníze"}, {1, "1 stříbrný"},     {2, "2 stříbrné"}, {4, "4 stříbrné"},
        {5, "5 stříbrných"}, {21, "21 stříbrných"}, {-3, "-3"},        {-1, "-1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Cp1250ToUtf8(MoneyText(c.amount)), c.text);
    }
}

TEST_F(Window, NewOutputTakesTheFocusAsTheOptionsSay) {
    struct Case {
        const char* autoFocus;
        const char* select;
        Pane focus;
        int selStart, selLength;
    } const cases[] = {
        {"1", "1", Pane::Text, 0, 8},
        {"1", "0", Pane::Text, 0, 0},
        {"0", "1", Pane::Menu, 4, 1},
        {"ano", "1", Pane::Menu, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.autoFocus) + c.select);
        // Each case starts from an empty pane with the menu focused, so the result depends only on
        // the two options.
        engine_->Model().Text().Clear();
        engine_->Model().SetFocus(Pane::Menu);
        engine_->Options().SetOption("AutoFocus", c.autoFocus);
        engine_->Options().SetOption("Select", c.select);
        W().OutputLine("Ahoj", false);
        W().OutputLine(Cp("Dům"), false);
        engine_->Model().Text().SetSelection(4, 1);
        W().FocusNewOutput();
        EXPECT_EQ(engine_->Model().Focus(), c.focus);
        EXPECT_EQ(engine_->Model().Text().SelStart(), c.selStart);
        // 8 is "Ahoj" (4) plus one separator plus "Dům" (3).
        EXPECT_EQ(engine_->Model().Text().SelLength(), c.selLength);
        EXPECT_FALSE(Sc().NewOutput);
    }
}

// In a fight the whole game is played through the menus (tests/e2e); here
// only what is left of a fight's mark once it is over.
TEST_F(Window, OutsideAFightNewTextIsSelectedFromItsStartWhateverTheLastTurnLeft) {
    W().OutputLine("Kolo 1.", false);
    W().OutputLine("Kolo 2.", false);
    // 8 would be where "Kolo 2." starts (7 + 1). The mark is ignored here and reset to 0.
    engine_->Model().SetFightTurnMark(8);
    W().FocusNewOutput();
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);
    // 15 is the two 7-character lines plus one separator.
    EXPECT_EQ(engine_->Model().Text().SelLength(), 15);
    EXPECT_EQ(engine_->Model().FightTurnMark(), 0);
}

// The text up to a question the player answered was read with the question
// (a screen reader reads it with the dialog): what follows is the news.
TEST_F(Window, AfterAnAnsweredQuestionNewTextIsSelectedFromWhereItBegins) {
    W().OutputLine(Cp("Úvod."), false);
    W().OutputLine(Cp("Jak se jmenuješ?"), false);
    // AskText stands for the answered question, so the text written up to this point counts as
    // already read.
    W().AskText();
    W().OutputLine(Cp("Vítej."), false);
    W().FocusNewOutput();
    // 23 is "Úvod." (5), a separator, "Jak se jmenuješ?" (16) and another separator, which is
    // where "Vítej." (6) begins.
    EXPECT_EQ(engine_->Model().Text().SelStart(), 23);
    EXPECT_EQ(engine_->Model().Text().SelLength(), 6);

    // Only once: the next text is selected from the start again.
    W().OutputLine(Cp("Dál."), false);
    W().FocusNewOutput();
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);

    // A pane cleared after the answer starts afresh; so does an answer
    // followed by nothing new.
    W().AskText();
    // Clearing after the answer drops the question's start point, so the selection begins at 0.
    W().OutputLine(Cp("Jiné místo."), true);
    W().FocusNewOutput();
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);
    W().AskText();
    Sc().NewOutput = true;
    // The flag is set by hand with no new line, so the selection again runs from 0 over the whole
    // 11-character "Jiné místo.".
    W().FocusNewOutput();
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);
    EXPECT_EQ(engine_->Model().Text().SelLength(), 11);
}

TEST_F(Window, NoFocusChangeWithoutNewOutputOrWithAnEmptyPane) {
    engine_->Model().SetFocus(Pane::Menu);
    Sc().NewOutput = true;
    // The pane is empty, so the focus stays and the flag is kept set for the next call.
    W().FocusNewOutput();
    EXPECT_EQ(engine_->Model().Focus(), Pane::Menu);
    EXPECT_TRUE(Sc().NewOutput);  // nothing to show: the flag waits

    W().OutputLine("Text.", false);
    // There is text now but no pending flag, so nothing moves.
    Sc().NewOutput = false;
    W().FocusNewOutput();
    EXPECT_EQ(engine_->Model().Focus(), Pane::Menu);
}

TEST_F(Window, ScrollingToTheTopLeavesTheCaretAtTheStart) {
    W().OutputLine("Jedna.", false);
    W().OutputLine("Dva.", false);
    engine_->Model().Text().SetSelection(5, 3);
    // Scrolling to the top collapses the selection (5, 3) into a caret at 0.
    W().ScrollOutputToTop();
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);
    EXPECT_EQ(engine_->Model().Text().SelLength(), 0);
}

// F4 shows the options only from the menu or the text pane, but it always moves the focus to the
// text. Semicolon goes to the status pane and goes back to the menu from there. Esc and the Ctrl
// arrows lead to the menu, and Enter swaps text and menu or goes from status to text.
TEST_F(Window, KeysOfTheThreePanes) {
    struct Case {
        Pane pane;
        Key key;
        Pane focusAfter;
        bool optionsShown;
    } const cases[] = {
        {Pane::Menu, Key::F4, Pane::Text, true},
        {Pane::Text, Key::F4, Pane::Text, true},
        {Pane::Status, Key::F4, Pane::Text, false},
        {Pane::Text, Key::Enter, Pane::Menu, false},
        {Pane::Text, Key::Esc, Pane::Menu, false},
        {Pane::Text, Key::CtrlUp, Pane::Menu, false},
        {Pane::Text, Key::CtrlDown, Pane::Menu, false},
        {Pane::Menu, Key::Semicolon, Pane::Status, false},
        {Pane::Text, Key::Semicolon, Pane::Status, false},
        {Pane::Status, Key::Semicolon, Pane::Menu, false},
        {Pane::Status, Key::Esc, Pane::Menu, false},
        {Pane::Status, Key::Enter, Pane::Text, false},
    };
    for (const auto& c : cases) {
        // The trace folds pane and key into one number so a failing case can be told apart.
        SCOPED_TRACE(static_cast<int>(c.pane) * 10 + static_cast<int>(c.key));
        // Focus and options are reset before each key, so each case is checked from the same
        // start.
        engine_->Model().SetFocus(Pane::Text);
        engine_->Model().HideOptions();
        W().HandleKey(c.pane, c.key);
        EXPECT_EQ(engine_->Model().Focus(), c.focusAfter);
        EXPECT_EQ(engine_->Model().OptionsShown(), c.optionsShown);
    }
}

TEST_F(Window, SemicolonInTheMenuShowsThePartyStatus) {
    W().HandleKey(Pane::Menu, Key::Semicolon);
    EXPECT_EQ(engine_->Model().Focus(), Pane::Status);
    // On a fresh engine the status pane gets the focus even with no lines to show.
    EXPECT_TRUE(engine_->Model().Status().Lines().empty());
}

TEST_F(Window, ClosingAsksFirstAndNoKeepsEverything) {
    Sc().GameRunning = true;
    engine_->Menu().SetMenuName("MainMenu");
    host_->SetTimerEnabled(true);
    // A "no" answer must leave the host open, the timer running, the game flag set and the current
    // menu in place.
    host_->QueueAnswer(false);
    W().RequestClose();
    EXPECT_FALSE(host_->Closed());
    EXPECT_TRUE(host_->TimerEnabled());
    EXPECT_TRUE(Sc().GameRunning);
    EXPECT_TRUE(engine_->Menu().IsMenu("MainMenu"));

    host_->QueueAnswer(true);
    W().RequestClose();
    EXPECT_TRUE(host_->Closed());
    // Two questions show that each close request asks once.
    ASSERT_EQ(host_->Questions().size(), 2u);
    EXPECT_EQ(Cp1250ToUtf8(host_->Questions()[1]), "Opravdu chcete ukončit hru?");

    // The window's close box asks the same question.
    host_->QueueAnswer(false);
    // QueryClose returns false on "no" and asks a third time.
    EXPECT_FALSE(W().QueryClose());
    EXPECT_EQ(host_->Questions().size(), 3u);
}

TEST_F(Window, StartUpShowsTheSystemMenuWithTheClockStopped) {
    EXPECT_TRUE(engine_->Menu().IsMenu("SystemMenu"));
    EXPECT_FALSE(host_->TimerEnabled());
    EXPECT_FALSE(Sc().NewOutput);
    EXPECT_FALSE(Sc().GameRunning);
    // Start-up sets these option defaults.
    EXPECT_EQ(engine_->Options().GetOption("AutoFocus"), "1");
    EXPECT_EQ(engine_->Options().GetOption("Select"), "1");
    EXPECT_EQ(engine_->Options().GetOption("ShortFightOutput"), "0");
}

TEST_F(Window, ScenarioFileIsOstrimarWhenPresentElseHra) {
    EXPECT_EQ(Sc().ScenarioFileName, "hra.vmr");
    WriteFile("hra.vmr", "");
    {
        Engine e(*host_);
        EXPECT_EQ(e.Scenario().ScenarioFileName, "hra.vmr");
    }
    WriteFile("ostrimar.vmr", "");
    Engine e(*host_);
    EXPECT_EQ(e.Scenario().ScenarioFileName, "ostrimar.vmr");
}

TEST(WindowLayout, MenuTakesAThirdOfTheWidthAndTheTextTheRest) {
    struct Case {
        int client, menu, textLeft, textWidth;
    } const cases[] = {
        {1000, 340, 400, 580}, {450, 153, 213, 217}, {25, 8, 68, -63},  // 8.5 rounds to the even 8
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.client);
        // The menu width is 34% of the client width, rounded to even (1000 gives 340). The text
        // starts 60 past the menu and stops 20 short of the right edge (1000 - 400 - 20 = 580). A
        // narrow client gives a negative width, which is left as it is.
        WindowLayout l = MainWindow::LayoutFor(c.client);
        EXPECT_EQ(l.menuWidth, c.menu);
        EXPECT_EQ(l.textLeft, c.textLeft);
        EXPECT_EQ(l.textWidth, c.textWidth);
    }
}

}  // namespace
}  // namespace ostrimar::test
