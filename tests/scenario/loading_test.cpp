/*
 * Checks how a scenario file becomes game state: an optional root and declaration, how lines are
 * joined and # breaks them, settings with their own parsing rules, the default start location and
 * character, numbering of objects without an ID, which class each Type produces, missing and empty
 * files, line scrambling, and UTF-8 input. Most tests call the fixture's Load and inspect the
 * result through Sc() and Reg(). Tests that need exact bytes write the file themselves and call
 * LoadScenario. RegistersTest then queries containers, paths and register clearing on one fixed
 * scenario.
 */
#include <gtest/gtest.h>

#include "rules/druzina.h"
#include "rules/postava.h"
#include "script/cykl.h"
#include "support/fixture.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::EngineTest;

// Shared body with no root or declaration: a scenario name, a start location, and that location
// with a name and two items, so Summary yields one line to compare.
const char* const kBody =
    "<ScenarioName>Zkouška</ScenarioName>\n"
    "<ScenarioStart>brana</ScenarioStart>\n"
    "<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name>#"
    "<ItemsOnStart>klic#mec</ItemsOnStart></NewObject>\n";

class LoadingTest : public EngineTest {
  protected:
    // What a test compares between two ways of writing the same scenario.
    std::string Summary() {
        // A failed load may leave brana missing, so then only the scenario name and current
        // location are printed. Items each end with a comma, e.g. klic,mec,.
        auto brana = Reg().NajdiOkno("brana");
        std::string s = Sc().ScenarioName + "|" + Sc().AktOkno + "|";
        if (brana) {
            s += brana->GetName() + "|";
            for (const auto& i : brana->Items) s += i + ",";
        }
        return s;
    }
};

// Four wrappings of kBody must summarise exactly like the bare body: root only, full declaration
// plus root, both in upper case, and a declaration without a root.
TEST_F(LoadingTest, RootAndDeclarationAreOptional) {
    Load(kBody);
    std::string plain = Summary();
    EXPECT_EQ(plain, Cp("Zkouška|brana|Brána|klic,mec,"));
    for (std::string wrapped :
         {std::string("<vemra>\n") + kBody + "</vemra>",
          std::string("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<vemra>\n") + kBody +
              "</vemra>",
          std::string("<?XML VERSION=\"1.0\"?>\n<VEMRA>\n") + kBody + "</VEMRA>",
          std::string("<?xml?>\n") + kBody}) {
        // Restart between variants so nothing from the previous load leaks into the comparison.
        Restart();
        Load(wrapped);
        EXPECT_EQ(Summary(), plain) << wrapped;
    }
}

// An opening root line carrying an attribute is not taken as the root, and the whole file then
// yields no objects.
TEST_F(LoadingTest, ARootLineWithMoreThanTheRootLoadsNothing) {
    Load(std::string("<vemra version=\"2\">\n") + kBody + "</vemra>");
    EXPECT_EQ(Sc().LastLoad.objects, 0);
    EXPECT_EQ(Reg().NajdiOkno("brana"), nullptr);
}

// The closing root tag shares a line with the last object, and that whole line is dropped with the
// root, so only a is loaded.
TEST_F(LoadingTest, TheRootTakesTheLastLineWithIt) {
    Load("<vemra>\n<NewObject><ID>a</ID></NewObject>\n<NewObject><ID>b</ID></NewObject></vemra>");
    EXPECT_EQ(Sc().LastLoad.objects, 1);
    EXPECT_NE(Reg().IndexOf("a"), -1);
    EXPECT_EQ(Reg().IndexOf("b"), -1);
}

// Physical line breaks are removed with no space added, so Kni and ha join into Kniha. The space
// in the Look comes from the text itself, and a # inside a value becomes CR LF.
TEST_F(LoadingTest, LinesJoinWithoutSpaceAndHashBreaksLines) {
    Load(
        "<NewObject><ID>kniha</ID><Look>Stará\n kniha.#Druhý řádek.</Look>\n"
        "<Name>Kni\nha</Name></NewObject>");
    auto kniha = Reg().Najdi("kniha");
    EXPECT_EQ(kniha->GetProperty("Look"), Cp("Stará kniha.\r\nDruhý řádek."));
    EXPECT_EQ(kniha->GetName(), "Kniha");
}

TEST_F(LoadingTest, SettingsFollowTheirOwnRules) {
    Sc().Party->Money = 17;
    Load(R"(<CyklusActive>10</CyklusActive>
<TalkToItems> 1</TalkToItems>
<DefWalkSound>0</DefWalkSound>
<MaxItems>dvanáct</MaxItems>
<CyklusInterval>250</CyklusInterval>)");
    // 10 counts as on, while " 1" with a leading space counts as off for TalkToItems.
    // DefTakeSound, absent from the file, reads true. A MaxItems that isn't a number gives 99.
    // CyklusInterval sets both the interval and the current interval.
    EXPECT_TRUE(Sc().Cycle->CyklusActive);
    EXPECT_FALSE(Sc().TalkToItems);
    EXPECT_FALSE(Sc().DefWalkSound);
    EXPECT_TRUE(Sc().DefTakeSound);
    EXPECT_EQ(Sc().MaxItems, 99);
    EXPECT_EQ(Sc().Cycle->CyklusInterval, 250);
    EXPECT_EQ(Sc().Cycle->CyklusAktInterval, 250);
    EXPECT_EQ(Sc().Party->Money, 17);  // no CoinsOnStart: the money stays

    // The second load leaves CyklusActive false because it doesn't set it. An unreadable interval
    // gives 1000, and an unreadable coin count leaves the money alone.
    Load(
        "<CoinsOnStart>hodně</CoinsOnStart><CyklusInterval>x</CyklusInterval><MaxItems>5</"
        "MaxItems>");
    EXPECT_EQ(Sc().Party->Money, 17);
    EXPECT_EQ(Sc().Cycle->CyklusInterval, 1000);
    EXPECT_EQ(Sc().MaxItems, 5);
    EXPECT_FALSE(Sc().Cycle->CyklusActive);
    Load("<CoinsOnStart>40</CoinsOnStart><CoinsOnStart>-3</CoinsOnStart>");
    EXPECT_EQ(Sc().Party->Money, -3);  // each occurrence applies in turn
}

// With no ScenarioStart, the first okno becomes start and current location. With no
// ScenarioStartChar, the first postava, matched without case ("Postava"), becomes the only party
// member, with its ItemsOnStart as inventory.
TEST_F(LoadingTest, WithoutStartSettingsTheFirstLocationAndCharacterAreUsed) {
    Load(R"(<NewObject><ID>pes</ID><Type>bytost</Type></NewObject>
<NewObject><ID>hrdina</ID><Type>Postava</Type><ItemsOnStart>mec</ItemsOnStart></NewObject>
<NewObject><ID>louka</ID><Type>okno</Type></NewObject>
<NewObject><ID>druhy</ID><Type>postava</Type></NewObject>
<NewObject><ID>les</ID><Type>okno</Type></NewObject>)");
    EXPECT_EQ(Sc().ScenarioStart, "louka");
    EXPECT_EQ(Sc().AktOkno, "louka");
    EXPECT_EQ(Sc().ScenarioStartChar, "hrdina");
    ASSERT_EQ(Sc().Party->Count(), 1);
    ASSERT_TRUE(Sc().ActiveCharacter());
    EXPECT_EQ(Sc().ActiveCharacter()->Id, "hrdina");
    EXPECT_EQ(Sc().ActiveCharacter()->Inventory, (std::vector<std::string>{"mec"}));
}

// Naming a bytost as start character doesn't fall back to the first postava; the party stays
// empty.
TEST_F(LoadingTest, AStartCharacterThatIsNoCharacterLeavesThePartyEmpty) {
    Load(R"(<ScenarioStartChar>pes</ScenarioStartChar>
<NewObject><ID>pes</ID><Type>bytost</Type></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type></NewObject>)");
    EXPECT_EQ(Sc().Party->Count(), 0);
    EXPECT_EQ(Sc().ActiveCharacter(), nullptr);
}

// Objects with a missing or empty ID get "Object N", where N counts only such objects in file
// order, so the third object becomes Object 1.
TEST_F(LoadingTest, ObjectsWithoutIdAreNumberedInFileOrder) {
    Load(R"(<NewObject><Name>první</Name></NewObject>
<NewObject><ID>mec</ID></NewObject>
<NewObject><ID></ID><Name>druhý</Name></NewObject>)");
    EXPECT_EQ(Reg().Najdi("Object 0")->GetName(), Cp("první"));
    EXPECT_EQ(Reg().Najdi("Object 1")->GetName(), Cp("druhý"));
    EXPECT_EQ(Sc().LastLoad.objects, 3);
}

TEST_F(LoadingTest, TheLoaderMakesTheClassOfEachKind) {
    Load(R"(<NewObject><ID>l</ID><Type>okno</Type></NewObject>
<NewObject><ID>p</ID><Type>postava</Type></NewObject>
<NewObject><ID>m</ID><Type>MenuItem</Type><SubType>menu</SubType><ItemsOnStart>a#b</ItemsOnStart></NewObject>
<NewObject><ID>b</ID><Type>bytost</Type></NewObject>)");
    EXPECT_NE(std::dynamic_pointer_cast<TOkno>(Reg().Najdi("l")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<TPostava>(Reg().Najdi("p")), nullptr);
    auto menu = std::dynamic_pointer_cast<TMenuPol>(Reg().Najdi("m"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(*menu->Items, (std::vector<std::string>{"a", "b"}));
    // A bytost gets exactly TObjekt, not a subclass.
    EXPECT_EQ(typeid(*Reg().Najdi("b")), typeid(TObjekt));
}

// Prepinace[3] is set before the failed loads so that any reset would show. Neither a nonexistent
// nor an empty file name touches objects or registers.
TEST_F(LoadingTest, AMissingFileChangesNothing) {
    Load("<NewObject><ID>x</ID></NewObject>");
    Sc().Prepinace[3] = true;
    Sc().ScenarioFileName = "neni.vmr";
    Sc().LoadScenario();
    EXPECT_NE(Reg().IndexOf("x"), -1);
    EXPECT_TRUE(Sc().Prepinace[3]);
    Sc().ScenarioFileName = "";
    Sc().LoadScenario();
    EXPECT_NE(Reg().IndexOf("x"), -1);
}

// An empty file clears everything. CurrentLocation() still returns an object, SysObjectUnknown, so
// callers that dereference it don't crash.
TEST_F(LoadingTest, AnEmptyFileGivesAnEmptyGame) {
    Load("<NewObject><ID>x</ID></NewObject>");
    folder.WriteBytes("ostrimar.vmr", "");
    Sc().LoadScenario();
    EXPECT_EQ(Reg().IndexOf("x"), -1);
    EXPECT_EQ(Sc().CurrentLocation()->Id, "SysObjectUnknown");
}

// The fixture starts with hra.vmr; once ostrimar.vmr exists, a restart picks it instead.
TEST_F(LoadingTest, TheStartupPrefersOstrimarVmr) {
    EXPECT_EQ(Sc().ScenarioFileName, "hra.vmr");
    folder.WriteBytes("ostrimar.vmr", "");
    Restart();
    EXPECT_EQ(Sc().ScenarioFileName, "ostrimar.vmr");
}

// Bytes 1 to 255 are scrambled under three key pairs. Codes below 32 pass through untouched, all
// others stay at 32 or above, and decoding restores the line exactly.
TEST(Scramble, EncodingThenDecodingRestoresEveryLine) {
    std::string line;
    for (int c = 1; c < 256; ++c) line.push_back(static_cast<char>(c));
    for (auto [k1, k2] :
         {std::pair{kScrambleKey1, kScrambleKey2}, std::pair<unsigned char, unsigned char>{0, 223},
          std::pair<unsigned char, unsigned char>{223, 1}}) {
        std::string s = line;
        ScrambleLine(s, k1, k2, false);
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (static_cast<unsigned char>(line[i]) < 32)
                EXPECT_EQ(s[i], line[i]);
            else
                EXPECT_GE(static_cast<unsigned char>(s[i]), 32);
        }
        ScrambleLine(s, k1, k2, true);
        EXPECT_EQ(s, line);
    }
}

// Position 1 takes the first key and position 2 the second. 0xF0 + 20 = 260 leaves the 224 codes
// from 32 to 255 and wraps to 36, while 0xF0 + 5 = 0xF5 stays in range. The tab is below 32 and is
// left alone.
TEST(Scramble, KeysAlternateByPositionAndWrapWithin224Codes) {
    std::string s = "\xF0\xF0\t";
    ScrambleLine(s, 20, 5, false);
    EXPECT_EQ(static_cast<unsigned char>(s[0]), 0xF0 + 20 - 224);  // odd position, wraps
    EXPECT_EQ(static_cast<unsigned char>(s[1]), 0xF5);             // even position
    EXPECT_EQ(s[2], '\t');
}

// A scrambled file is the leading line below, then each body line scrambled with the standard keys
// and ended with CR LF. It must summarise like the plain body.
TEST_F(LoadingTest, AScrambledFileLoadsLikeThePlainOne) {
    std::vector<std::string> lines = SplitLines(Cp(kBody));
    std::string scrambled = Cp("kódovaný soubor") + "\r\n";
    for (std::string l : lines) {
        ScrambleLine(l, kScrambleKey1, kScrambleKey2, false);
        scrambled += l + "\r\n";
    }
    folder.WriteBytes("ostrimar.vmr", scrambled);
    Sc().ScenarioFileName = "ostrimar.vmr";
    Sc().LoadScenario();
    EXPECT_EQ(Summary(), Cp("Zkouška|brana|Brána|klic,mec,"));
}

// Three UTF-8 forms must match the CP1250 load: converted text with CR LF, LF text with a byte
// order mark, and a byte order mark plus root. A character CP1250 can't hold, the arrow, becomes
// '?'.
TEST_F(LoadingTest, AFileInUtf8LoadsLikeTheCp1250OneAndWhatCp1250LacksIsAQuestionMark) {
    Load(kBody);
    const std::string plain = Summary();
    std::string lf = kBody;
    const std::string crlf = Cp1250ToUtf8(Cp1250File(kBody));
    for (const std::string& utf8 :
         {crlf, "\xEF\xBB\xBF" + lf, "\xEF\xBB\xBF<vemra>\n" + lf + "</vemra>"}) {
        SCOPED_TRACE(utf8);
        Restart();
        folder.WriteBytes("ostrimar.vmr", utf8);
        Sc().ScenarioFileName = "ostrimar.vmr";
        Sc().LoadScenario();
        EXPECT_EQ(Summary(), plain);
    }
    Restart();
    folder.WriteBytes("ostrimar.vmr",
                      "<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána → "
                      "sever</Name></NewObject>");
    Sc().ScenarioFileName = "ostrimar.vmr";
    Sc().LoadScenario();
    EXPECT_EQ(Reg().NajdiOkno("brana")->GetName(), Cp("Brána ? sever"));
}

// Current location is sklep and previous is dvur. hrdina is the only party member, holding Mec as
// an item and plast as stuff. Location c exists to tell the ID c from the letter C.
class RegistersTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Load(R"(<ScenarioStart>sklep</ScenarioStart>
<NewObject><ID>sklep</ID><Type>okno</Type><ItemsOnStart>sud</ItemsOnStart><PathsOnStart>Dvur</PathsOnStart></NewObject>
<NewObject><ID>dvur</ID><Type>okno</Type><ItemsOnStart>kamen</ItemsOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><ItemsOnStart>kost</ItemsOnStart><PathsOnStart>sklep</PathsOnStart></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><ItemsOnStart>Mec</ItemsOnStart><StuffOnStart>plast</StuffOnStart></NewObject>
<NewObject><ID>c</ID><Type>okno</Type><ItemsOnStart>lampa</ItemsOnStart></NewObject>)");
        Sc().PredchOkno = "dvur";
    }
};

// A is the current location, B the previous one, C the active character's items, and D its items
// plus stuff; other names are object IDs. Item names match without case. Lower-case c is the
// location, and a bytost's items (vlk) don't count.
TEST_F(RegistersTest, ContainerHoldsLooksInTheNamedContainer) {
    struct Case {
        const char* container;
        const char* item;
        bool holds;
    };
    for (const Case& c : {
             Case{"A", "SUD", true},
             Case{"A", "kamen", false},
             Case{"B", "kamen", true},
             Case{"C", "mec", true},
             Case{"C", "plast", false},
             Case{"D", "plast", true},
             Case{"D", "mec", true},
             Case{"D", "sud", false},
             Case{"hrdina", "mec", true},
             Case{"dvur", "kamen", true},
             Case{"vlk", "kost", false},
             Case{"nic", "kost", false},
             Case{"c", "lampa", true},
             Case{"c", "mec", false},
         })
        EXPECT_EQ(Sc().ContainerHolds(c.container, c.item), c.holds)
            << c.container << " " << c.item;
}

// With the party cleared, C and D have no character to look in and give false.
TEST_F(RegistersTest, ContainerCWithoutActiveCharacterHoldsNothing) {
    Sc().Party->Clear();
    EXPECT_FALSE(Sc().ContainerHolds("C", "mec"));
    EXPECT_FALSE(Sc().ContainerHolds("D", "mec"));
}

// sklep's path Dvur matches both dvur and DVUR. dvur has no paths, so B fails, and a bytost's
// paths (vlk) aren't consulted.
TEST_F(RegistersTest, PathLeadsToComparesTargetsWithoutCase) {
    EXPECT_TRUE(Sc().PathLeadsTo("A", "dvur"));
    EXPECT_FALSE(Sc().PathLeadsTo("B", "sklep"));
    EXPECT_TRUE(Sc().PathLeadsTo("sklep", "DVUR"));
    EXPECT_FALSE(Sc().PathLeadsTo("vlk", "sklep"));
}

// ClearRegisters(false) zeroes Prepinace and Citace but keeps Stringy and Timery; true clears
// those too.
TEST_F(RegistersTest, ClearingRegistersKeepsStringsAndTimersUnlessAll) {
    Sc().Prepinace[5] = true;
    Sc().Citace[99] = 200;
    Sc().Stringy[19] = "jméno";
    Sc().Timery[0] = -5;
    Sc().ClearRegisters(false);
    EXPECT_FALSE(Sc().Prepinace[5]);
    EXPECT_EQ(Sc().Citace[99], 0);
    EXPECT_EQ(Sc().Stringy[19], "jméno");
    EXPECT_EQ(Sc().Timery[0], -5);
    Sc().ClearRegisters(true);
    EXPECT_EQ(Sc().Stringy[19], "");
    EXPECT_EQ(Sc().Timery[0], 0);
}

// ClearAll restores the 9 default main-menu items, empties ProvedeneBody and the party, stops the
// game and clears AktOkno, but leaves the money untouched.
TEST_F(RegistersTest, ClearingTheScenarioResetsTheGameButNotTheMoney) {
    Sc().Party->Money = 12;
    Sc().MainMenuItems.clear();
    Sc().ProvedeneBody.push_back("vylez");
    Sc().GameRunning = true;
    Sc().ClearAll();
    EXPECT_EQ(Sc().MainMenuItems, DefaultMainMenuItems());
    EXPECT_EQ(Sc().MainMenuItems.size(), 9u);
    EXPECT_TRUE(Sc().ProvedeneBody.empty());
    EXPECT_FALSE(Sc().GameRunning);
    EXPECT_EQ(Sc().AktOkno, "");
    EXPECT_EQ(Sc().Party->Count(), 0);
    EXPECT_EQ(Sc().Party->Money, 12);
}

}  // namespace
}  // namespace ostrimar
