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

RunResult PlayWithWarnings(const TempFolder& folder, const std::string& script,
                           bool warnings) {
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
              "warning: unknown ID 'nikdo' (GlobalActions.IntroText)\n"
              "warning: 'PREJDI' is no command, shown as text (GlobalActions.IntroText)\n"
              "warning: unknown ID 'les' (MainMenuJdi.MenuAction)\n");
    // Narrative with a ";" ("Hotovo; konec.") is no mistake.
    EXPECT_EQ(warned.err.find("Hotovo"), std::string::npos);

    // Without the switch the author hears nothing, and the game is the same.
    RunResult quiet = PlayWithWarnings(folder, "choose Nová hra\nchoose Jdi\n", false);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, warned.out);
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
