// End-to-end: a short walk through a small game in which the party is held
// at a gate, takes, buys, fails to sell and to drop, uses a rope on a tree
// and hands a stone to a companion.
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

using test::RunnerTest;

// WorldTest only names the suite over RunnerTest.
class WorldTest : public RunnerTest {};

// The gate's OnExit keeps the party there while P01 is 0, and taking the lantern sets P01 to 1.
// The market's ShoppingType is zbran, so it will not buy bread. The stone's AfterDrop ends with
// NOACTION, so the stone stays in the inventory. The rope has UseTo 1 and names its target through
// @%1.name. The intro adds druzka to the party.
const char* const kGame = R"(<ScenarioStart>brana</ScenarioStart>
<CoinsOnStart>12</CoinsOnStart>
<NewObject><ID>GlobalActions</ID><IntroText>Vydáváš se na cestu s družkou. ADDCHAR(druzka);</IntroText></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><PathsOnStart>trh</PathsOnStart><ItemsOnStart>lucerna</ItemsOnStart><OnExit>[P01=0] Strážný: Bez lucerny nikam. NOACTION;</OnExit></NewObject>
<NewObject><ID>trh</ID><Type>okno</Type><Name>Trh</Name><Shopping>100</Shopping><ShoppingType>zbran</ShoppingType><PathsOnStart>les</PathsOnStart><ItemsOnStart>mec#chleb</ItemsOnStart><OnEnter>Vcházíš na trh.</OnEnter></NewObject>
<NewObject><ID>les</ID><Type>okno</Type><Name>Les</Name><PathsOnStart>trh</PathsOnStart><ItemsOnStart>strom</ItemsOnStart><OnEnter>Jsi v lese.</OnEnter></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><ItemsOnStart>kamen#lano</ItemsOnStart></NewObject>
<NewObject><ID>druzka</ID><Type>postava</Type><Name>Družka</Name></NewObject>
<NewObject><ID>lucerna</ID><Type>predmet</Type><Name>Lucerna</Name><Takeable>1</Takeable><Take>Bereš lucernu. SET(P01,1);</Take></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name><Price>13</Price><Takeable>1</Takeable></NewObject>
<NewObject><ID>chleb</ID><Type>predmet</Type><Name>Chléb</Name><Price>12</Price><Takeable>1</Takeable></NewObject>
<NewObject><ID>kamen</ID><Type>predmet</Type><Name>Kámen</Name><Drop>Pokládáš kámen.</Drop><AfterDrop>Kámen ti nejde z ruky. NOACTION;</AfterDrop></NewObject>
<NewObject><ID>lano</ID><Type>predmet</Type><Name>Lano</Name><UseTo>1</UseTo><Use>Házíš lano na @%1.name;.</Use></NewObject>
<NewObject><ID>strom</ID><Type>objekt</Type><Name>Strom</Name></NewObject>
)";

// In the script, "focus menu" followed by "key Esc" backs out one menu level; most choices are
// made by their row text, so a script line breaks if a row is renamed.
TEST_F(WorldTest, APartyWalksTradesUsesAndGivesThroughTheMenus) {
    Scenario(kGame);
    auto r = Play(R"(choose Nová hra
# The guard keeps the party at the gate until it takes the lantern.
choose Jdi
choose Trh
print menu
choose V dohledu
choose Lucerna
choose Vezmi
print menu
focus menu
key Esc
choose Jdi
choose Trh
# Thirteen coins for the sword is one too many; the bread costs all twelve.
choose V dohledu
choose Meč
choose Kup
print menu
focus menu
key Esc
choose Chléb
choose Kup
print menu
focus menu
key Esc
# The market buys weapons only.
choose Inventář
choose Chléb
choose Prodej
print menu
focus menu
key Esc
focus menu
key Esc
choose Jdi
choose Les
# The stone will not leave the hand; the bread does.
choose Inventář
choose Kámen
choose Polož
focus menu
key Esc
choose Chléb
choose Polož
print menu
choose Lano
choose Použij
print menu
choose Strom
focus menu
key Esc
choose Inventář
choose Kámen
choose Předej
print menu
choose Družka
print menu
focus menu
key Esc
choose Výběr postavy
choose Družka
choose Inventář
print menu
focus menu
key Esc
choose Postava
choose Finance
)");
    // A script choice that fails would give a nonzero status, and the err text is printed with it.
    EXPECT_EQ(r.status, 0) << r.err;
    // The coins are traced here: 12 coins against the 13-coin sword gives the {1} refusal, and the
    // bread takes all 12. Finance then reports no money. The stone's Drop text is printed before
    // its AfterDrop line, yet the inventory still lists Kámen. The dropped bread is listed last in
    // usetomenu, after Strom. After Předej the hero's inventory lacks Kámen, and the companion's
    // holds only Kámen.
    EXPECT_EQ(r.out, R"(out Vydáváš se na cestu s družkou. {0}
out Strážný: Bez lucerny nikam. {0}
menu mainmenu -1
row Prostředí
row Jdi
row V dohledu
row Inventář
row Vybavení
row Postava
row Výběr postavy
row Neznámý objekt
row Menu
out Bereš lucernu. {0}
menu availmenu -1
row Žádné předměty
out Vcházíš na trh. {0}
out Nemáte dost peněz k provedení nákupu {1}
menu availitemmenu 2
row Popis
row Cena
row Kup
out Družina přišla o 12 stříbrných {0}
menu availmenu -1
row Meč
out Obchodník nemá o tento předmět zájem {1}
menu inventoryitemmenu 2
row Popis
row Cena
row Prodej
row Předej
out Jsi v lese. {0}
out Pokládáš kámen. {0}
out Kámen ti nejde z ruky. {0}
menu inventorymenu -1
row Kámen
row Lano
row Lucerna
out Použij na... {0}
menu usetomenu -1
row Kámen
row Lano
row Lucerna
row Strom
row Chléb
out Házíš lano na Strom. {0}
menu givetomenu -1
row Hrdina
row Družka
menu inventorymenu -1
row Lano
row Lucerna
menu inventorymenu -1
row Kámen
out žádné peníze {0}
)");
}

}  // namespace
}  // namespace ostrimar
