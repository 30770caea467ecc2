// Whole fights played through the fight menu in the headless runner.
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

using test::RunnerTest;

class FightsPlayed : public RunnerTest {};

// Two wolves at the gate; the hero's bare fists kill one with each blow.
const char* const kGate = R"(<ScenarioStart>brana</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Stojíš před branou.</IntroText></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><ItemsOnStart>vlk#vlk</ItemsOnStart>
<OnStartFight>Vlci vyrazili.</OnStartFight><OnWinFight>Brána je volná.</OnWinFight></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><WeaponStrength>10</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT40</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>1</WeaponStrength>
<AttributesOnStart>SPD30,HPT5,MHP5,EXP50,DEX1,INT1</AttributesOnStart></NewObject>
)";

// A bear that no hero survives.
const char* const kCave = R"(<ScenarioStart>jeskyne</ScenarioStart>
<NewObject><ID>jeskyne</ID><Type>okno</Type><Name>Jeskyně</Name><ItemsOnStart>medved</ItemsOnStart>
<OnWinFight>Nemělo by se stát.</OnWinFight></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><AttributesOnStart>SPD30</AttributesOnStart></NewObject>
<NewObject><ID>medved</ID><Type>bytost</Type><Name>Medvěd</Name><WeaponStrength>50</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,HPT100,MHP100</AttributesOnStart></NewObject>
)";

TEST_F(FightsPlayed, AttackingTakingCoverAndWinningThroughTheFightMenu) {
    Scenario(kGate);
    // The second wolf's row is chosen first; victory shares 100 EXP on top of
    // the fifth of each wolf's 50 for the kills.
    auto r = Play(R"(choose Nová hra
choose V dohledu
print menu
choose Vlk
choose Zaútočit
print menu
choose Zaútočit
print menu
select 1
key Enter
print menu
choose Krýt se
choose Zaútočit
print menu
choose Vlk
print menu
print text
key Semicolon
print status
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(out Stojíš před branou. {0}
menu availmenu -1
row Vlk
row Vlk
out Vlci vyrazili. {0}
out *Na řadě Hrdina* {0}
menu mainmenu -1
row Zaútočit
row Krýt se
row Prostředí
row V dohledu
row Inventář
row Vybavení
row Postava
menu choosetargetmenu -1
row Vlk
row Vlk
out Hrdina útočí (beze zbraně). {0}
out Vlk zraněn za 5 {0}
out Vlk umírá. {0}
out Vlk útočí. {0}
out Hrdina úspěšně kryje. {0}
out *Na řadě Hrdina* {0}
menu mainmenu -1
row Zaútočit
row Krýt se
row Prostředí
row V dohledu
row Inventář
row Vybavení
row Postava
out Hrdina se kryje. {0}
out Vlk útočí. {0}
out Hrdina úspěšně kryje. {0}
out *Na řadě Hrdina* {0}
menu choosetargetmenu -1
row Vlk
out Hrdina útočí (beze zbraně). {0}
out Vlk zraněn za 5 {0}
out Vlk umírá. {0}
out Brána je volná. {0}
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
text Brána je volná.
caret 15 15
status Hrdina 40/40 0/100 úroveň 1 (120), boj: Normální, zbraň: žádná
)");
}

TEST_F(FightsPlayed, ADefeatLeadsToTheLostFightMenu) {
    Scenario(kCave);
    auto r = Play(R"(choose Nová hra
choose V dohledu
choose Medvěd
choose Zaútočit
choose Krýt se
print menu
print text
key Esc
print menu
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(out *Na řadě Hrdina* {0}
out Hrdina se kryje. {0}
out Medvěd útočí. {0}
out Hrdina zraněn za 1 {0}
out Hrdina padá. {0}
menu prohravbojimenu -1
row Začni znovu poslední boj
row Nová hra
row Načti
row Konec
text *Na řadě Hrdina*
text Hrdina se kryje.
text Medvěd útočí.
text Hrdina zraněn za 1
text Hrdina padá.
caret 0 79
menu prohravbojimenu -1
row Začni znovu poslední boj
row Nová hra
row Načti
row Konec
)");
}

}  // namespace
}  // namespace ostrimar
