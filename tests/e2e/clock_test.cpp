/*
 * End-to-end tests of the game clock and of saves, played on a small scenario with a bell and a
 * clock. A second Play on the same folder acts as a fresh start of the program that reads the
 * files the first run wrote.
 */
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

class ClockAndSavesTest : public test::RunnerTest {};

// Zvonek schedules the door's action 3000 ms ahead. Hodiny sets T01 to 1. The room's Look picks a
// line by T01's condition, so looking at the room shows the timer's state.
const char* const kBellGame = R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><ItemsOnStart>zvonek#hodiny</ItemsOnStart>
<Look>[T01=1] Hodiny stojí.#[T01v10] Hodiny tikají.#[T01=0] Hodiny nejdou.</Look></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>zvonek</ID><Type>predmet</Type><Name>Zvonek</Name><Use>RunDelayedAction(dvere,3000); Zazvonil jsi.</Use></NewObject>
<NewObject><ID>hodiny</ID><Type>predmet</Type><Name>Hodiny</Name><Use>Set(T01,1); Natáhl jsi hodiny.</Use></NewObject>
<NewObject><ID>dvere</ID><Name>Dveře</Name><Use>Dveře se otevřely.</Use></NewObject>)";

// "V dohledu", the object, "Použij".
std::string UseObject(const std::string& name) {
    return "choose V dohledu\nchoose " + name + "\nchoose Použij\n";
}

// The line may appear anywhere in the output, so these checks ignore order.
bool Has(const std::string& out, const std::string& line) { return out.find(line) != std::string::npos; }

// Saving after 2000 ms and then waiting 500 more makes 2500, which is under 3000, so the door must
// not open yet.
TEST_F(ClockAndSavesTest, ADelayedActionRunsAfterItsTimeAndSurvivesASave) {
    Scenario(kBellGame);
    auto r = Play("choose Nová hra\n" + UseObject("Zvonek") +
                  "wait 2000\nprint status\nfocus menu\nkey Esc\nkey Esc\nchoose Menu\nchoose Ulož\n"
                  "choose Prázdná pozice 1\nwait 500\nprint status\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Zazvonil jsi."));
    EXPECT_FALSE(Has(r.out, "Dveře se otevřely.")) << r.out;

    // A new start of the program: load the slot; about a second is left.
    auto later = Play("choose Načti\nprint menu\nkey Enter\nwait 900\nprint focus\nwait 200\n");
    EXPECT_EQ(later.status, 0) << later.err;
    std::size_t loaded = later.out.find("row Síň 5.3.2004 9:7");
    ASSERT_NE(loaded, std::string::npos) << later.out;
    // The output of "print focus", taken at 900 ms after loading, must come before the door line
    // that the next 200 ms bring.
    std::size_t before = later.out.find("focus ");
    std::size_t opened = later.out.find("out Dveře se otevřely. {0}");
    ASSERT_NE(opened, std::string::npos) << later.out;
    EXPECT_LT(before, opened);  // not before its time
}

// After a new game is started from the system menu, 5000 ms, well past the 3000 ms delay, still
// never opens the door.
TEST_F(ClockAndSavesTest, ANewGameDropsTheDelayedActionsOfTheOld) {
    Scenario(kBellGame);
    auto r = Play("choose Nová hra\n" + UseObject("Zvonek") + "focus menu\nkey Esc\nkey Esc\nchoose Menu\n"
                  "choose Nová hra\nwait 5000\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "Zazvonil jsi."));
    EXPECT_FALSE(Has(r.out, "Dveře se otevřely."));
}

TEST_F(ClockAndSavesTest, TimersCountInTheGameAndStandStillInTheSystemMenu) {
    Scenario(kBellGame);
    // 20000 ms spent in the system menu leaves the clock standing. After 10500 ms in the game, the
    // second look prints the ticking line.
    auto r = Play("choose Nová hra\n" + UseObject("Hodiny") +
                  "focus menu\nkey Esc\nkey Esc\nchoose Menu\nwait 20000\nchoose Zpět do hry\nchoose Prostředí\n"
                  "wait 10500\nfocus menu\nchoose Prostředí\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::size_t stands = r.out.find("out Hodiny stojí. {0}");
    std::size_t ticks = r.out.find("out Hodiny tikají. {0}");
    ASSERT_NE(stands, std::string::npos) << r.out;
    ASSERT_NE(ticks, std::string::npos) << r.out;
    EXPECT_LT(stands, ticks);
}

TEST_F(ClockAndSavesTest, TheFirstSaveIntoSlotThreeWritesThirtyLabels) {
    Scenario(kBellGame);
    // Empty files in slots 1 and 2 mark them as used, so "Prázdná pozice 3" is the first free
    // slot.
    folder.WriteBytes("pozice1.sav", "");
    folder.WriteBytes("pozice2.sav", "");
    auto r = Play("choose Nová hra\nchoose Menu\nchoose Ulož\nprint menu\nchoose Prázdná pozice 3\n");
    EXPECT_EQ(r.status, 0) << r.err;
    std::string cfg = folder.ReadBytes("saves.cfg");
    // saves.cfg is stored in cp1250 with CRLF lines: slot 3 takes the room-and-stamp label, and
    // every other slot up to 30 takes "Pozice n".
    std::string expected = "Pozice 1\r\nPozice 2\r\n" + Cp("Síň 5.3.2004 9:7") + "\r\n";
    for (int i = 4; i <= 30; ++i) expected += "Pozice " + std::to_string(i) + "\r\n";
    EXPECT_EQ(cfg, expected);
}

}  // namespace
}  // namespace ostrimar
