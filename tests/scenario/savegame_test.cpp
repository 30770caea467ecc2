/*
 * Checks how a running game is written to save files and read back. It covers the comma-quoted
 * list format and a full round trip through a save slot. It also checks the exact lines and bytes
 * of a save, lenient reading of hand-edited saves, and refusal of saves whose scenario path leaves
 * the folder. Further tests cover failed file operations, saves.cfg slot labels, and the clock
 * that drives timers and delayed actions. SaveGameTest loads kGame and marks the game running, and
 * Play then changes every kind of saved state. Results are compared as whole files or through
 * SaveGameLines, so state held in memory can be checked without reading a file.
 */
#include <gtest/gtest.h>

#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/commatext.h"
#include "script/cykl.h"
#include "session/hlavnimenu.h"
#include "session/savegame.h"
#include "support/fixture.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::EngineTest;

TEST(CommaText, QuotesWhatWouldSplitAndReadsItBack) {
    struct Case {
        std::vector<std::string> items;
        std::string text;
    };
    // Each case is checked in both directions, so ToCommaText and FromCommaText must undo each
    // other.
    for (const Case& c : {
             // An empty list is empty text, while one empty item must be quoted so that it reads
             // back as one item.
             Case{{}, ""},
             Case{{""}, "\"\""},
             Case{{"a", "b"}, "a,b"},
             Case{{"stará věc", "b"}, "\"stará věc\",b"},
             Case{{"a,b", "say \"hi\""}, "\"a,b\",\"say \"\"hi\"\"\""},
             Case{{"a", "", "b"}, "a,,b"},
             Case{{"tab\there"}, "\"tab\there\""},
         }) {
        EXPECT_EQ(ToCommaText(c.items), c.text);
        EXPECT_EQ(FromCommaText(c.text), c.items) << c.text;
    }
    // Unquoted blanks split as commas do; a trailing comma adds an empty item.
    EXPECT_EQ(FromCommaText("  a b ,c,"), (std::vector<std::string>{"a", "b", "c", ""}));
    // An unclosed quote runs to the end of the text.
    EXPECT_EQ(FromCommaText("\"open"), (std::vector<std::string>{"open"}));
}

// A small scenario with sin as the start window: two windows, two characters, a weapon, two items
// and a menu item whose ItemsOnStart is a#b.
const char* const kGame = R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><PathsOnStart>dvur</PathsOnStart><ItemsOnStart>lampa</ItemsOnStart></NewObject>
<NewObject><ID>dvur</ID><Type>okno</Type><Name>Dvůr</Name><Shopping>120</Shopping></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><AttributesOnStart>STR12,HPT20,MHP30</AttributesOnStart><ItemsOnStart>chleb</ItemsOnStart><StuffOnStart>mec</StuffOnStart></NewObject>
<NewObject><ID>druh</ID><Type>postava</Type><Name>Druh</Name></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name><Hand>right</Hand></NewObject>
<NewObject><ID>chleb</ID><Type>predmet</Type></NewObject>
<NewObject><ID>lampa</ID><Type>predmet</Type></NewObject>
<NewObject><ID>denik</ID><Type>MenuItem</Type><SubType>menu</SubType><ItemsOnStart>a#b</ItemsOnStart></NewObject>)";

class SaveGameTest : public EngineTest {
  protected:
    // Every SaveGameTest starts with kGame loaded and GameRunning set.
    void SetUp() override {
        EngineTest::SetUp();
        Load(kGame);
        Sc().GameRunning = true;
    }
    std::shared_ptr<TPostava> Hero() { return Reg().NajdiPostavu("hrdina"); }

    // Changes every kind of state a save must carry.
    void Play() {
        Sc().AktOkno = "dvur";
        Sc().PredchOkno = "sin";
        // Indices at both ends of the arrays are set so that a save has to carry their whole
        // length.
        Sc().Prepinace[0] = Sc().Prepinace[99] = true;
        Sc().Citace[5] = 200;
        // The | here is the separator of the saved Stringy row, and the save writes it as /.
        Sc().Stringy[3] = Cp("Jan | Novák");
        Sc().Stringy[19] = "x";
        Sc().Timery[2] = 7;
        Sc().Timery[19] = -4;
        Sc().MainMenuItems = {"MainMenuJdi", "denik"};
        Sc().ProvedeneBody = {"brana", Cp("stará věc")};
        // Each delayed action is an ID, '=', and a number of milliseconds.
        Sc().Cycle->OdlozeneAkce = {"lampa=2500", "chleb=10"};
        Sc().Cycle->MiliSecondsFromStart = 61000;
        Sc().Cycle->CyklusLastRun = 60000;
        Sc().Cycle->CyklusLastSecond = 61000;
        Sc().Cycle->CyklusVterina = 61;
        Sc().Cycle->CyklusActive = true;
        Sc().Cycle->CyklusAktInterval = 500;
        Sc().MaxItems = 12;
        Sc().Party->Money = 321;
        Sc().Party->AddMember("druh");
        // druh joins the party after hrdina and becomes the active character, so AktPostava
        // differs from the first member.
        Sc().Party->SetActiveCharacter("druh");
        auto sin = Reg().NajdiOkno("sin");
        // "stará věc" is no registered object; it is there so the saved list needs quoting.
        sin->Items = {"lampa", Cp("stará věc")};
        sin->Paths.clear();
        Reg().NajdiOkno("dvur")->Shopping = 80;
        // A marked use shows in the save as Pouzite=<LOOK>.
        Reg().Najdi("lampa")->MarkUsed("Look");
        auto hero = Hero();
        hero->SetBaseAttribute("STR", 17);
        hero->SetBaseAttribute("ABL", -3);
        hero->SetBaseAttribute("DMG", 9);
        hero->FightStyle = 2;
        hero->Covering = true;
        hero->FightModifiers = ",DEF-5";
        hero->Spells = {"blesk", "ohen"};
        // The instance is null, matching what a load restores, since influences are saved by name
        // only.
        hero->Influences.push_back({"sila", nullptr, false});
        hero->Inventory = {"chleb", "lampa"};
        hero->BonusPoints = 3;
        hero->Arrows = 14;
        hero->Stones = 2;
        // The save rounds halves to even: 2.5 becomes 2, 3.5 becomes 4 and 12.4 becomes 12.
        hero->WeaponPractice = {2.5, 3.5, 0, 12.4};
        // Items is reached through TMenuPol, so the object has to be cast from the generic
        // pointer.
        std::dynamic_pointer_cast<TMenuPol>(Reg().Najdi("denik"))->Items = {"b", "c"};
    }
};

TEST_F(SaveGameTest, ALoadedGameIsTheGameThatWasSaved) {
    Play();
    ASSERT_TRUE(SaveGame(*engine, "pozice1.sav"));
    std::vector<std::string> saved = SaveGameLines(*engine);

    Restart();  // a new start of the program
    // With SaveMode false, UseSlot loads slot 1, which is the pozice1.sav just written.
    engine->Menu().SaveMode = false;
    UseSlot(*engine, 1);
    EXPECT_TRUE(Sc().GameRunning);
    std::vector<std::string> loaded = SaveGameLines(*engine);
    // Every line but the weapon practice (saved rounded) comes back the same.
    EXPECT_EQ(loaded, saved);
    EXPECT_EQ(Sc().Stringy[3], Cp("Jan / Novák"));
    EXPECT_EQ(Sc().Citace[5], 200);
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "druh");
    ASSERT_TRUE(Hero()->HeldWeapon());
    EXPECT_EQ(Hero()->HeldWeapon()->Id, "mec");
    EXPECT_EQ(Hero()->Influences.size(), 1u);
    EXPECT_EQ(Hero()->Influences[0].instance, nullptr);  // influences come back as names only
    EXPECT_EQ(Hero()->WeaponPractice[0], 2);             // 2.5 was saved as 2
    // The delayed-action clock restarts from the saved MiliSecondsFromStart.
    EXPECT_EQ(Sc().Cycle->DelayedClock, 61000);
    // A load leaves the main menu shown.
    EXPECT_EQ(engine->Menu().MenuName, "mainmenu");
}

TEST_F(SaveGameTest, TheSaveFileHasItsExactForm) {
    Play();
    ASSERT_TRUE(SaveGame(*engine, "autosave.sav"));
    std::string file = folder.ReadBytes("autosave.sav");
    // Lines end in \r\n and are stored as cp1250, so the line is converted and wrapped in breaks
    // on both sides. This matches whole lines only, and never the first line of the file.
    auto has = [&](const std::string& utf8Line) {
        return file.find("\r\n" + Cp(utf8Line) + "\r\n") != std::string::npos;
    };
    // The first line has no break before it, so it is checked as a prefix: rfind from position 0
    // finds only a match at the start.
    EXPECT_EQ(
        file.rfind(
            "ScenarioFileName=ostrimar.vmr\r\nAktOkno=dvur\r\nPredchOkno=sin\r\nPrepinace=1|0|", 0),
        0u);
    // Every value is followed by |, so index 3 comes after three bars and the row ends with one.
    EXPECT_TRUE(has("Stringy=|||Jan / Novák||||||||||||||||x|"));
    EXPECT_TRUE(has("Timery=0|0|7|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|-4|"));
    EXPECT_TRUE(has("MainMenuItems=MainMenuJdi,denik"));
    EXPECT_TRUE(has("ProvedeneBody=brana,\"stará věc\""));
    EXPECT_TRUE(has("OdlozeneAkce=lampa=2500,chleb=10"));
    // The placeholder and the built-in rows are saved ahead of the scenario objects, each with an
    // empty Pouzite.
    EXPECT_TRUE(has("NewObject=SysObjectUnknown\r\nPouzite=\r\nNewObject=SysMenuZpetdohry"));
    EXPECT_TRUE(
        has("NewObject=sin\r\nPouzite=\r\nCesty=\r\nPredmety=lampa,\"stará věc\"\r\nShopping=0"));
    EXPECT_TRUE(has("NewObject=lampa\r\nPouzite=<LOOK>"));
    EXPECT_TRUE(has("Vlastnosti=0|17|5|5|5|1|20|30|0|100|0|0|0|0|0"));
    // The ABL and DMG values set in Play (-3 and 9) are saved in the Utoky and Obrany rows, not in
    // Vlastnosti.
    EXPECT_TRUE(
        has("Utoky=-3|0|0|0|\r\nObrany=0|0|0|9|\r\nAliance=1\r\nOvlivneniBoj=,DEF-5\r\nMagickyVliv="
            "sila"));
    EXPECT_TRUE(
        has("Mrtvy=0\r\nKryjeSe=1\r\nStylBoje=2\r\nKouzla=blesk,ohen\r\nBonusVl=3\r\nSipy="
            "14\r\nKameny=2"));
    EXPECT_TRUE(
        has("Inventar=chleb,lampa\r\nVybaveni=mec\r\nZbran=mec\r\nOvladaniZbrani=2|4|0|12|"));
    EXPECT_TRUE(has("NewObject=druh\r\nPouzite=\r\nVlastnosti=0|5|5|5|5|1|1|100|0|100|0|0|0|0|0"));
    EXPECT_TRUE(has("NewObject=denik\r\nPouzite=\r\nPolozky=b,c"));
    EXPECT_TRUE(has(
        "ClenDruziny=hrdina\r\nClenDruziny=druh\r\nMaxItems=12\r\nPenize=321\r\nAktPostava=druh"));
    EXPECT_TRUE(
        file.size() > 2 &&
        file.substr(file.size() - 60)
                .find("CyklusActive=1\r\nCyklusFCykl=0\r\nMiliSecondsFromStart=61000\r\n") !=
            std::string::npos);
}

TEST_F(SaveGameTest, AFixedGameSavesToTheExpectedFileByteForByte) {
    Play();
    ASSERT_TRUE(SaveGame(*engine, "pozice7.sav"));
    std::ifstream in(std::string(OSTRIMAR_TEST_DATA) + "/fixed_game.sav", std::ios::binary);
    std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An unreadable reference file gives empty text, which this assertion rejects before the
    // comparison.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(folder.ReadBytes("pozice7.sav"), expected);
}

TEST_F(SaveGameTest, HandEditedSavesLoadByTheRules) {
    folder.WriteBytes("pozice2.sav", Cp1250File(R"(scenariofilename=ostrimar.vmr
aktokno=dvur
Citace=300|-1|x|7
Prepinace=1|yes|1
Timery=5|abc
Penize=lots
MaxItems=
CyklusLastRun=9000
CyklusLastSecond=100
MiliSecondsFromStart=5000
NewObject=hrdina
pouzite=<LOOK>
Vlastnosti=1|x|7|7|7|258
Utoky=200|1
Inventar="a b",c
NewObject=neni
Inventar=zz
NewObject=sin
Vlastnosti=99
Polozky=zz
NewObject=denik
Cesty=zz
Polozky=x
ClenDruziny=hrdina
ClenDruziny=neni
AktPostava=hrdina
garbage line without equals
)"));
    // Top-level keys match without case, as scenariofilename and aktokno show. Malformed lines,
    // unknown objects and keys that do not belong to an object's kind are skipped, and the load
    // still succeeds.
    ASSERT_TRUE(LoadGame(*engine, "pozice2.sav"));
    EXPECT_EQ(Sc().AktOkno, "dvur");
    // Counters keep the low 8 bits as an unsigned value: 300 becomes 300 - 256 = 44, -1 becomes
    // 255, and text becomes 0.
    EXPECT_EQ(Sc().Citace[0], 44);
    EXPECT_EQ(Sc().Citace[1], 255);
    EXPECT_EQ(Sc().Citace[2], 0);
    EXPECT_EQ(Sc().Citace[3], 7);
    EXPECT_TRUE(Sc().Prepinace[0]);
    // Only 1 turns a switch on; "yes" reads as off.
    EXPECT_FALSE(Sc().Prepinace[1]);
    EXPECT_EQ(Sc().Timery[0], 5);
    EXPECT_EQ(Sc().Timery[1], 0);
    // A value that is not a number reads as 0.
    EXPECT_EQ(Sc().Party->Money, 0);
    EXPECT_EQ(Sc().MaxItems, 99);
    EXPECT_TRUE(Sc().MainMenuItems.empty());  // missing: the main menu has no entries
    // CyklusLastRun is brought down to MiliSecondsFromStart, so 9000 becomes 5000, while
    // CyklusLastSecond 100 stays as written.
    EXPECT_EQ(Sc().Cycle->CyklusLastRun, 5000);
    EXPECT_EQ(Sc().Cycle->CyklusLastSecond, 100);
    auto hero = Hero();
    EXPECT_EQ(hero->RunMarks, "");  // per-object keys are case-sensitive
    EXPECT_EQ(hero->GetBaseAttribute("EXP"), 1);
    // A field that is not a number, like x, leaves the attribute at its minimum. So does HPT,
    // which this short row does not reach.
    EXPECT_EQ(hero->GetBaseAttribute("STR"), AttributeMinimum("STR"));
    EXPECT_EQ(hero->GetBaseAttribute("LEV"), 2);  // low 8 bits
    EXPECT_EQ(hero->GetBaseAttribute("HPT"), AttributeMinimum("HPT"));
    // Utoky fields are signed 8-bit, so 200 reads as 200 - 256 = -56.
    EXPECT_EQ(hero->GetBaseAttribute("ABL"), -56);
    EXPECT_EQ(hero->Inventory, (std::vector<std::string>{"a b", "c"}));
    EXPECT_EQ(*std::dynamic_pointer_cast<TMenuPol>(Reg().Najdi("denik"))->Items,
              (std::vector<std::string>{"x"}));
    // neni is no character, so its ClenDruziny line adds nobody.
    EXPECT_EQ(Sc().Party->Count(), 1);
    EXPECT_EQ(Sc().ActiveCharacter()->Id, "hrdina");
}

TEST_F(SaveGameTest, ASaveNamingAPathOutsideTheFolderNeverOpensIt) {
    folder.WriteBytes("elsewhere.vmr", "<NewObject><ID>cizi</ID></NewObject>");
    // The names leave the folder, are absolute, name a subfolder, or are the parent itself, and
    // each one is refused.
    for (const char* name : {"../elsewhere.vmr", "/etc/hostname", "sub/elsewhere.vmr", ".."}) {
        folder.WriteBytes("pozice3.sav",
                          std::string("ScenarioFileName=") + name + "\r\nAktOkno=sin\r\n");
        Sc().ScenarioFileName = "ostrimar.vmr";
        // Refused whole: the game in memory is not mixed with the save.
        EXPECT_FALSE(LoadGame(*engine, "pozice3.sav"));
        EXPECT_EQ(Sc().ScenarioFileName, "ostrimar.vmr") << name;
        EXPECT_NE(Reg().IndexOf("hrdina"), -1) << name;  // the game in memory stays loaded
        EXPECT_EQ(Reg().IndexOf("cizi"), -1) << name;
    }
}

TEST_F(SaveGameTest, FailedReadsAndWritesAreToldAndChangeNothing) {
    Play();
    folder.WriteBytes("pozice4.sav", "ScenarioFileName=ostrimar.vmr\r\n");
    // A folder named like the save file makes both writing and reading it fail.
    std::filesystem::create_directory(folder.Path() / "pozice5.sav");
    auto before = SaveGameLines(*engine);
    EXPECT_FALSE(SaveGame(*engine, "pozice5.sav"));  // a folder stands in the way
    EXPECT_FALSE(LoadGame(*engine, "pozice5.sav"));
    EXPECT_EQ(SaveGameLines(*engine), before);
    // Each failure adds one line to the text model, naming the file.
    EXPECT_EQ(engine->Model().Text().Lines(),
              (std::vector<std::string>{Cp("Hru se nepodařilo uložit do souboru pozice5.sav"),
                                        Cp("Hru se nepodařilo načíst ze souboru pozice5.sav")}));
    // No file with .tmp in its name may be left in the folder after the failed save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos);
}

// Many menu adventures have no player characters at all.
class PartylessGameTest : public EngineTest {};

TEST_F(PartylessGameTest, ItsScriptsSaveAndLoadTheGameWhole) {
    Load(R"(<ScenarioStart>mlyn</ScenarioStart>
<NewObject><ID>mlyn</ID><Type>okno</Type><Name>Mlýn</Name></NewObject>
<NewObject><ID>ulozit</ID><Type>menuitem</Type><Name>Uložit</Name><MenuAction>SAVEGAME(0);</MenuAction></NewObject>
<NewObject><ID>nacist</ID><Type>menuitem</Type><Name>Načíst</Name><MenuAction>LOADGAME(0);</MenuAction></NewObject>)");
    Sc().AktOkno = "mlyn";
    Sc().GameRunning = true;
    Sc().Citace[1] = 5;
    Reg().Najdi("ulozit")->DoAction("MenuAction");
    // Slot 0 writes autosave.sav. Every counter is followed by |, so index 1 comes right after
    // "0|".
    ASSERT_NE(folder.ReadBytes("autosave.sav").find("Citace=0|5|"), std::string::npos);
    Sc().Citace[1] = 9;
    Reg().Najdi("nacist")->DoAction("MenuAction");
    EXPECT_EQ(Sc().Citace[1], 5);
    EXPECT_EQ(Sc().Party->Count(), 0);
    // Without a party nothing goes wrong, so no message lines are written.
    EXPECT_TRUE(engine->Model().Text().Lines().empty());
}

// Loading finds only the first object of an ID; a second one must not be
// saved, or its section would be laid over the first one's.
class UnfoundObjectsTest : public EngineTest {};

TEST_F(UnfoundObjectsTest, ObjectsALoadCannotFindAreNotSavedOverTheOnesItFinds) {
    Load(R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><ItemsOnStart>lampa</ItemsOnStart></NewObject>
<NewObject><ID>SIN</ID><Type>okno</Type><ItemsOnStart>stin</ItemsOnStart></NewObject>
<NewObject><ID>lampa</ID><Type>predmet</Type></NewObject>)");
    Sc().AktOkno = "sin";
    Sc().GameRunning = true;
    Reg().NajdiOkno("sin")->Items = {"klic"};
    // A placeholder that was marked stays in the registry; the next failed
    // lookup makes another one.
    Reg().Najdi("nikde")->MarkUsed("Look");
    Reg().Najdi("jinde");
    ASSERT_TRUE(SaveGame(*engine, "pozice1.sav"));
    const std::string saved = folder.ReadBytes("pozice1.sav");
    // SIN matches sin without case, and only the first of the two is saved.
    EXPECT_EQ(saved.find("NewObject=SIN"), std::string::npos);
    ASSERT_TRUE(LoadGame(*engine, "pozice1.sav"));
    EXPECT_EQ(Reg().NajdiOkno("sin")->Items, (std::vector<std::string>{"klic"}));
    EXPECT_EQ(Reg().Najdi("SysObjectUnknown")->RunMarks, "");
    // Saved again, it is the same file.
    ASSERT_TRUE(SaveGame(*engine, "pozice2.sav"));
    // Saving again after the load gives exactly the same bytes.
    EXPECT_EQ(folder.ReadBytes("pozice2.sav"), saved);
}

TEST_F(UnfoundObjectsTest, AHeldWeaponIsOneOfTheUsedItems) {
    Load(R"(<NewObject><ID>sin</ID><Type>okno</Type></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><StuffOnStart>mec</StuffOnStart></NewObject>
<NewObject><ID>druh</ID><Type>postava</Type></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type></NewObject>
<NewObject><ID>sekera</ID><Type>zbran</Type></NewObject>)");
    struct Case {
        const char* lines;
        const char* holds;  // empty: nothing
    };
    for (const Case& c : {
             // A Zbran line gives a held weapon only when that weapon is also among the
             // character's Vybaveni items, as in the third case.
             Case{"NewObject=druh\r\nVybaveni=\r\nZbran=sekera\r\n", ""},
             Case{"NewObject=druh\r\nZbran=neni\r\n", ""},
             Case{"NewObject=druh\r\nVybaveni=sekera\r\nZbran=sekera\r\n", "sekera"},
             // A member joins before its section sets another weapon.
             Case{"ClenDruziny=hrdina\r\nNewObject=hrdina\r\nZbran=sekera\r\n", "mec"},
             // ... or before its section changes what it uses.
             Case{"ClenDruziny=druh\r\nNewObject=druh\r\nVybaveni=sekera\r\n", "sekera"},
         }) {
        folder.WriteBytes("pozice1.sav",
                          std::string("ScenarioFileName=ostrimar.vmr\r\n") + c.lines);
        ASSERT_TRUE(LoadGame(*engine, "pozice1.sav")) << c.lines;
        // The character checked is the one the lines name.
        const std::string who =
            std::string(c.lines).find("hrdina") != std::string::npos ? "hrdina" : "druh";
        ObjPtr held = Reg().NajdiPostavu(who)->HeldWeapon();
        EXPECT_EQ(held ? held->Id : "", c.holds) << c.lines;
    }
}

TEST_F(SaveGameTest, SavingLabelsTheSlotAndPadsSavesCfg) {
    engine->Menu().SaveMode = true;
    // With SaveMode true, UseSlot saves to the slot and labels it in saves.cfg.
    UseSlot(*engine, 3);
    auto lines = SplitLines(folder.ReadBytes("saves.cfg"));
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "Pozice 1");
    EXPECT_EQ(lines[1], "Pozice 2");
    // The label of a saved slot begins with the current window's Name; the other lines are padded
    // with "Pozice" and their number, up to 30.
    EXPECT_EQ(lines[2], Cp("Síň 5.3.2004 9:7"));
    EXPECT_EQ(lines[29], "Pozice 30");
    EXPECT_EQ(Reg().Najdi("SysMenuSlot3")->GetName(), Cp("Síň 5.3.2004 9:7"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "pozice3.sav"));
    // Slot 0 writes the autosave and pads, labelling nothing.
    UseSlot(*engine, 0);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "autosave.sav"));
    EXPECT_EQ(SplitLines(folder.ReadBytes("saves.cfg")), lines);
    // Loading a slot without a file changes nothing but the menu.
    Sc().AktOkno = "dvur";
    engine->Menu().SaveMode = false;
    UseSlot(*engine, 5);
    EXPECT_EQ(Sc().AktOkno, "dvur");
    EXPECT_EQ(engine->Menu().MenuName, "mainmenu");
}

class ClockTest : public EngineTest {};

TEST_F(ClockTest, TimersCountGameSecondsOnlyWhileTheGameMenusAreShown) {
    Load(R"(<NewObject><ID>GlobalActions</ID><Cyklus>Tik.</Cyklus></NewObject>
<CyklusActive>1</CyklusActive>)");
    // Each host tick drives the engine's timer, so AdvanceTime runs the clock.
    host->onTick = [this] { engine->TimerTick(); };
    Sc().Timery[1] = 1;
    Sc().Timery[2] = 0;
    Sc().Timery[3] = -5;
    engine->Menu().ShowMainMenu();
    host->AdvanceTime(10000);
    // Only timers above 0 count the seconds: 1 + 10 = 11, while 0 and -5 stay as they are.
    EXPECT_EQ(Sc().Timery[1], 11);
    EXPECT_EQ(Sc().Timery[2], 0);
    EXPECT_EQ(Sc().Timery[3], -5);
    EXPECT_EQ(Sc().Cycle->CyklusVterina, 10);
    int ticks = 0;
    // The GlobalActions Cyklus script runs once per game second, so 10000 ms gives ten "Tik."
    // lines.
    for (const auto& l : engine->Model().Transcript()) ticks += l == "Tik. {0}";
    EXPECT_EQ(ticks, 10);
    engine->Menu().ShowSystemMenu();
    host->AdvanceTime(5000);
    EXPECT_EQ(Sc().Timery[1], 11);
    engine->Menu().ShowMainMenu();  // the time in the system menu does not count
    host->AdvanceTime(1000);
    EXPECT_EQ(Sc().Timery[1], 12);
}

TEST_F(ClockTest, DelayedActionsRunOnceTheirTimeHasPassed) {
    Load(R"(<NewObject><ID>dvere</ID><Use>Dveře se zavřely.</Use></NewObject>
<NewObject><ID>hned</ID><Use>Hned.</Use></NewObject>)");
    host->onTick = [this] { engine->TimerTick(); };
    engine->Menu().ShowMainMenu();
    Sc().Cycle->AddDelayedAction("dvere", 3000);
    Sc().Cycle->AddDelayedAction("hned", 0);
    host->AdvanceTime(20);
    // A delay of 0 runs on the first tick, within 20 ms.
    EXPECT_EQ(engine->Model().Transcript(), (std::vector<std::string>{Cp("Hned. {0}")}));
    host->AdvanceTime(2940);
    EXPECT_EQ(engine->Model().Transcript().size(), 1u);
    // Total time is 20 + 2940 + 40 = 3000 ms, the delay of dvere, so it runs now and not at 2960.
    host->AdvanceTime(40);
    EXPECT_EQ(engine->Model().Transcript().back(), Cp("Dveře se zavřely. {0}"));
    // An action that has run leaves OdlozeneAkce.
    EXPECT_TRUE(Sc().Cycle->OdlozeneAkce.empty());
}

}  // namespace
}  // namespace ostrimar
