// The standard actions on objects: looking, walking, taking and buying,
// dropping and selling, putting on and taking off, using, casting, giving,
// and any other action as a plain script.
#include <gtest/gtest.h>

#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

// A market that buys only weapons and whose guard may stop the party, a
// workshop that buys weapons, fruit and mushrooms, a forest; a hero with a pack of
// things to drop, wear and use, and a companion.
const char* const kMarket = R"(<ScenarioStart>trh</ScenarioStart>
<NewObject><ID>trh</ID><Type>okno</Type><Name>Trh</Name><Shopping>150</Shopping><ShoppingType>zbran</ShoppingType><ItemsOnStart>jablko#sluzba</ItemsOnStart><OnExit>[P01=1] Stráž tě nepustí. NOACTION;#[P01=0] Odcházíš z trhu.</OnExit></NewObject>
<NewObject><ID>dilna</ID><Type>okno</Type><Name>Dílna</Name><Shopping>100</Shopping><ShoppingType>zbran,ovoce,hrib</ShoppingType></NewObject>
<NewObject><ID>les</ID><Type>okno</Type><Name>Les</Name><ItemsOnStart>jablko</ItemsOnStart><OnEnter>Jsi v lese.</OnEnter></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><AttributesOnStart>INT8</AttributesOnStart><ItemsOnStart>hrib#kamen#mec#sekera#stit#luk#lano#pochoden#svitek</ItemsOnStart></NewObject>
<NewObject><ID>druh</ID><Type>postava</Type><Name>Druh</Name></NewObject>
<NewObject><ID>jablko</ID><Type>predmet</Type><SubType>ovoce</SubType><Name>Jablko</Name><Price>10</Price></NewObject>
<NewObject><ID>sluzba</ID><Type>predmet</Type><Name>Pivo</Name><Price>2</Price><Take>Napiješ se. NOACTION;</Take></NewObject>
<NewObject><ID>hrib</ID><Type>predmet</Type><Name>Hřib</Name><Price>4</Price><Look>Hnědý hřib.</Look></NewObject>
<NewObject><ID>kamen</ID><Type>predmet</Type><Name>Kámen</Name><Drop>Kámen padá.</Drop><AfterDrop>[P02=1] Kámen se ti přilepil k ruce. NOACTION;</AfterDrop></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><SubType>mec</SubType><Hand>right</Hand><Name>Meč</Name><Price>10</Price><WeaponAttack>1K6+1</WeaponAttack><Look>Ostrý meč.</Look></NewObject>
<NewObject><ID>sekera</ID><Type>zbran</Type><SubType>sekera</SubType><Hand>right</Hand><Name>Sekera</Name></NewObject>
<NewObject><ID>stit</ID><Type>vybaveni</Type><SubType>stit</SubType><Hand>left</Hand><Name>Štít</Name><Put>Nasazuješ štít.</Put></NewObject>
<NewObject><ID>luk</ID><Type>zbran</Type><SubType>luk</SubType><Hand>both</Hand><Name>Luk</Name></NewObject>
<NewObject><ID>lano</ID><Type>predmet</Type><Name>Lano</Name><UseTo>10</UseTo><Use>Lano letí k cíli: WriteName(%1);</Use></NewObject>
<NewObject><ID>pochoden</ID><Type>predmet</Type><Name>Pochodeň</Name><UseTo>0</UseTo><Use>Svítíš.</Use></NewObject>
<NewObject><ID>svitek</ID><Type>predmet</Type><Name>Svitek</Name><CanUse>kouzelník</CanUse><Use>Čteš svitek.</Use></NewObject>
<NewObject><ID>ohen</ID><Type>kouzlo</Type><Name>Oheň</Name><Cost>5</Cost><CanCrash>5</CanCrash><Applicable>self</Applicable><Look>Plamen.</Look></NewObject>
<NewObject><ID>blesk</ID><Type>kouzlo</Type><Name>Blesk</Name><Applicable>Enemy</Applicable></NewObject>
<NewObject><ID>vitr</ID><Type>kouzlo</Type><Name>Vítr</Name></NewObject>
<NewObject><ID>kupec</ID><Type>objekt</Type><Name>Kupec</Name><Talk>Vítej.</Talk></NewObject>
<NewObject><ID>past</ID><Type>zbran</Type><Name>Past</Name><Look>SystemActionNewGame;</Look><WeaponAttack>2K6</WeaponAttack></NewObject>
)";

// Joins with commas and no trailing separator. An empty list gives an empty string, which the
// tests compare against directly.
std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : ",") + s;
    return out;
}

// Each test starts from a freshly loaded market scenario with the text pane cleared. Restart does
// the same inside a case loop, so every case sees the original items, money and switches.
class StandardActions : public InterpFixture {
  protected:
    void SetUp() override { Restart(); }
    void Restart() {
        LoadScenario(kMarket);
        engine_->Model().Text().Clear();
    }

    // As the built-in menu items ask for an action: from a script, which
    // starts with the refusal flag down.
    void Do(const std::string& id, const std::string& action) {
        Run("DOACTION(" + id + "," + action + ");");
    }
    // Sets the current location directly, without running any exit or entry script.
    void At(const char* location) { Sc().AktOkno = location; }
    std::string Items(const char* location) {
        return Joined(Sc().Objects->NajdiOkno(location)->Items);
    }
    TPostava& Hero() { return *Sc().Objects->NajdiPostavu("hrdina"); }
    std::string Carried() { return Joined(Hero().Inventory); }
    std::string Used() { return Joined(Hero().Equipment); }
    THlavniMenu& Menu() { return engine_->Menu(); }
    // The item menu of an object, as the player opens it.
    void ItemMenu(const char* menu, const char* subject) {
        // The tests then check whether the action leaves this subject and menu in place or
        // replaces them.
        Menu().Subject = Obj(subject);
        Menu().ShowMenu(menu, true);
    }
    void Write(const char* utf8) { engine_->Window().OutputLine(Cp(utf8), false); }
};

// At trh, whose Shopping is 150, a 10-coin apple costs 15. At les, which has no Shopping, it costs
// 10. Each row checks the exact price and one coin less.
TEST_F(StandardActions, BuyingCostsThePriceOfThePlaceAndOneCoinShortIsRefused) {
    struct Case {
        const char* place;
        int money;
        int left;
        bool bought;
        Lines text;
    } const cases[] = {
        // A purchase adds to the text; a refusal replaces it.
        {"trh", 15, 0, true, {"Staré.", "Družina přišla o 15 stříbrných"}},
        {"trh", 14, 14, false, {"Nemáte dost peněz k provedení nákupu"}},
        // Outside a shop the plain price.
        {"les", 10, 0, true, {"Staré.", "Družina přišla o 10 stříbrných"}},
        {"les", 9, 9, false, {"Nemáte dost peněz k provedení nákupu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + std::to_string(c.money));
        Restart();
        At(c.place);
        Sc().Party->Money = c.money;
        ItemMenu("AvailItemMenu", "jablko");
        // Text written before the action shows whether the action appends to the pane or replaces
        // it.
        Write("Staré.");
        Do("jablko", "Buy");
        EXPECT_EQ(Sc().Party->Money, c.left);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Carried().find("jablko") != std::string::npos, c.bought);
        EXPECT_EQ(Items(c.place).find("jablko") == std::string::npos, c.bought);
        // A purchase returns to the list of available items, while a refusal stays in the item's
        // own menu.
        EXPECT_EQ(Menu().MenuName, c.bought ? "availmenu" : "availitemmenu");
    }
}

// sluzba's Take script ends in NOACTION. Take leaves the money and the item alone, but buy,
// written lowercase here, still takes 2 × 150 % = 3 coins while the item stays at the market.
TEST_F(StandardActions, ATakeScriptThatRefusesKeepsTheItemButAPurchaseIsStillPaid) {
    struct Case {
        const char* action;
        int left;
        Lines text;
    } const cases[] = {
        {"Take", 10, {"Napiješ se."}},
        {"buy", 7, {"Napiješ se.", "Družina přišla o 3 stříbrné"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        Restart();
        Sc().Party->Money = 10;
        ItemMenu("AvailItemMenu", "sluzba");
        Do("sluzba", c.action);
        EXPECT_EQ(Sc().Party->Money, c.left);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Items("trh"), "jablko,sluzba");
        EXPECT_EQ(Menu().MenuName, "availitemmenu");
    }
}

TEST_F(StandardActions, TakingMovesTheItemFromThePlaceIntoTheInventory) {
    At("les");
    Do("jablko", "TAKE");
    // The taken apple goes to the end of the inventory.
    const std::string carried = "hrib,kamen,mec,sekera,stit,luk,lano,pochoden,svitek,jablko";
    EXPECT_EQ(Items("les"), "");
    EXPECT_EQ(Carried(), carried);
    EXPECT_EQ(Menu().MenuName, "availmenu");
    // Only items are taken.
    Sc().Objects->NajdiOkno("les")->Items = {"kupec", "trh"};
    Do("kupec", "Take");
    Do("trh", "Take");
    EXPECT_EQ(Carried(), carried);
    EXPECT_EQ(Items("les"), "kupec,trh");
}

TEST_F(StandardActions, AnAfterDropScriptThatRefusesCancelsTheDrop) {
    At("les");
    // Switch 2 makes the AfterDrop script refuse with NOACTION after the Drop script has run.
    Sc().Prepinace[2] = true;
    ItemMenu("InventoryItemMenu", "kamen");
    Do("kamen", "Drop");
    EXPECT_EQ(Text(), (Lines{"Kámen padá.", "Kámen se ti přilepil k ruce."}));
    EXPECT_NE(Carried().find("kamen"), std::string::npos);
    EXPECT_EQ(Items("les"), "jablko");
    // The refused drop leaves the player in the item's menu. The completed drop below returns to
    // the inventory.
    EXPECT_EQ(Menu().MenuName, "inventoryitemmenu");

    Sc().Prepinace[2] = false;
    Do("kamen", "Drop");
    EXPECT_EQ(Text(), (Lines{"Kámen padá."}));
    EXPECT_EQ(Carried().find("kamen"), std::string::npos);
    // The dropped stone is appended to the forest's items.
    EXPECT_EQ(Items("les"), "jablko,kamen");
    EXPECT_EQ(Menu().MenuName, "inventorymenu");
}

// The sale price is the Price less a fifth, scaled by the place's Shopping per cent. The 10-coin
// sword fetches 8 at dilna, and 10 less a fifth, times 150 %, gives 12 at trh. A sold item moves
// to the end of the place's items; a refused one stays carried.
TEST_F(StandardActions, SellingAsksWhatTheMerchantBuys) {
    struct Case {
        const char* place;
        const char* item;
        int money;
        Lines text;
    } const cases[] = {
        {"trh", "hrib", 0, {"Obchodník nemá o tento předmět zájem"}},
        // The AfterDrop script of a refused item never runs.
        {"trh", "kamen", 0, {"Obchodník nemá o tento předmět zájem"}},
        {"trh", "mec", 12, {"Družina získala 12 stříbrných"}},
        {"dilna", "mec", 8, {"Družina získala 8 stříbrných"}},
        // The filter names the sub-type.
        {"dilna", "jablko", 8, {"Družina získala 8 stříbrných"}},
        // ... or the ID: 4 coins less a fifth, rounded.
        {"dilna", "hrib", 3, {"Družina získala 3 stříbrné"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.place) + " " + c.item);
        Restart();
        Sc().Prepinace[2] = true;
        // The hero also carries an apple for the sub-type case.
        Hero().Inventory.push_back("jablko");
        At(c.place);
        Sc().Party->Money = 0;
        bool sold = c.money > 0;
        std::string before = Items(c.place);
        Do(c.item, "Sell");
        EXPECT_EQ(Sc().Party->Money, c.money);
        EXPECT_EQ(Text(), c.text);
        EXPECT_EQ(Carried().find(c.item) == std::string::npos, sold);
        EXPECT_EQ(Items(c.place), sold ? (before.empty() ? "" : before + ",") + c.item : before);
    }
}

TEST_F(StandardActions, TheLocationBeingLeftMayKeepTheParty) {
    ItemMenu("PathsMenu", "les");
    // Switch 1 makes trh's OnExit refuse with NOACTION, so the party stays and no previous
    // location is recorded.
    Sc().Prepinace[1] = true;
    Do("les", "OnEnter");
    EXPECT_EQ(Text(), Lines{"Stráž tě nepustí."});
    EXPECT_EQ(Sc().AktOkno, "trh");
    EXPECT_EQ(Sc().PredchOkno, "");
    // The main menu is already shown, and %1 names the refused place.
    EXPECT_EQ(Menu().MenuName, "mainmenu");
    EXPECT_EQ(Sc().EventParamId, "les");

    Sc().Prepinace[1] = false;
    // Lowercase onenter is accepted. The exit text of trh comes before the entry text of les, and
    // PredchOkno now names trh.
    Do("les", "onenter");
    EXPECT_EQ(Text(), (Lines{"Odcházíš z trhu.", "Jsi v lese."}));
    EXPECT_EQ(Sc().AktOkno, "les");
    EXPECT_EQ(Sc().PredchOkno, "trh");
    EXPECT_EQ(Sc().EventParamId, "les");

    // Only locations can be entered.
    ItemMenu("AvailMenu", "les");
    // jablko is an item, so OnEnter does nothing and the menu is left as it was.
    Do("jablko", "OnEnter");
    EXPECT_EQ(Sc().AktOkno, "les");
    EXPECT_EQ(Menu().MenuName, "availmenu");
}

// Look scripts are found only under the property name as written, so LOOK and look run nothing and
// keep the old text. Weapons then add the Útok line, and spells add the mana and failure lines.
TEST_F(StandardActions, LookRunsTheScriptSpelledAsAskedThenWeaponAndSpellLines) {
    struct Case {
        const char* id;
        const char* action;
        Lines text;
    } const cases[] = {
        {"hrib", "Look", {"Hnědý hřib."}},
        {"hrib", "LOOK", {"Staré."}},
        {"mec", "Look", {"Ostrý meč.", "Útok: 1K6+1"}},
        {"mec", "look", {"Staré.", "Útok: 1K6+1"}},
        // CanCrash 5, INT 8: 5 - 40 + 50.
        {"ohen", "Look", {"Plamen.", "Potřebná mana: 5", "Pravděpodobnost selhání: 15 %"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.action);
        engine_->Model().Text().Clear();
        Write("Staré.");
        Do(c.id, c.action);
        EXPECT_EQ(Text(), c.text);
    }
    // Nobody to cast it: no failure chance.
    Sc().Party->Clear();
    Do("ohen", "Look");
    EXPECT_EQ(Text(), (Lines{"Plamen.", "Potřebná mana: 5"}));
}

TEST_F(StandardActions, UseToWithAOneSendsTheItemToTheTargetMenu) {
    // UseTo 10 sends the rope to the target menu with the rope as subject and a prompt replacing
    // the old text. The 11 rows are the hero's 9 items followed by the 2 at trh.
    Do("lano", "Use");
    EXPECT_EQ(Menu().MenuName, "usetomenu");
    EXPECT_EQ(Menu().Subject.lock(), Obj("lano"));
    EXPECT_EQ(Text(), Lines{"Použij na..."});
    EXPECT_EQ(engine_->Model().Menu().Rows().size(), 11u) << "the inventory, then the place";

    // The chosen target arrives as the event parameter, which %1 in the Use script names.
    Sc().EventParamId = "jablko";
    Do("lano", "UseTo");
    EXPECT_EQ(Text(), Lines{"Lano letí k cíli: Jablko "});

    // UseTo 0 runs Use straight away and leaves the menu as it was.
    Do("pochoden", "Use");
    EXPECT_EQ(Text(), Lines{"Svítíš."});
    EXPECT_EQ(Menu().MenuName, "usetomenu");
}

TEST_F(StandardActions, AnItemTheCharacterMayNotUseRunsNothing) {
    // svitek's CanUse does not admit the hero, so both Use and UseTo refuse, replacing the old
    // text.
    for (const char* action : {"Use", "UseTo"}) {
        SCOPED_TRACE(action);
        Write("Staré.");
        Do("svitek", action);
        EXPECT_EQ(Text(), Lines{"Tato postava nemůže předmět použít."});
    }
}

TEST_F(StandardActions, WeaponsAndEquipmentArePutOnAndTakenOff) {
    Do("mec", "Put");
    EXPECT_EQ(Used(), "mec");
    EXPECT_EQ(Carried(), "hrib,kamen,sekera,stit,luk,lano,pochoden,svitek");
    EXPECT_EQ(Menu().MenuName, "inventorymenu");

    // Another weapon for the same hand takes the place of the first.
    Do("sekera", "Put");
    EXPECT_EQ(Used(), "sekera");
    // The displaced sword returns to the end of the inventory.
    EXPECT_EQ(Carried(), "hrib,kamen,stit,luk,lano,pochoden,svitek,mec");

    Do("stit", "Put");
    EXPECT_EQ(Used(), "sekera,stit");
    EXPECT_EQ(Text(), Lines{"Nasazuješ štít."});

    // The bow needs both hands, which the axe and shield already fill, so it stays carried.
    Do("luk", "Put");
    EXPECT_EQ(Used(), "sekera,stit");
    EXPECT_EQ(Text(), Lines{"Ruce jsou plné."});
    EXPECT_NE(Carried().find("luk"), std::string::npos);

    Menu().ShowMainMenu();
    // The mushroom cannot be worn, so nothing changes, not even the menu.
    Do("hrib", "Put");
    EXPECT_EQ(Menu().MenuName, "mainmenu");

    Do("stit", "Unput");
    EXPECT_EQ(Used(), "sekera");
    // Taking something off leaves the player in stuffmenu.
    EXPECT_EQ(Menu().MenuName, "stuffmenu");
    Do("hrib", "Unput");
    // The shield is appended back to the inventory; the mushroom, never worn, is not touched.
    EXPECT_EQ(Carried(), "hrib,kamen,luk,lano,pochoden,svitek,mec,stit");

    // In a fight the turn ends and the main menu comes back.
    Sc().Fight->SetRunning(true);
    Do("stit", "Put");
    EXPECT_EQ(Used(), "sekera,stit");
    EXPECT_EQ(Menu().MenuName, "mainmenu");
}

TEST_F(StandardActions, SpellsWithASingleTargetAskForItOthersGoOffAtOnce) {
    // blesk applies to an Enemy, so it waits for a target in usespelltomenu with itself as
    // subject.
    Do("blesk", "UseSpell");
    EXPECT_EQ(Menu().MenuName, "usespelltomenu");
    EXPECT_EQ(Menu().Subject.lock(), Obj("blesk"));

    for (const char* spell : {"ohen", "vitr"}) {
        SCOPED_TRACE(spell);
        Menu().ShowMenu("SpellItemMenu", true);
        Sc().EventParamId = "druh";
        // ohen, which applies to self, and vitr, which has no Applicable, go off at once and clear
        // the event parameter set beforehand.
        Do(spell, "UseSpell");
        EXPECT_EQ(Sc().EventParamId, "");
        EXPECT_NE(Menu().MenuName, "usespelltomenu");
    }
}

TEST_F(StandardActions, GiveOpensThePartyMenuForTheItem) {
    Run("ADDCHAR(druh);");
    Do("hrib", "Give");
    EXPECT_EQ(Menu().MenuName, "givetomenu");
    EXPECT_EQ(Menu().Subject.lock(), Obj("hrib"));
    // The rows list the party by name, in the order the members joined.
    EXPECT_EQ(engine_->Model().Menu().Rows(), (Lines{"Hrdina", "Druh"}));
}

TEST_F(StandardActions, AnyOtherActionIsAScriptThatKeepsTheFightsText) {
    Write("Staré.");
    Do("kupec", "Talk");
    EXPECT_EQ(Text(), Lines{"Vítej."});

    // During a fight the script's text is appended instead of replacing the pane.
    Sc().Fight->SetRunning(true);
    Do("kupec", "Talk");
    EXPECT_EQ(Text(), (Lines{"Vítej.", "Vítej."}));
}

TEST_F(StandardActions, WithoutACharacterNothingIsTakenBoughtOrSold) {
    // With nobody to carry or pay, the purchase at trh and the sale at dilna leave the money and
    // both places untouched.
    Sc().Party->Clear();
    Sc().Party->Money = 100;
    Do("jablko", "Buy");
    At("dilna");
    Do("jablko", "Sell");
    EXPECT_EQ(Sc().Party->Money, 100);
    EXPECT_EQ(Items("trh"), "jablko,sluzba");
    EXPECT_EQ(Items("dilna"), "");
}

TEST_F(StandardActions, NowhereToPutItTheItemStaysCarriedAndUnpaid) {
    // After GO to an object that is no location, or to an unknown ID.
    for (const char* nowhere : {"kupec", "nikde"}) {
        SCOPED_TRACE(nowhere);
        Restart();
        Sc().Party->Money = 0;
        // With no location to receive them, the drop and the sale do nothing and no coin is paid.
        At(nowhere);
        Do("hrib", "Drop");
        Do("mec", "Sell");
        EXPECT_EQ(Carried(), "hrib,kamen,mec,sekera,stit,luk,lano,pochoden,svitek");
        EXPECT_EQ(Sc().Party->Money, 0);
    }
}

TEST_F(StandardActions, AnActionWhoseScriptStartsANewGameFinishesOnItsOwnObject) {
    // A weak pointer, so the test can see whether the old game's trap was released.
    std::weak_ptr<TObjekt> trap = Obj("past");
    Run("DOACTION(past,Look);");
    // The new game has its own trap; the old one lasted to the weapon line.
    EXPECT_TRUE(trap.expired());
    EXPECT_TRUE(Sc().GameRunning);
    // After the new game starts, the pane holds only the Útok line.
    EXPECT_EQ(Text(), Lines{"Útok: 2K6"});
}

}  // namespace
}  // namespace ostrimar::test
