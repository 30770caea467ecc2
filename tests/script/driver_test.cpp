// Running scripts: line selection, statements and commands, the HALT and
// WAIT cuts, the end of a won or lost game, and the bound on nested runs.
#include <gtest/gtest.h>

#include <random>

#include "rules/druzina.h"
#include "script/cykl.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

// This fixture runs scripts through the interpreter with the shared fixture unchanged.
class ScriptRun : public InterpFixture {};

struct SelectionCase {
    const char* script;
    bool switch1;
    Lines written;
};

// At least two characters must follow the closing bracket, otherwise the whole line is written as
// text whatever the switch. A leading ! inverts the line's selection. Everything from & onward is
// dropped, including the blank before it. A line that starts with two blanks is written with one.
TEST_F(ScriptRun, LineIsWrittenOnlyWhenItsBracketedConditionHolds) {
    const SelectionCase cases[] = {
        {"[P01=1] A", true, {"A"}},
        {"[P01=1] A", false, {}},
        // One character after the bracket is not enough: the line is text.
        {"[P01=1]A", true, {"[P01=1]A"}},
        {"[P01=1]A", false, {"[P01=1]A"}},
        {"[P01=1]", false, {"[P01=1]"}},
        {"[[P01=1]] A", true, {"A"}},
        {"!Text", true, {}},
        {"![P01=1] A", false, {"A"}},
        {"![P01=1] A", true, {}},
        {"[P01=1] A & poznámka autora", true, {"A "}},
        {"&[P01=1] nic", true, {}},
        {"  A", true, {" A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        engine_->Model().Text().Clear();
        Sc().Prepinace[1] = c.switch1;
        Run(c.script);
        EXPECT_EQ(Text(), c.written);
    }
}

// An unknown statement is written back as its text, a blank, the keyword, a ;, and the arguments
// as written, so FOO(1,2); becomes FOO;1,2 with a leading blank. An empty keyword adds nothing
// unless there are arguments, and text of blanks alone writes nothing.
TEST_F(ScriptRun, StatementsAreWrittenAsLinesAndUnknownKeywordsComeBackAsText) {
    struct Case {
        const char* script;
        Lines written;
    } const cases[] = {
        {"Bylo ticho; nikdo nepřišel.", {"Bylo ticho;", " nikdo nepřišel."}},
        {"FOO(1,2);", {" FOO;1,2"}},
        {"halt;", {" halt;"}},
        {"Ahoj.;", {"Ahoj."}},
        {"Text. (x);", {"Text. ;x"}},
        {"A(B(C));", {" A;B(C)"}},
        {"   ;", {}},
        {"Vidíš dům. Neznam(C,klic); Jdeš dál.", {"Vidíš dům. Neznam;C,klic", " Jdeš dál."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        engine_->Model().Text().Clear();
        Run(c.script);
        EXPECT_EQ(Text(), c.written);
    }
}

// The command is registered in lowercase but matches Ukaz, and it sees the keyword as written. The
// arguments split at the first three commas only, so the fourth keeps d,e, and blanks stay. Text
// appended by the command lands on the statement's line.
TEST_F(ScriptRun, CommandReceivesItsArgumentsAsWrittenAndAppendsToTheStatementText) {
    std::array<std::string, 4> seen;
    std::string keyword;
    Interp().Commands().Add("ukaz", [&](CommandCall& call) {
        seen = call.args;
        keyword = std::string(call.keyword);
        call.text += " 12";
        return true;
    });
    Run(" Síla: Ukaz(D, b,c,d,e);");
    EXPECT_EQ(Text(), Lines{"Síla: 12"});
    EXPECT_EQ(keyword, "Ukaz");
    EXPECT_EQ(seen, (std::array<std::string, 4>{"D", " b", "c", "d,e"}));

    // A statement with no arguments hands the command four empty strings.
    Run("UKAZ;");
    EXPECT_EQ(seen, (std::array<std::string, 4>{}));
}

// Selecting Pět rules out both ELSE lines, and Po jiném then fails because it follows an
// unselected line. With the counter at 4, Jiné and its LAST line show, while Nikdy and Také do
// not. At the start of a run, LAST holds.
TEST_F(ScriptRun, ElseAndLastFollowTheSelectionOfEarlierLines) {
    const Lines script = {"Úvod.",         "[C01=5] Pět.", "[ELSE] Jiné.", "[LAST] Po jiném.",
                          "[ELSE] Nikdy.", "[LAST] Také."};
    Sc().Citace[1] = 5;
    RunLines(script);
    EXPECT_EQ(Text(), (Lines{"Úvod.", "Pět."}));

    engine_->Model().Text().Clear();
    Sc().Citace[1] = 4;
    RunLines(script);
    EXPECT_EQ(Text(), (Lines{"Úvod.", "Jiné.", "Po jiném."}));

    engine_->Model().Text().Clear();
    RunLines({"[LAST] První řádek."});
    EXPECT_EQ(Text(), Lines{"První řádek."});
}

// Every line's condition is judged before any command runs, so switching P01 on does not select
// the later line.
TEST_F(ScriptRun, ConditionsSeeTheStateFromBeforeTheRun) {
    Interp().Commands().Add("ZAPNI", [&](CommandCall&) {
        Sc().Prepinace[1] = true;
        return true;
    });
    RunLines({"ZAPNI;", "[P01=1] Ano."});
    EXPECT_TRUE(Sc().Prepinace[1]);
    EXPECT_EQ(Text(), Lines{});
}

// HALT writes the text before it, trailing blank included, and drops everything after it. An
// unselected HALT does not cut, a lowercase halt is only an unknown statement, and ASPHALT; cuts
// after ASP.
TEST_F(ScriptRun, HaltEndsTheScriptWhereItStands) {
    struct Case {
        Lines script;
        Lines written;
    } const cases[] = {
        {{"Ano. HALT; Ne.", "Další."}, {"Ano. "}},
        {{"Ano.", "HALT;", "Ne."}, {"Ano."}},
        // An unselected line does not cut.
        {{"Ano.", "[P01=1] HALT;", "Ne."}, {"Ano.", "Ne."}},
        {{"Ano. halt; Ne."}, {"Ano. halt;", " Ne."}},
        // Found anywhere in a selected line, inside a word too.
        {{"Cesta z ASPHALT; vede dál."}, {"Cesta z ASP"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.front());
        engine_->Model().Text().Clear();
        RunLines(c.script);
        EXPECT_EQ(Text(), c.written);
    }
}

// The rest of the line is held in PendingLines while the Wait menu shows. Other runs write in
// between, and SystemActionKeyPressed releases the held lines once.
TEST_F(ScriptRun, WaitHoldsTheRestBackUntilThePlayerGoesOn) {
    Run("První. WAIT; Druhá.");
    EXPECT_EQ(Text(), Lines{"První."});
    EXPECT_TRUE(engine_->Menu().IsMenu("Wait"));
    EXPECT_EQ(ToUtf8(Interp().PendingLines), Lines{"Druhá."});

    // Runs in between leave the held-back lines alone.
    Run("Mezitím.");
    Run("SystemActionKeyPressed;");
    EXPECT_EQ(Text(), (Lines{"První.", "Mezitím.", "Druhá."}));
    EXPECT_TRUE(Interp().PendingLines.empty());

    // Nothing pending: going on writes nothing.
    Run("SystemActionKeyPressed;");
    EXPECT_EQ(Text().size(), 3u);
}

// A WAIT at the end of a line leaves an empty first pending line. Later lines are held already
// selected, so the unselected one is gone and Druhá shows even after P01 is switched off.
TEST_F(ScriptRun, WaitAtTheEndOfALineLeavesAnEmptyFirstPendingLine) {
    Sc().Prepinace[1] = true;
    RunLines({"První. WAIT;", "[P01=1] Druhá.", "[P01=0] Nikdy."});
    EXPECT_EQ(Text(), Lines{"První."});
    EXPECT_EQ(ToUtf8(Interp().PendingLines), (Lines{"", " Druhá."}));

    // The conditions were judged before the wait.
    Sc().Prepinace[1] = false;
    Interp().Resume();
    EXPECT_EQ(Text(), (Lines{"První.", "Druhá."}));
}

// The second WAIT's pending lines replace B.
TEST_F(ScriptRun, ALaterWaitReplacesTheLinesStillPending) {
    Run("A WAIT; B");
    Run("C WAIT; D");
    EXPECT_EQ(ToUtf8(Interp().PendingLines), Lines{"D"});
}

// A clean-pane run whose only line is unselected keeps both the old text and the selection at 3,2.
// Once a line is selected, the pane is cleared and the selection goes back to 0,0.
TEST_F(ScriptRun, CleanPaneAndScrollingHappenOnlyWhenALineWasSelected) {
    engine_->Window().OutputLine(Cp("Staré."), false);
    engine_->Model().Text().SetSelection(3, 2);
    Run("[P01=1] A", true);
    EXPECT_EQ(Text(), Lines{"Staré."});
    EXPECT_EQ(engine_->Model().Text().SelStart(), 3);
    EXPECT_EQ(engine_->Model().Text().SelLength(), 2);

    RunLines({"A", "B"}, true);
    EXPECT_EQ(Text(), (Lines{"A", "B"}));
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);
    EXPECT_EQ(engine_->Model().Text().SelLength(), 0);

    // Without the clean-pane request the old text stays.
    Run("C");
    EXPECT_EQ(Text(), (Lines{"A", "B", "C"}));
}

// The script named Cyklus leaves the selection alone, while the one named Test moves it to 0.
TEST_F(ScriptRun, CycleScriptDoesNotScrollTheTextPane) {
    engine_->Window().OutputLine(Cp("Staré."), false);
    engine_->Model().Text().SetSelection(3, 2);
    Run("Tik.", false, "Cyklus");
    EXPECT_EQ(engine_->Model().Text().SelStart(), 3);
    Run("Tik.", false, "Test");
    EXPECT_EQ(engine_->Model().Text().SelStart(), 0);
}

// The count survives plain text, a RUNACTION statement in any case, and text ending in an empty
// keyword. It drops to 0 for any other keyword, whether it is unknown (Neznam) or a command
// (NOACTION).
TEST_F(ScriptRun, EveryCommandButRunActionEndsASeriesOfRunActions) {
    Interp().Commands().Add("RUNACTION", [](CommandCall&) { return true; });
    auto& count = Sc().Cycle->RunActionCount;
    struct Case {
        const char* script;
        int after;
    } const cases[] = {
        {"Jen text.", 50}, {"runaction(x);", 50}, {"Neznam;", 0}, {"NOACTION;", 0}, {"Text ;", 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        count = 50;
        Run(c.script);
        EXPECT_EQ(count, c.after);
    }
}

// Running an action that kamen lacks loads nothing, so the flag stays set. The next script that is
// loaded resets it.
TEST_F(ScriptRun, NoActionLastsUntilTheNextScriptIsLoaded) {
    Run("NOACTION;");
    EXPECT_TRUE(Interp().NoAction);
    // A missing action property runs nothing and changes nothing.
    LoadScenario("<NewObject><ID>kamen</ID><Type>predmet</Type></NewObject>");
    Interp().NoAction = true;
    Obj("kamen")->RunAction("Use", false);
    EXPECT_TRUE(Interp().NoAction);
    Run("Text.");
    EXPECT_FALSE(Interp().NoAction);
}

// The request ends with the script, whether GOFIGHT comes bare or with an argument and NOACTION
// after it.
TEST_F(ScriptRun, RequestedFightIsNoLongerPendingWhenTheScriptEnds) {
    Run("GOFIGHT;");
    EXPECT_FALSE(Interp().FightPending);
    Run("GoFight(nic); NOACTION;");
    EXPECT_FALSE(Interp().FightPending);
}

// The first run of each action on an object leaves a mark, so Use shows Poprvé and later Znovu.
// Look gets its own mark.
TEST_F(ScriptRun, FirstRunOfAnActionIsTellableFromLaterRuns) {
    LoadScenario(R"(<NewObject><ID>studna</ID><Type>predmet</Type>
<Use>[FIRST] Poprvé.#[NOFIRST] Znovu.</Use><Look>Studna.</Look></NewObject>)");
    ObjPtr well = Obj("studna");
    well->RunAction("Use", false);
    well->RunAction("Look", false);
    well->RunAction("Use", false);
    EXPECT_EQ(Text(), (Lines{"Poprvé.", "Studna.", "Znovu."}));
    // A missing property leaves no mark.
    well->RunAction("Talk", false);
    EXPECT_EQ(well->RunMarks, "<USE><LOOK>");
}

// The end of the game: a scenario whose global actions say so.
constexpr const char* kEndings = R"(
<NewObject><ID>GlobalActions</ID><Type>objekt</Type>
<LoseText>Konec: prohra.</LoseText><WinText>Konec: výhra.</WinText></NewObject>
<NewObject><ID>dum</ID><Type>okno</Type></NewObject>)";

// These tests start with end texts loaded, the game running and the cycle active.
class GameEnd : public ScriptRun {
  protected:
    void SetUp() override {
        LoadScenario(kEndings);
        Sc().GameRunning = true;
        Sc().Cycle->CyklusActive = true;
    }
    // A finished game has stopped running, has no active cycle and has the no-action flag set.
    void ExpectGameOver() {
        EXPECT_FALSE(Sc().GameRunning);
        EXPECT_FALSE(Sc().Cycle->CyklusActive);
        EXPECT_TRUE(Interp().NoAction);
    }
};

// The script goes on past LOSE, so Tma is still written, and the lose text comes last. The text
// pane keeps only the lose text, and the program stays open.
TEST_F(GameEnd, LostGameWritesTheRestOfTheScriptThenTheLoseTextAndShowsTheSystemMenu) {
    engine_->Menu().SetMenuName("MainMenu");
    Run("Padl jsi. LOSE; Tma.");
    EXPECT_EQ(Transcript(), (Lines{"Padl jsi. {0}", " Tma. {0}", "Konec: prohra. {0}"}));
    // The lose text asks for a clean pane.
    EXPECT_EQ(Text(), Lines{"Konec: prohra."});
    ExpectGameOver();
    EXPECT_TRUE(engine_->Menu().IsMenu("SystemMenu"));
    EXPECT_FALSE(host_->Closed());
}

TEST_F(GameEnd, WonGameWritesTheWinText) {
    Run("WIN;");
    EXPECT_EQ(Text(), Lines{"Konec: výhra."});
    ExpectGameOver();
    EXPECT_TRUE(engine_->Menu().IsMenu("SystemMenu"));
}

// Declining the question still ends the game. Only an answer of true closes the program.
TEST_F(GameEnd, EndOfProgramAsksBeforeClosing) {
    host_->QueueAnswer(false);
    Run("SystemActionEndGame;");
    ASSERT_EQ(host_->Questions().size(), 1u);
    EXPECT_EQ(Cp1250ToUtf8(host_->Questions()[0]), "Opravdu chcete ukončit hru?");
    EXPECT_FALSE(host_->Closed());
    ExpectGameOver();

    host_->QueueAnswer(true);
    Run("SystemActionEndGame;");
    EXPECT_TRUE(host_->Closed());
}

// LOSE and WIN do nothing in scripts named Lose and Win.
TEST_F(GameEnd, ScriptsNamedWinOrLoseDoNotEndTheGame) {
    Run("LOSE;", false, "Lose");
    Run("WIN;", false, "Win");
    EXPECT_TRUE(Sc().GameRunning);
    EXPECT_EQ(Text(), Lines{});
}

// Running another object's script after LOSE keeps the game running and writes that script's text.
TEST_F(GameEnd, LoseFollowedByAnotherObjectsScriptDoesNotEndTheGame) {
    LoadScenario(R"(<NewObject><ID>dvere</ID><Type>predmet</Type><Use>Vrzly.</Use></NewObject>)");
    Sc().GameRunning = true;
    Interp().Commands().Add("SPUST", [&](CommandCall& call) {
        Obj(call.args[0])->RunAction("Use", false);
        return true;
    });
    Run("LOSE; SPUST(dvere);");
    EXPECT_TRUE(Sc().GameRunning);
    EXPECT_EQ(Text(), Lines{"Vrzly."});
}

// Without a GlobalActions object, the game ends with nothing written.
TEST_F(GameEnd, WithoutGlobalActionsTheGameEndsSilently) {
    LoadScenario("<NewObject><ID>dum</ID><Type>okno</Type></NewObject>");
    Sc().GameRunning = true;
    Run("LOSE;");
    EXPECT_EQ(Text(), Lines{});
    ExpectGameOver();
}

// The cases show that an end text ends the game once: LOSE inside the lose text adds nothing. A
// lose text with WIN runs the win text, whose LOSE is then ignored. SystemActionEndGame inside it
// closes the program.
TEST_F(GameEnd, EndTextsThatEndTheGameAgainRunOnceEach) {
    struct Case {
        const char* loseText;
        const char* winText;
        const char* script;
        Lines transcript;
        bool closed;
    } const cases[] = {
        {"Prohra. LOSE;", "Výhra.", "LOSE;", {"Prohra. {0}"}, false},
        {"Prohra.", "Výhra. WIN;", "WIN;", {"Výhra. {0}"}, false},
        {"Prohra. WIN;", "Výhra. LOSE;", "LOSE;", {"Prohra. {0}", "Výhra. {0}"}, false},
        {"Prohra. SystemActionEndGame;", "Výhra.", "LOSE;", {"Prohra. {0}"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        std::string scenario = std::string("<NewObject><ID>GlobalActions</ID><Type>objekt</Type>") +
                               "<LoseText>" + c.loseText + "</LoseText><WinText>" + c.winText +
                               "</WinText></NewObject>";
        InterpFixture::LoadScenario(scenario);
        Sc().GameRunning = true;
        // The transcript keeps lines from earlier cases, so the lines counted before this run are
        // cut away before comparing.
        std::size_t before = engine_->Model().Transcript().size();
        Run(c.script);
        Lines transcript = Transcript();
        transcript.erase(transcript.begin(), transcript.begin() + static_cast<long>(before));
        EXPECT_EQ(transcript, c.transcript);
        EXPECT_EQ(host_->Closed(), c.closed);
        EXPECT_FALSE(Sc().GameRunning);
    }
}

// The mirror runs itself until the bound stops it, which writes kMaxRunDepth lines. The depth is
// back at 0 afterwards, and the next run reaches the same count.
TEST_F(ScriptRun, ScriptThatRunsItselfEndlesslyStopsAtTheNestingBound) {
    LoadScenario(R"(<NewObject><ID>zrcadlo</ID><Type>predmet</Type>
<Use>Odraz. ZNOVU;</Use></NewObject>)");
    Interp().Commands().Add("ZNOVU", [&](CommandCall&) {
        Obj("zrcadlo")->RunAction("Use", false);
        return true;
    });
    Obj("zrcadlo")->RunAction("Use", false);
    EXPECT_EQ(Text().size(), static_cast<std::size_t>(kMaxRunDepth));
    EXPECT_EQ(Interp().RunDepth(), 0);

    // The bound holds again for the next run.
    engine_->Model().Text().Clear();
    Obj("zrcadlo")->RunAction("Use", false);
    EXPECT_EQ(Text().size(), static_cast<std::size_t>(kMaxRunDepth));
}

// The outer action starts x, which runs itself a hundred times. Getting 100 lines shows that the
// bound allows that chain plus the outer run.
TEST_F(ScriptRun, ConsecutiveRunActionsFitBelowTheNestingBound) {
    // A hundred nested runs in a row must be possible inside a few outer runs.
    LoadScenario(R"(<NewObject><ID>x</ID><Type>predmet</Type><Use>Krok. DALSI;</Use></NewObject>
<NewObject><ID>vnejsi</ID><Type>predmet</Type><Use>VNITR;</Use></NewObject>)");
    int runs = 0;
    Interp().Commands().Add("DALSI", [&](CommandCall&) {
        if (++runs < 100) Obj("x")->RunAction("Use", false);
        return true;
    });
    Interp().Commands().Add("VNITR", [&](CommandCall&) {
        Obj("x")->RunAction("Use", false);
        return true;
    });
    Obj("vnejsi")->RunAction("Use", false);
    EXPECT_EQ(Text().size(), 100u);
}

}  // namespace
}  // namespace ostrimar::test

namespace ostrimar::test {
namespace {

// The fixed seed makes the 400 random scripts repeatable. Resume releases any WAIT left pending,
// and the depth must fall back to 0 after every round.
TEST_F(ScriptRun, ArbitraryScriptTextIsRunWithoutFailing) {
    // Scenario text is never an error: whatever the bytes, a run ends.
    const std::string alphabet = "[]()!;|,&@.%PCSTABD01259=vmx\"' \r\nWAITHALT;IN(A,k)PST(5)";
    std::mt19937 rng(2024);
    for (int round = 0; round < 400; ++round) {
        std::string script;
        std::size_t length = rng() % 200;
        for (std::size_t i = 0; i < length; ++i) script += alphabet[rng() % alphabet.size()];
        Interp().LoadScript("Test", script, round % 2 == 0);
        Interp().Execute(round % 3 == 0);
        Interp().Resume();
        ASSERT_EQ(Interp().RunDepth(), 0);
    }
}

}  // namespace
}  // namespace ostrimar::test
