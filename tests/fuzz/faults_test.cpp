// Faults that fuzzing found: a scenario that starts work without end, a
// registry that grows with every failed lookup, a clock that overflows, and
// saves that are not whole. Each case is the smallest input that showed it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "e2e/runner_fixture.h"
#include "rules/druzina.h"
#include "scenario/cykl_sett.h"
#include "script/cykl.h"
#include "script/vyhodnoceni.h"
#include "session/savegame.h"
#include "support/fixture.h"

namespace ostrimar {
namespace {

using test::EngineTest;

// Counts overlapping matches, because each search resumes one byte after the last hit: "aa" occurs
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// --- Work without end -------------------------------------------------------

class WorkBudgetTest : public test::RunnerTest {};

// The stop notice each work-budget test looks for once per stopped key.
const std::string kStopped = "Skript byl zastaven: příliš mnoho práce najednou.";

// Each intro fans out two ways at every step: two new games, two RUNACTION(ozvena) calls, or two
// DOACTION(GlobalActions,Znovu) calls. The two counts of kStopped show that the notice appears
// once and only as an "out" line. Two Look texts after two Prostředí choices show that play goes
// on whole after the stop.
TEST_F(WorkBudgetTest, RunsThatMultiplyAreStoppedAndTheGameGoesOn) {
    // Each run starts two more: the nesting bound alone allows 2^150 runs.
    for (const char* intro : {"SystemActionNewGame;#SystemActionNewGame;", "RUNACTION(ozvena);",
                              "DOACTION(GlobalActions,Znovu);"}) {
        // The intro is spliced into IntroText; GlobalActions also carries the Znovu action that
        // the DOACTION variant calls.
        Scenario(std::string(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><Look>Je tu ticho.</Look></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>ozvena</ID><Use>SET(C01,+1); RUNACTION(ozvena); SET(C01,+1); RUNACTION(ozvena);</Use></NewObject>
<NewObject><ID>GlobalActions</ID><IntroText>)") +
                 intro + R"(</IntroText>
<Znovu>SET(C02,+1); DOACTION(GlobalActions,Znovu); SET(C02,+1); DOACTION(GlobalActions,Znovu);</Znovu></NewObject>)");
        // Prostředí is chosen twice so that the Look text must come out once per choice after the
        // stopped intro.
        auto r = Play("choose Nová hra\nchoose Prostředí\nchoose Prostředí\n");
        EXPECT_EQ(r.status, 0) << intro << r.err;
        // Said once, and the next choices work in full.
        EXPECT_EQ(Count(r.out, "out " + kStopped), 1u) << intro;
        EXPECT_EQ(Count(r.out, kStopped), 1u) << intro;
        EXPECT_EQ(Count(r.out, "out Je tu ticho."), 2u) << intro;
    }
}

// The intro restarts the game from its own end, so the budget must end the chain after between 5
// and 10 intros, with one notice and the later Look still shown once.
TEST_F(WorkBudgetTest, NewGamesStartedOverAndOverStopAfterAFew) {
    // Every new game reads the whole scenario again: a large one would hold the
    // player for seconds if hundreds of them fitted into one key.
    Scenario(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><Look>Je tu ticho.</Look></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>GlobalActions</ID><IntroText>Znovu od začátku.#SystemActionNewGame;</IntroText></NewObject>)");
    auto r = Play("choose Nová hra\nchoose Prostředí\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::size_t games = Count(r.out, "out Znovu od začátku.");
    EXPECT_GE(games, 5u);
    EXPECT_LE(games, 10u);
    EXPECT_EQ(Count(r.out, kStopped), 1u);
    EXPECT_EQ(Count(r.out, "out Je tu ticho."), 1u);
}

// C01 goes from 0 to 140, one step per run, so 141 runs of dolu nest under the single Look. "Dno."
// printed once shows the bottom was reached without the notice.
TEST_F(WorkBudgetTest, TheBudgetIsFarAboveADeepChainOfRuns) {
    // 140 runs nested in one key, each after a statement of its own: not stopped.
    Scenario(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><Look>RUNACTION(dolu);</Look></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>dolu</ID><Use>[C01<140] SET(C01,+1); RUNACTION(dolu);#[C01=140] Dno.</Use></NewObject>)");
    auto r = Play("choose Nová hra\nchoose Prostředí\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.out, kStopped), 0u);
    EXPECT_EQ(Count(r.out, "out Dno."), 1u) << r.out;
}

// --- Placeholders -----------------------------------------------------------

class PlaceholderTest : public EngineTest {
  protected:
    // One location is loaded so the registry holds a scenario object before any lookup fails.
    void SetUp() override {
        EngineTest::SetUp();
        Load("<NewObject><ID>sin</ID><Type>okno</Type></NewObject>");
    }
};

// A failed Najdi hands back the SysObjectUnknown placeholder named "Neznámý objekt". A thousand
// more unknown IDs must return the same pointer and grow the registry by at most one entry.
TEST_F(PlaceholderTest, FailedLookupsShareAnUntouchedPlaceholder) {
    const int before = Reg().Count();
    ObjPtr first = Reg().Najdi("nikdo");
    EXPECT_EQ(first->Id, "SysObjectUnknown");
    EXPECT_EQ(first->GetName(), Cp("Neznámý objekt"));
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(Reg().Najdi("nikdo" + std::to_string(i)), first);
    EXPECT_LE(Reg().Count(), before + 1);
}

// The three changes are a rename, a run mark and new properties. After each, the next failed
// lookup must hand out a new untouched placeholder. The name and marks are copied before that
// lookup, so the later checks show it left the changed object as it was.
TEST_F(PlaceholderTest, WhatAScriptDoesToItsPlaceholderStaysWithIt) {
    // Each kind of change a script can make; the next lookup gets a fresh one.
    using Change = void (*)(TObjekt&);
    // The unary + turns each captureless lambda into a plain function pointer, so all three share
    // the type Change in one initializer list.
    for (Change change :
         {+[](TObjekt& o) { o.SetName("Jiný"); }, +[](TObjekt& o) { o.MarkUsed("Use"); },
          +[](TObjekt& o) { o.SetProperties({"<Look>Vidíš to.</Look>"}); }}) {
        ObjPtr got = Reg().Najdi("nikdo");
        change(*got);
        const std::string name = got->GetName();
        const std::string marks = got->RunMarks;
        ObjPtr next = Reg().Najdi("nikdo");
        EXPECT_NE(next, got);
        EXPECT_EQ(next->Id, "SysObjectUnknown");
        EXPECT_EQ(next->GetName(), Cp("Neznámý objekt"));
        EXPECT_EQ(got->GetName(), name);
        EXPECT_EQ(got->RunMarks, marks);
    }
}

// Once the scenario defines SysItemUnknown, every unknown ID, even one starting with
// "SysObjectUnknown" or an empty one, resolves to it, and no entry is added.
TEST_F(PlaceholderTest, AScenariosOwnUnknownItemAnswersEveryUnknownId) {
    Load("<NewObject><ID>SysItemUnknown</ID><Name>Cosi</Name></NewObject>");
    const int before = Reg().Count();
    for (const char* id : {"nikdo", "SysObjectUnknown2", ""})
        EXPECT_EQ(Reg().Najdi(id)->Id, "SysItemUnknown") << id;
    EXPECT_EQ(Reg().Count(), before);
}

class PlaceholderGrowthTest : public test::RunnerTest {};

// With a 20 ms interval, 120000 ms of waiting runs the cycle script about 6000 times, each with an
// INDR of a missing ID. The save may still name SysObjectUnknown at most twice.
TEST_F(PlaceholderGrowthTest, ACycleScriptWithATypoKeepsTheSaveSmall) {
    // 50 failed lookups a second for two minutes of play.
    Scenario(
        R"(<ScenarioStart>sin</ScenarioStart><CyklusInterval>20</CyklusInterval><CyklusActive>1</CyklusActive>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>GlobalActions</ID><Cyklus>[INDR(nikdo)] Nikdo tu není.</Cyklus></NewObject>)");
    // Menu, Ulož and the first empty slot write pozice1.sav into the test folder, which is read
    // back below.
    auto r =
        Play("choose Nová hra\nwait 120000\nchoose Menu\nchoose Ulož\nchoose Prázdná pozice 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string save = folder.ReadBytes("pozice1.sav");
    ASSERT_FALSE(save.empty());
    EXPECT_LE(Count(save, "NewObject=SysObjectUnknown"), 2u);
}

class DelayedActionGrowthTest : public test::RunnerTest {};

// Each run of mnozeni schedules two more, at 10 and 30 ms. The pending list in the save must hold
// more than 100 entries but no more than 1000 after 3000 ms, and Prostředí must still answer.
TEST_F(DelayedActionGrowthTest, ADelayedActionThatSchedulesItselfTwiceStaysBounded) {
    // Each run schedules two more: the list would double at every tick.
    Scenario(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><Look>Je tu ticho.</Look></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>mnozeni</ID><Use>RUNDELAYEDACTION(mnozeni,10);RUNDELAYEDACTION(mnozeni,30);</Use></NewObject>
<NewObject><ID>GlobalActions</ID><IntroText>RUNDELAYEDACTION(mnozeni,10);</IntroText></NewObject>)");
    auto r = Play(
        "choose Nová hra\nwait 3000\nchoose Prostředí\nchoose Menu\nchoose Ulož\nchoose Prázdná "
        "pozice 1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Count(r.out, "out Je tu ticho."), 1u);
    const std::string save = folder.ReadBytes("pozice1.sav");
    const std::size_t line = save.find("OdlozeneAkce=");
    ASSERT_NE(line, std::string::npos);
    // The span runs from "OdlozeneAkce=" to the end of its line, so entries on other lines are not
    // counted; with no newline after it, find gives npos and substr takes the rest.
    const std::string waiting = save.substr(line, save.find('\n', line) - line);
    EXPECT_GT(Count(waiting, "mnozeni="), 100u);
    EXPECT_LE(Count(waiting, "mnozeni="), 1000u);
}

// --- The clock --------------------------------------------------------------

class ClockOverflowTest : public EngineTest {
  protected:
    // Every cycle run prints "Tik.", and onTick forwards the host's timer to the engine, so
    // AdvanceTime is what drives the cycles.
    void SetUp() override {
        EngineTest::SetUp();
        Load(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>zvonek</ID><Use>Zvoní.</Use></NewObject>
<NewObject><ID>GlobalActions</ID><Cyklus>Tik.</Cyklus></NewObject>)");
        host->onTick = [this] { engine->TimerTick(); };
    }
    // Plays the save's game for `ms` of game time.
    void LoadAndPlay(const std::string& saveLines, std::int64_t ms) {
        // A save needs a scenario file name and a party member; the test's own lines follow these
        // two.
        folder.WriteBytes("pozice1.sav",
                          "ScenarioFileName=ostrimar.vmr\r\nClenDruziny=hrdina\r\n" + saveLines);
        ASSERT_TRUE(LoadGame(*engine, "pozice1.sav"));
        // The timer is started only after the load, so the clock values from the save are in place
        // before any tick.
        Sc().Cycle->StartTimer(*host);
        host->AdvanceTime(ms);
    }
    // Counts "Tik." over the whole transcript, one per cycle run.
    std::size_t Ticks() {
        std::size_t n = 0;
        for (const std::string& line : engine->Model().Transcript()) n += Count(line, "Tik.");
        return n;
    }
};

// The clock starts at INT32_MAX, so 1000 ms later it reads INT32_MIN + 999. The second counter
// also starts at INT32_MAX and wraps to INT32_MIN after one second. Of the two delayed actions,
// the one with 1500 ms left keeps 500, and the INT32_MIN entry is gone from the list.
TEST_F(ClockOverflowTest, TheClockWrapsAndItsSpansStayRight) {
    LoadAndPlay(
        "MiliSecondsFromStart=2147483647\r\nCyklusLastRun=2147483000\r\nCyklusLastSecond="
        "2147483000\r\n"
        "CyklusVterina=2147483647\r\nCyklusActive=1\r\nOdlozeneAkce=\"zvonek=1500\",\"zvonek=-"
        "2147483648\"\r\n",
        1000);
    const TCyklSett& cy = *Sc().Cycle;
    EXPECT_EQ(cy.MiliSecondsFromStart, INT32_MIN + 999);
    EXPECT_EQ(cy.CyklusVterina, INT32_MIN);  // one second passed, wrapped
    EXPECT_EQ(Ticks(), 1u);  // 647 ms were due at the load, then once more after 1000
    ASSERT_EQ(cy.OdlozeneAkce.size(), 1u);
    EXPECT_EQ(cy.OdlozeneAkce[0], "zvonek=500");
}

// With the clock at 0 and both marks at INT32_MIN, the span between them does not fit in 32 bits.
// 2000 ms must then give exactly two ticks and a clock of 2000, not a burst.
TEST_F(ClockOverflowTest, MarksASaveHoldsOutOfReachGoBackToTheClock) {
    LoadAndPlay(
        "MiliSecondsFromStart=0\r\nCyklusLastRun=-2147483648\r\nCyklusLastSecond=-2147483648\r\n"
        "CyklusActive=1\r\n",
        2000);
    EXPECT_EQ(Ticks(), 2u);
    EXPECT_EQ(Sc().Cycle->MiliSecondsFromStart, 2000);
}

// Index 3 is set to 1 by hand and gains 3 over 3000 ms, one per second. Indices 0 and 1 from the
// save, and index 4 set by the script, must stay at INT32_MAX rather than wrap. Index 2 at
// INT32_MIN must not move.
TEST_F(ClockOverflowTest, TimersStopAtTheLargestValue) {
    LoadAndPlay("Timery=2147483647|2147483646|-2147483648|\r\n", 0);
    Sc().Timery[3] = 1;
    engine->Interpreter().LoadScript("Test", "SET(T04,2147483647);", true);
    engine->Interpreter().Execute(false);
    host->AdvanceTime(3000);
    EXPECT_EQ(Sc().Timery[0], INT32_MAX);
    EXPECT_EQ(Sc().Timery[1], INT32_MAX);
    EXPECT_EQ(Sc().Timery[2], INT32_MIN);  // not running
    EXPECT_EQ(Sc().Timery[4], INT32_MAX);
    EXPECT_EQ(Sc().Timery[3], 4);
}

// --- Saves that are not whole -----------------------------------------------

class BrokenSaveTest : public EngineTest {
  protected:
    // A running game at sin with hrdina and 40 coins, so a refused load can be shown to leave this
    // state untouched.
    void SetUp() override {
        EngineTest::SetUp();
        Load(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><ItemsOnStart>lampa</ItemsOnStart></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>lampa</ID><Type>predmet</Type></NewObject>)");
        Sc().AktOkno = "sin";
        Sc().Party->AddMember("hrdina");
        Sc().Party->Money = 40;
        Sc().GameRunning = true;
    }
};

// The directory slozka.vmr and the parent path ../jina.vmr must be reported as not found, just
// like a missing file.
TEST_F(BrokenSaveTest, ASaveThatIsNotWholeIsRefusedAndTheGameStays) {
    std::filesystem::create_directory(folder.Path() / "slozka.vmr");
    folder.WriteBytes("jina.vmr", "<NewObject><ID>cizi</ID></NewObject>");
    // Its lines are 27, 14, 20 and 10 bytes long. substr(0, 35) therefore ends right after
    // "AktOkno=", substr(0, size - 3) ends after "Penize=" before its digit, and substr(0, 41)
    // ends exactly after the second line.
    const std::string whole =
        "ScenarioFileName=jina.vmr\r\nAktOkno=cizi\r\nClenDruziny=hrdina\r\nPenize=7\r\n";
    struct Case {
        const char* why;
        std::string save;
        const char* told;
    };
    for (const Case& c : {
             Case{"empty", "", "chybí v něm jméno souboru scénáře"},
             Case{"no scenario", "AktOkno=sin\r\nClenDruziny=hrdina\r\n",
                  "chybí v něm jméno souboru scénáře"},
             // Cut off in the middle of a line: the writer ends every line.
             Case{"cut short", whole.substr(0, 35), "soubor je neúplný"},
             Case{"cut in a value", whole.substr(0, whole.size() - 3), "soubor je neúplný"},
             Case{"missing file", "ScenarioFileName=neni.vmr\r\nClenDruziny=hrdina\r\n",
                  "soubor scénáře neni.vmr nebyl nalezen"},
             Case{"a folder", "ScenarioFileName=slozka.vmr\r\nClenDruziny=hrdina\r\n",
                  "soubor scénáře slozka.vmr nebyl nalezen"},
             Case{"outside", "ScenarioFileName=../jina.vmr\r\nClenDruziny=hrdina\r\n",
                  "soubor scénáře ../jina.vmr nebyl nalezen"},
         }) {
        // The save lines are taken before each load, so any partial change made by a refused load
        // shows as a difference.
        folder.WriteBytes("pozice1.sav", c.save);
        const auto before = SaveGameLines(*engine);
        EXPECT_FALSE(LoadGame(*engine, "pozice1.sav")) << c.why;
        EXPECT_EQ(SaveGameLines(*engine), before) << c.why;
        EXPECT_EQ(Cp1250ToUtf8(engine->Model().Text().Lines().back()),
                  std::string("Hru se nepodařilo načíst ze souboru pozice1.sav: ") + c.told + ".")
            << c.why;
    }
    // The same save whole loads, and so do whole ones with keys missing, a
    // last line ended the Unix or the old Mac way, and no party at all.
    for (const std::string& save : std::vector<std::string>{
             whole, whole.substr(0, 41), "ScenarioFileName=jina.vmr\nPenize=7\n",
             "ScenarioFileName=jina.vmr\r\nPenize=7\r"}) {
        // The saves are the whole one, the first two lines only, LF line ends, and a last line
        // ended by a lone CR; the last two name no party.
        folder.WriteBytes("pozice1.sav", save);
        ASSERT_TRUE(LoadGame(*engine, "pozice1.sav")) << save;
        EXPECT_EQ(Sc().ScenarioFileName, "jina.vmr");
    }
    // The money comes from the last save loaded, whose Penize is 7.
    EXPECT_EQ(Sc().Party->Money, 7);
}

}  // namespace
}  // namespace ostrimar
