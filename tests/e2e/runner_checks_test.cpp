// The runner as the authors' test tool: scripts that check what the game
// wrote and shows, find rows by their start, print the game's state and
// repeat a choice, and transcripts kept as golden files.
#include <filesystem>
#include <sstream>

#include "e2e/runner_fixture.h"
#include "support/two_wolves.h"
#include "ui/headless/golden.h"

namespace ostrimar {
namespace {

using test::RunnerTest;
using test::RunResult;

// A yard with two paths whose names begin alike, and a well that sets a
// little of everything a script can set.
const char* const kYard = R"(<ScenarioStart>dvur</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Stojíš na dvoře.</IntroText></NewObject>
<NewObject><ID>dvur</ID><Type>okno</Type><Name>Dvůr</Name><PathsOnStart>les#lesni_cesta</PathsOnStart><ItemsOnStart>studna</ItemsOnStart></NewObject>
<NewObject><ID>les</ID><Type>okno</Type><Name>Les</Name><PathsOnStart>dvur</PathsOnStart><OnEnter>Jsi v lese.</OnEnter></NewObject>
<NewObject><ID>lesni_cesta</ID><Type>okno</Type><Name>Lesní cesta</Name><PathsOnStart>dvur</PathsOnStart><OnEnter>Jsi na lesní cestě.</OnEnter></NewObject>
<NewObject><ID>studna</ID><Type>objekt</Type><Name>Studna</Name>
<Use>Voda zašplouchá. SET(P03,1);SET(C02,+7);SET(S01,'Jan Novák');SET(T04,1);ADDPOINT(voda);ADDPOINT(Studna);</Use></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><AttributesOnStart>MHP20,HPT15</AttributesOnStart></NewObject>
)";

// Loads kYard before every case; a case may still call Scenario again, as the clears case does
// with the two wolves.
class RunnerChecks : public RunnerTest {
  protected:
    void SetUp() override { Scenario(kYard); }

    // Plays like Play, but turns on ShowClears before Run so that every emptying of the text pane
    // shows as a 'clear' line in out.
    RunResult PlayShowingClears(const std::string& script) {
        std::ostringstream out, err;
        std::istringstream in(script);
        HeadlessRunner runner(folder.Path(), 1, out, err);
        runner.ShowClears();
        const int status = runner.Run(in);
        return {status, out.str(), err.str()};
    }
};

// Each script gets 'print focus' appended, so a focus line in out marks a script that ran to its
// end. A failure names the script line of the last move, counting blank and remark lines, or 'the
// start' when none has run; a bare expect is a parse error with status 2, while an empty
// expect-menu is a failed check with status 1.
TEST_F(RunnerChecks, ExpectLooksAtWhatTheLastMoveWroteAndAFailureStopsTheScriptWithStatusOne) {
    const struct {
        const char* script;  // "print focus" follows it
        int status;
        const char* err;
    } cases[] = {
        // Found: nothing printed, the script goes on; print, input and another
        // expect keep looking at the same output.
        {"choose Nová hra\nexpect na dvoře\nprint text\ninput x\nexpect Stojíš\nexpect-menu "
         "Prostředí | Jdi | V dohledu | Inventář | Vybavení | Postava | Výběr postavy | Neznámý "
         "objekt | Menu\n",
         0, ""},
        {"choose Nová hra\n# a remark\nexpect Stojíš v lese\n", 1,
         "failed line 3: expect Stojíš v lese: not in what the game wrote since line 1:\n"
         "  out Stojíš na dvoře. {0}\n"},
        // A move that writes nothing leaves nothing to find.
        {"choose Nová hra\nselect 1\nexpect Stojíš\n", 1,
         "failed line 3: expect Stojíš: the game wrote nothing since line 2\n"},
        {"expect Stojíš\n", 1,
         "failed line 1: expect Stojíš: the game wrote nothing since the start\n"},
        {"expect\n", 2, "error line 1: expect needs the text to look for\n"},
        {"choose Nová hra\nchoose Jdi\nexpect-menu Les\n", 1,
         "failed line 3: expect-menu Les: the menu is\n  menu pathsmenu -1\n  row Les\n"
         "  row Lesní cesta\n"},
        {"expect-menu\n", 1,
         "failed line 1: expect-menu : the menu is\n  menu systemmenu -1\n  row Nová hra\n"
         "  row Načti\n  row Nastavení\n  row Konec\n"},
        {"choose Nová hra\nchoose Jdi\nexpect-menu  les|Lesní cesta \n", 1,
         "failed line 3: expect-menu les|Lesní cesta: the menu is\n  menu pathsmenu -1\n"
         "  row Les\n  row Lesní cesta\n"},
        {"choose Nová hra\nchoose Jdi\nexpect-menu Les|Lesní cesta\n", 0, ""},
        // Saved by an editor that marks UTF-8 and ends lines with CR LF.
        {"\xEF\xBB\xBF"
         "choose Nová hra\r\nexpect Stojíš\r\n",
         0, ""},
    };
    // Expect-menu compares names exactly, case included, after trimming spaces at the ends and
    // around each '|': 'les|Lesní cesta' fails where 'Les|Lesní cesta' passes, and the failure
    // echoes the trimmed list.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult r = Play(std::string(c.script) + "print focus\n");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        // Checks add nothing to the transcript, and a failure ends the script.
        EXPECT_EQ(r.out.find("menu "), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("focus ") != std::string::npos, c.status == 0) << r.out;
    }
}

TEST_F(RunnerChecks, ChooseTakesAnExactRowFirstThenAnyCaseThenTheOnlyRowThatBeginsSo) {
    const struct {
        const char* choice;
        const char* result;  // where it leads, or the error
    } cases[] = {
        {"Les", "location les Les"},
        {"LES", "location les Les"},
        {"lesn", "location lesni_cesta Lesní cesta"},
        {"LESNÍ", "location lesni_cesta Lesní cesta"},
        {"Lesní cesta", "location lesni_cesta Lesní cesta"},
        {"Le", "error line 3: 'Le' begins several menu rows: 'Les', 'Lesní cesta'"},
        {"Pole", "error line 3: no menu row 'Pole'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice);
        const RunResult r = Play(std::string("choose Nová hra\nchoose Jdi\nchoose ") + c.choice +
                                 "\nprint location\n");
        // On success only the last 'location' line counts; on failure the error stream is the
        // result.
        const std::string got = r.status == 0 ? r.out.substr(r.out.rfind("location ")) : r.err;
        EXPECT_EQ(got, std::string(c.result) + "\n");
    }
}

// Before a new game every section is empty and the location is '-'. The well's Use sets one
// register of each kind and two points, which print as lower-case IDs.
TEST_F(RunnerChecks, PrintShowsRegistersPointsLocationAndPartyWithoutTouchingTheWindow) {
    const std::string play =
        "choose Nová hra\nchoose V dohledu\nchoose Studna\nchoose Použij\nwait 3000\n";
    const std::string window = "print text\nprint status\nprint focus\nprint menu\n";
    const RunResult before = Play("print location\nprint registers\nprint points\nprint party\n");
    EXPECT_EQ(before.out, "location -\nswitches\ncounters\nstrings\ntimers\npoints\n");
    const RunResult plain = Play(play + window);
    const RunResult printed =
        Play(play + "print registers\nprint points\nprint location\nprint party\n" + window);
    const std::string state =
        "switches P03\ncounters C02=7\nstrings S01='Jan Novák'\ntimers T04=4\n"
        "points voda studna\nlocation dvur Dvůr\n"
        "party Hrdina 15/20 0/100 úroveň 1 (0), boj: Normální, zbraň: žádná\n";
    const std::size_t at = plain.out.find("text ");
    ASSERT_NE(at, std::string::npos);
    // The printed state must sit just before the first 'text ' line and nowhere else, so printing
    // it leaves the window's text, status, focus and menu output unchanged.
    EXPECT_EQ(printed.out, plain.out.substr(0, at) + state + plain.out.substr(at));
}

// Each Použij adds 7 to C02: three rounds give 21, while 'until šplouch' stops after round 1, as
// 'zašplouchá' contains it, leaving 7. A failed until reports the last round's output with status
// 1. In 'repeat 2 choose Studna' round 1 opens the well and writes nothing, so round 2 finds no
// such row: status 2. A count of 0 or a nested repeat is a usage error.
TEST_F(RunnerChecks, RepeatPlaysACommandNTimesOrUntilTheGameWritesTheText) {
    const std::string use = "choose Nová hra\nchoose V dohledu\n";
    const struct {
        std::string repeat;
        int status;
        std::string counters;  // after it, or the error
    } cases[] = {
        {"choose Studna\n"
         "repeat 3 choose Použij",
         0, "counters C02=21"},
        {"choose Studna\n"
         "repeat 3 choose použij until šplouch",
         0, "counters C02=7"},
        {"choose Studna\n"
         "repeat 2 choose Použij until Vědro",
         1,
         "failed line 4: repeat 2 choose Použij until Vědro: 'Vědro' not written in 2 rounds; "
         "the last one wrote:\n  out Voda zašplouchá. {0}"},
        {"repeat 2 choose Studna", 2,
         "error line 3: repeat, round 2: no menu row 'Studna'; round 1 wrote nothing"},
        {"choose Studna\n"
         "repeat 0 choose Použij",
         2, "error line 4: repeat N COMMAND, or repeat N COMMAND until TEXT"},
        {"choose Studna\n"
         "repeat 2 repeat 2 choose Použij",
         2, "error line 4: repeat N COMMAND, or repeat N COMMAND until TEXT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.repeat);
        const RunResult r = Play(use + c.repeat + "\nprint registers\n");
        EXPECT_EQ(r.status, c.status);
        if (c.status == 0) {
            EXPECT_NE(r.out.find(c.counters + "\n"), std::string::npos) << r.out;
        } else {
            EXPECT_EQ(r.err, c.counters + "\n");
        }
    }
}

TEST_F(RunnerChecks, ShowClearsMarksWhereTheTextPaneIsEmptiedAndNothingElse) {
    // The winning blow's lines are wiped by OnWinFight; without the option the
    // transcript does not show it.
    Scenario(test::kTwoWolvesAtTheGate);
    const std::string fight =
        "choose Nová hra\nchoose V dohledu\nchoose Vlk\nchoose Zaútočit\nchoose Zaútočit\n"
        "choose Vlk\nchoose Zaútočit\nchoose Vlk\nprint text\n";
    const RunResult plain = Play(fight);
    const RunResult marked = PlayShowingClears(fight);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("clear"), std::string::npos);
    EXPECT_NE(marked.out.find(
                  "out Vlk umírá. {0}\nclear\nout Brána je volná. {0}\ntext Brána je volná.\n"),
              std::string::npos)
        << marked.out;
    std::string withoutClears = marked.out;
    // 'clear\n' is 6 bytes; removing every mark must give back the plain transcript, so the option
    // only adds lines.
    for (std::size_t at; (at = withoutClears.find("clear\n")) != std::string::npos;)
        withoutClears.erase(at, 6);
    EXPECT_EQ(withoutClears, plain.out);
}

TEST(GoldenTranscript, ADifferenceIsShownAsAUnifiedDiffWithThreeLinesOfContext) {
    const std::string ten = "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n";
    const struct {
        std::string after;
        std::string diff;
    } cases[] = {
        {ten, ""},
        // Line ends and a byte order mark as an editor may leave them are no difference.
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10", ""},
        {"\xEF\xBB\xBF"
         "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
         ""},
        {"1\n2\n3\n4\n5\nfive\n7\n8\n9\n10\n",
         "@@ -3,7 +3,7 @@\n 3\n 4\n 5\n-6\n+five\n 7\n 8\n 9\n"},
        {"0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n",
         "@@ -1,3 +1,4 @@\n+0\n 1\n 2\n 3\n@@ -7,4 +8,3 @@\n 7\n 8\n 9\n-10\n"},
        // Changes within six lines of each other share a hunk.
        {"1\n2\nthree\n4\n5\n6\n7\n8\nnine\n10\n",
         "@@ -1,10 +1,10 @@\n 1\n 2\n-3\n+three\n 4\n 5\n 6\n 7\n 8\n-9\n+nine\n 10\n"},
        {"", "@@ -1,10 +0,0 @@\n-1\n-2\n-3\n-4\n-5\n-6\n-7\n-8\n-9\n-10\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        const std::string diff = UnifiedDiff(ten, c.after, "walk.expected", "transcript");
        EXPECT_EQ(diff, c.diff.empty() ? "" : "--- walk.expected\n+++ transcript\n" + c.diff);
    }
}

// CheckGolden returns 2 and says how to create a missing file; with the update flag it writes the
// transcript and returns 0. A matching compare returns 0 with nothing on out, a different one
// returns 1 with the diff labelled by the file's path; a one-line hunk drops its counts, '-1 +1'.
TEST(GoldenTranscript, TheFileIsComparedOrRewrittenAndAMissingOneIsSaid) {
    test::TempFolder folder;
    const std::filesystem::path golden = folder.Path() / "walk.expected";
    std::ostringstream out, err;
    EXPECT_EQ(CheckGolden("out A {0}\n", golden, false, out, err), 2);
    EXPECT_EQ(err.str(), "ostrimar-headless: cannot read " + golden.string() +
                             " (--update-golden writes it)\n");
    EXPECT_EQ(CheckGolden("out A {0}\n", golden, true, out, err), 0);
    EXPECT_EQ(folder.ReadBytes("walk.expected"), "out A {0}\n");
    std::ostringstream same, differs, errors;
    EXPECT_EQ(CheckGolden("out A {0}\n", golden, false, same, errors), 0);
    EXPECT_EQ(same.str(), "");
    EXPECT_EQ(CheckGolden("out B {0}\n", golden, false, differs, errors), 1);
    EXPECT_EQ(differs.str(),
              "--- " + golden.string() + "\n+++ transcript\n@@ -1 +1 @@\n-out A {0}\n+out B {0}\n");
    EXPECT_EQ(folder.ReadBytes("walk.expected"), "out A {0}\n") << "compared, not rewritten";
}

}  // namespace
}  // namespace ostrimar
