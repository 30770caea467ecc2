/*
 * Tests of THlavniMenu run through the engine fixture. Most tests load kShopGame, may set the
 * current place (AktOkno) or the Subject, show a menu by name, and compare the menu model's rows
 * with expected UTF-8 lists converted by Cp. Along the way they check the item menus of the wood
 * (les) and the shop (krcma), the fallback rows of empty lists, the spell row and the timer of the
 * main menu, and Esc in menus that must not close. They also check weak references after the
 * registry is emptied, Enter with no row chosen, and the comma-separated selection history.
 */
#include <gtest/gtest.h>

#include "rules/druzina.h"
#include "rules/postava.h"
#include "support/fixture.h"
#include "session/hlavnimenu.h"

namespace ostrimar {
namespace {

using test::EngineTest;

class MenuControllerTest : public EngineTest {
  protected:
    THlavniMenu& Menu() { return engine->Menu(); }
    std::vector<std::string> Rows() { return engine->Model().Menu().Rows(); }
    // Takes the vector by value, converts each row in place with ostrimar::Cp and returns it, so
    // expectations are in the same encoding as Rows().
    std::vector<std::string> Cp(std::vector<std::string> utf8) {
        for (auto& s : utf8) s = ostrimar::Cp(s);
        return utf8;
    }
    // Subject is set before ShowMenu because an item menu builds its rows from the subject it
    // finds there.
    void ItemMenu(const char* menu, const char* subject) {
        Menu().Subject = Reg().Najdi(subject);
        Menu().ShowMenu(menu, true);
    }
};

// Only krcma has Shopping, which is what turns the Polož row of bread in les into Prodej in krcma.
// The entry nic in hrdina's ItemsOnStart has no NewObject, and the inventory lists it as Neznámý
// objekt.
const char* const kShopGame = R"(<ScenarioStart>krcma</ScenarioStart>
<NewObject><ID>krcma</ID><Type>okno</Type><Shopping>100</Shopping><ItemsOnStart>chleb#stara#vlk</ItemsOnStart></NewObject>
<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>chleb#stara#zvon</ItemsOnStart></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Class>mág</Class><ItemsOnStart>chleb#plast#mec#nic</ItemsOnStart></NewObject>
<NewObject><ID>chleb</ID><Type>predmet</Type><Name>Chléb</Name><Price>3</Price><Takeable>10</Takeable><Use>Jíš.</Use></NewObject>
<NewObject><ID>stara</ID><Type>predmet</Type><Name>Stará věc</Name><Takeable>01</Takeable><Talk>Nic.</Talk></NewObject>
<NewObject><ID>plast</ID><Type>vybaveni</Type><Name>Plášť</Name><Use>Zahalíš se.</Use><UseWearing>1</UseWearing></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name></NewObject>
<NewObject><ID>zvon</ID><Type>predmet</Type><Name>Zvon</Name><Takeable>1</Takeable><InvisibleInFight>1</InvisibleInFight></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name></NewObject>)";

TEST_F(MenuControllerTest, ItemMenusOfferWhatTheItemAndThePlaceAllow) {
    Load(kShopGame);
    struct Case {
        const char* place;
        const char* menu;
        const char* subject;
        std::vector<std::string> rows;
    };
    // Each case names the place, the menu and the subject, and the failure message repeats all
    // three.
    for (const Case& c : {
             Case{"les", "InventoryItemMenu", "chleb", {"Popis", "Cena", "Použij", "Polož", "Předej"}},
             Case{"krcma", "InventoryItemMenu", "chleb", {"Popis", "Cena", "Použij", "Prodej", "Předej"}},
             Case{"krcma", "InventoryItemMenu", "mec", {"Popis", "Zvol zbraň", "Předej"}},
             Case{"les", "InventoryItemMenu", "plast", {"Popis", "Nasaď si", "Polož", "Předej"}},
             Case{"les", "StuffItemMenu", "plast", {"Popis", "Použij", "Odlož"}},
             Case{"les", "AvailItemMenu", "chleb", {"Popis", "Cena", "Vezmi", "Použij"}},
             // Goods on a shop's shelf are used only once bought.
             Case{"krcma", "AvailItemMenu", "chleb", {"Popis", "Cena", "Kup"}},
             Case{"les", "AvailItemMenu", "stara", {"Popis", "Promluv si"}},
             Case{"les", "AvailItemMenu", "vlk", {"Zaútočit", "Popis"}},
             Case{"les", "SpellItemMenu", "chleb", {"Použij", "Popis"}},
         }) {
        Sc().AktOkno = c.place;
        ItemMenu(c.menu, c.subject);
        EXPECT_EQ(Rows(), Cp(c.rows)) << c.place << " " << c.menu << " " << c.subject;
    }
}

// Inventory rows follow ItemsOnStart order. An empty list shows a single explanatory row, and an
// unknown menu shows only Zpět, with its name stored lowercased.
TEST_F(MenuControllerTest, ListsComeFromTheGameStateAndFallBackWhenEmpty) {
    Load(kShopGame);
    Menu().ShowMenu("InventoryMenu", true);
    EXPECT_EQ(Rows(), Cp({"Chléb", "Plášť", "Meč", "Neznámý objekt"}));
    EXPECT_EQ(Menu().SourceList(), &Sc().ActiveCharacter()->Inventory);
    Menu().ShowMenu("StuffMenu", true);
    EXPECT_EQ(Rows(), Cp({"Žádné předměty"}));
    Menu().ShowMenu("PathsMenu", true);
    EXPECT_EQ(Rows(), Cp({"Nikam se jít nedá"}));
    Menu().ShowMenu("NoSuchMenu", true);
    EXPECT_EQ(Rows(), Cp({"Zpět"}));
    EXPECT_EQ(Menu().MenuName, "nosuchmenu");
    Sc().AktOkno = "les";
    // The lowercase name finds the same menu, since names are kept lowercased.
    Menu().ShowMenu("availmenu", true);
    EXPECT_EQ(Rows(), Cp({"Chléb", "Stará věc", "Zvon"}));
    Menu().ShowMenu("UseToMenu", true);
    // Besides its rows, UseToMenu appends the prompt Použij na... as the last text line.
    EXPECT_EQ(Rows().size(), 7u);
    EXPECT_EQ(engine->Model().Text().Lines().back(), ostrimar::Cp("Použij na..."));
}

TEST_F(MenuControllerTest, ASpellcasterSeesKouzloInTheMainMenu) {
    Load(kShopGame);
    Menu().ShowMainMenu();
    // hrdina's class in kShopGame puts Kouzlo at index 5 of the ten rows. The main menu enables
    // the timer and the system menu disables it.
    ASSERT_EQ(Rows().size(), 10u);
    EXPECT_EQ(Rows()[5], "Kouzlo");
    EXPECT_TRUE(host->TimerEnabled());
    Menu().ShowSystemMenu();
    EXPECT_FALSE(host->TimerEnabled());
    // A main menu list too short for the usual place gets it at its end.
    Sc().MainMenuItems = {"MainMenuJdi"};
    // With a one-item list, index 5 does not exist, so Kouzlo follows Jdi.
    Menu().ShowMainMenu();
    EXPECT_EQ(Rows(), Cp({"Jdi", "Kouzlo"}));
}

TEST_F(MenuControllerTest, EscDoesNothingInTheMainSystemAndLostFightMenus) {
    Load(kShopGame);
    // The unary + turns each captureless lambda into a plain function pointer, so the braced list
    // has one element type.
    for (auto show : {+[](THlavniMenu& m) { m.ShowMainMenu(); }, +[](THlavniMenu& m) { m.ShowSystemMenu(); },
                      +[](THlavniMenu& m) { m.ShowMenu("ProhraVBojiMenu", true); }}) {
        show(Menu());
        // Row 2 and a history of 1, give GoBack something to change. Every value is compared after
        // the call to show it did nothing.
        engine->Model().Menu().Select(2);
        Menu().SelectionHistory = "1,";
        auto rows = Rows();
        std::string name = Menu().MenuName;
        Menu().GoBack();
        EXPECT_EQ(Rows(), rows) << name;
        EXPECT_EQ(Menu().MenuName, name);
        EXPECT_EQ(engine->Model().Menu().Selected(), 2) << name;
        EXPECT_EQ(Menu().SelectionHistory, "1,") << name;
    }
}

TEST_F(MenuControllerTest, ReferencesToFreedObjectsReadAsEmpty) {
    // denik is a scenario menu whose upper menu is PathsMenu; it holds chleb, so it has a source
    // list.
    Load(kShopGame + std::string(R"(
<NewObject><ID>denik</ID><Type>MenuItem</Type><SubType>menu</SubType><UpperMenu>PathsMenu</UpperMenu><ItemsOnStart>chleb</ItemsOnStart></NewObject>)"));
    Menu().ShowScenarioMenu("denik");
    Menu().Subject = Reg().Najdi("chleb");
    Menu().ShowMenu("InventoryMenu", true);
    Menu().ShowScenarioMenu("denik");
    ASSERT_TRUE(Menu().CurrentScenarioMenu.lock());
    ASSERT_TRUE(Menu().SourceList());

    // A new game empties the registry while the scenario menu is current.
    Sc().ClearAll();
    EXPECT_FALSE(Menu().CurrentScenarioMenu.lock());
    EXPECT_FALSE(Menu().Subject.lock());
    EXPECT_EQ(Menu().SourceList(), nullptr);
    Menu().GoBack();  // no upper menu to read any more: the main menu
    EXPECT_EQ(Menu().MenuName, "mainmenu");
    Menu().ShowMenu("InventoryItemMenu", true);
    // With the subject gone, the item menu offers only Zpět.
    EXPECT_EQ(Rows(), Cp({"Zpět"}));
}

TEST_F(MenuControllerTest, EnterWithoutSelectionActsOnTheFirstRow) {
    Load(kShopGame);
    Menu().ShowMenu("InventoryMenu", true);
    // -1 means no row chosen; ConfirmChoice then uses row 0, opens the item menu for chleb and
    // records 0, in the history.
    engine->Model().Menu().Select(-1);
    Menu().ConfirmChoice();
    EXPECT_EQ(Menu().MenuName, "inventoryitemmenu");
    EXPECT_EQ(Menu().Subject.lock()->Id, "chleb");
    EXPECT_EQ(Menu().SelectionHistory, "0,");
}

TEST_F(MenuControllerTest, SelectionHistoryKeepsTheMostRecentRowFirst) {
    Menu().PushSelection(3);
    Menu().PushSelection(0);
    // Each push puts its row and a comma in front, so 3 then 0 gives 0,3, and PeekSelection reads
    // the first entry.
    EXPECT_EQ(Menu().SelectionHistory, "0,3,");
    EXPECT_EQ(Menu().PeekSelection(), 0);
    Menu().SelectionHistory = "x,";
    // A first entry that is not a number reads as -1, while an empty history reads as 0.
    EXPECT_EQ(Menu().PeekSelection(), -1);
    Menu().SelectionHistory = "";
    EXPECT_EQ(Menu().PeekSelection(), 0);
}

}  // namespace
}  // namespace ostrimar
