// Playtest warnings: the runner tells the author, on the error stream, each
// lookup of an ID that names nothing and each statement that is no command,
// with the script that ran into it; the game itself plays on unchanged.
#include <sstream>

#include "e2e/runner_fixture.h"

namespace ostrimar::test {
namespace {

constexpr const char* kMistakes = R"(<NewObject><ID>GlobalActions</ID><Type>objekt</Type>
<IntroText>Stojíš u brány. Hotovo; konec.#[INDR(nikdo)] Kdosi tu je.#PREJDI(les);</IntroText></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><PathsOnStart>les</PathsOnStart></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>menuitem</Type><Name>Deník</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)";

RunResult PlayWithWarnings(const TempFolder& folder, const std::string& script, bool warnings) {
    std::ostringstream out, err;
    std::istringstream in(script);
    HeadlessRunner runner(folder.Path(), 1, out, err);
    if (warnings) runner.EnableWarnings();
    int status = runner.Run(in);
    return {status, out.str(), err.str()};
}

class PlaytestWarnings : public RunnerTest {};

TEST_F(PlaytestWarnings, UnknownIdsAndStatementsThatAreNoCommandAreToldWithTheirScript) {
    Scenario(kMistakes);
    RunResult warned = PlayWithWarnings(folder, "choose Nová hra\nchoose Jdi\n", true);
    EXPECT_EQ(warned.status, 0);
    EXPECT_EQ(warned.err,
              "warning: ostrimar.vmr:2:43: unknown ID 'nikdo' (GlobalActions.IntroText)\n"
              "warning: ostrimar.vmr:2:70: 'PREJDI' is no command, shown as text "
              "(GlobalActions.IntroText)\n"
              "warning: unknown ID 'les' (MainMenuJdi.MenuAction)\n");
    // Narrative with a ";" ("Hotovo; konec.") is no mistake.
    EXPECT_EQ(warned.err.find("Hotovo"), std::string::npos);

    // Without the switch the author hears nothing, and the game is the same.
    RunResult quiet = PlayWithWarnings(folder, "choose Nová hra\nchoose Jdi\n", false);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, warned.out);
}

TEST_F(PlaytestWarnings, EachPlaceIsToldOnceHoweverOftenItRuns) {
    // The well is looked into three times; its second line names nobody, and
    // its third a keyword that is no command after a placeholder.
    Scenario(R"(<ScenarioStart>brana</ScenarioStart>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><ItemsOnStart>studna</ItemsOnStart></NewObject>
<NewObject><ID>studna</ID><Type>objekt</Type><Name>Studna</Name><Takeable>0</Takeable>
<Look>Voda.#[INDR(nikdo)] Nic.
#@D.Name; VOLEJ;</Look></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>menuitem</Type><Name>Deník</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)");
    RunResult r = PlayWithWarnings(folder,
                                   "choose Nová hra\nchoose V dohledu\nchoose Studna\n"
                                   "choose Popis\nkey Esc\nchoose Popis\nkey Esc\n"
                                   "choose Popis\n",
                                   true);
    EXPECT_EQ(r.status, 0) << r.err;
    // The placeholder moved the text of the third line: its line is told.
    EXPECT_EQ(r.err,
              "warning: ostrimar.vmr:4:13: unknown ID 'nikdo' (studna.Look)\n"
              "warning: ostrimar.vmr:5:2: 'VOLEJ' is no command, shown as text (studna.Look)\n");
}

TEST_F(PlaytestWarnings, PlaceholdersThatInsertNothingAndKeywordsNotInCapitalsAreTold) {
    Scenario(R"(<NewObject><ID>GlobalActions</ID><Type>objekt</Type>
<IntroText>Vítej, @D.jmeno;!#Ahoj, @Dname;.#Ticho. Wait; Dál.#Konec. Halt;</IntroText></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>menuitem</Type><Name>Deník</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)");
    RunResult r = PlayWithWarnings(folder, "choose Nová hra\n", true);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err,
              "warning: ostrimar.vmr:2:12: placeholder '@D.jmeno;' has no field 'jmeno', inserts "
              "nothing (GlobalActions.IntroText)\n"
              "warning: ostrimar.vmr:2:30: placeholder '@Dname;' has no '.', inserts nothing "
              "(GlobalActions.IntroText)\n"
              "warning: ostrimar.vmr:2:45: 'Wait;' holds nothing back: the engine waits only at "
              "WAIT; (GlobalActions.IntroText)\n"
              "warning: ostrimar.vmr:2:63: 'Halt;' is shown as text: the run ends only at HALT; "
              "(GlobalActions.IntroText)\n");
}

TEST_F(PlaytestWarnings, AScenarioWithoutGlobalActionsIsNoMistake) {
    Scenario(R"(<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>menuitem</Type><Name>Deník</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)");
    EXPECT_EQ(PlayWithWarnings(folder, "choose Nová hra\nwait 3000\n", true).err, "");
}

}  // namespace
}  // namespace ostrimar::test
