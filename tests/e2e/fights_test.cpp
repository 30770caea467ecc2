// Whole fights played through the fight menu in the headless runner.
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

using test::RunnerTest;

// Adds nothing to RunnerTest; it only gathers the whole-fight cases under one suite, each with the
// fixture's own Scenario, Play and folder.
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

// The exact transcript is the check, so it also pins the turn order: the hero's turn opens the
// fight, a wolf still standing answers after each of his moves, and a kill's lines come before the
// next '*Na řadě Hrdina*'.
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
    // Status 0 means the runner played every script line; err is streamed so the runner's own
    // message shows beside a failed assertion.
    EXPECT_EQ(r.status, 0) << r.err;
    // The final status carries 120 EXP: the victory's 100 plus 10 per kill, a fifth of 50, twice.
    // 'caret 0 15' selects all of 'Brána je volná.', 15 characters, the only text left after the
    // fight. After the victory Zaútočit and Krýt se leave the main menu and the travel rows come
    // back.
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
caret 0 15
status Hrdina 40/40 0/100 úroveň 1 (120), boj: Normální, zbraň: žádná
)");
}

// The cave has no GlobalActions, so nothing is written before the hero's first turn; one point of
// the bear's damage fells him, and the lost-fight menu takes the main menu's place.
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
    // 'caret 0 79' spans all five lines from the turn's start: 16 + 16 + 13 + 18 + 12 = 75
    // characters plus four line breaks. The print after Esc shows the same menu, so Esc does not
    // leave the lost-fight menu.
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

// A mage and a wounded warrior against a troll on a bridge.
const char* const kBridge = R"(<ScenarioStart>most</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Na mostě stojí troll. ADDCHAR(bojovnik);</IntroText></NewObject>
<NewObject><ID>most</ID><Type>okno</Type><Name>Most</Name><ItemsOnStart>troll</ItemsOnStart>
<OnWinFight>Most je volný.</OnWinFight></NewObject>
<NewObject><ID>mag</ID><Type>postava</Type><Name>Mág</Name><Class>mág</Class><SpellsOnStart>blesk#hojeni</SpellsOnStart>
<AttributesOnStart>SPD30,DEX10,INT10,MHP20,HPT20,MMP10,MPT10</AttributesOnStart></NewObject>
<NewObject><ID>bojovnik</ID><Type>postava</Type><Name>Bojovník</Name><WeaponStrength>6</WeaponStrength>
<AttributesOnStart>SPD20,DEX30,STR10,MHP20,HPT5</AttributesOnStart></NewObject>
<NewObject><ID>troll</ID><Type>bytost</Type><Name>Troll</Name><WeaponStrength>1</WeaponStrength>
<AttributesOnStart>SPD1,DEX1,HPT12,MHP12,EXP20</AttributesOnStart></NewObject>
<NewObject><ID>blesk</ID><Type>kouzlo</Type><Name>Blesk</Name><Applicable>enemy</Applicable><Cost>2</Cost>
<UseSpell>Blesk sjel z nebe. HARM(%1,8);</UseSpell></NewObject>
<NewObject><ID>hojeni</ID><Type>kouzlo</Type><Name>Hojení</Name><Applicable>ally</Applicable><Cost>1</Cost><SubType>healing</SubType>
<UseSpell>Rány se zacelují. SETATTRIB(%1,HPT+5);</UseSpell></NewObject>
)";

// The party acts Mág, Bojovník, Mág, Bojovník, and ADDCHAR puts the warrior after the mage in the
// target menu. The troll starts at 12: Blesk's HARM takes 8, leaving 4, which the warrior's
// unarmed blow of 4 ends. Hojení raises the warrior from 5 to 10 of 20.
TEST_F(FightsPlayed, SpellsOnAnEnemyAndOnAnAllyThroughTheMenus) {
    Scenario(kBridge);
    auto r = Play(R"(choose Nová hra
choose V dohledu
choose Troll
choose Zaútočit
choose Kouzlo
choose Blesk
choose Použij
choose Troll
choose Krýt se
print menu
choose Kouzlo
choose Hojení
choose Použij
print menu
choose Bojovník
choose Zaútočit
choose Troll
print menu
key Semicolon
print status
)");
    // Blesk's damage line comes before its own narrative, and the ally spell asks for its target
    // in usespelltomenu, listing the party. The warrior's 14 EXP is his 10, half of the troll's
    // 20, plus 4 for the kill, a fifth of 20.
    EXPECT_EQ(r.status, 0) << r.err;
    // The troll, slow as it is, loses its only turn; the mage pays 2 and 1
    // mana and gains 3 EXP per mana point besides the half of the troll's 20.
    EXPECT_EQ(r.out, R"(out Na mostě stojí troll. {0}
out *Na řadě Mág* {0}
out Troll zraněn za 8 {0}
out Blesk sjel z nebe. {0}
out *Na řadě Bojovník* {0}
out Bojovník se kryje. {0}
out *Na řadě Mág* {0}
menu mainmenu -1
row Zaútočit
row Krýt se
row Kouzlo
row Prostředí
row V dohledu
row Inventář
row Vybavení
row Postava
menu usespelltomenu -1
row Mág
row Bojovník
out Bojovník vyléčen za 5 {0}
out Rány se zacelují. {0}
out *Na řadě Bojovník* {0}
out Bojovník útočí (beze zbraně). {0}
out Troll zraněn za 4 {0}
out Troll umírá. {0}
out Most je volný. {0}
menu mainmenu -1
row Prostředí
row Jdi
row V dohledu
row Inventář
row Vybavení
row Kouzlo
row Postava
row Výběr postavy
row Neznámý objekt
row Menu
status Mág 20/20 7/10 úroveň 1 (19), boj: Normální, zbraň: žádná
status Bojovník 10/20 0/100 úroveň 1 (14), boj: Normální, zbraň: žádná
)");
}

// After the loss, 'Začni znovu poslední boj' brings back the fight's start: the hero's turn opens
// again rather than the area menu, and the bear's blow and the fall repeat word for word.
TEST_F(FightsPlayed, ALostFightStartsAgainFromTheAutomaticSave) {
    Scenario(kCave);
    auto r = Play(R"(choose Nová hra
choose V dohledu
choose Medvěd
choose Zaútočit
choose Krýt se
choose Začni znovu poslední boj
print menu
choose Krýt se
print menu
)");
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string fight =
        "out Hrdina se kryje. {0}\nout Medvěd útočí. {0}\nout Hrdina zraněn za 1 {0}\n"
        "out Hrdina padá. {0}\n";
    EXPECT_EQ(r.out,
              "out *Na řadě Hrdina* {0}\n" + fight +
                  "out *Na řadě Hrdina* {0}\n"
                  "menu mainmenu -1\nrow Zaútočit\nrow Krýt se\nrow Prostředí\nrow V dohledu\n"
                  "row Inventář\nrow Vybavení\nrow Postava\n" +
                  fight +
                  "menu prohravbojimenu -1\nrow Začni znovu poslední boj\nrow Nová hra\nrow "
                  "Načti\nrow Konec\n");
    // The restart is taken from autosave.sav, which the game leaves in the case's folder.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "autosave.sav"));
}

// The caret of new text stands at the fight turn's start only while a fight
// runs: after the fight every new text is selected from its start again, as
// before the first fight.
TEST_F(FightsPlayed, AfterAFightNewTextIsSelectedFromItsStart) {
    // Gives the gate a Look so 'Prostředí' writes 'Za branou je cesta.', 19 characters, before and
    // after the fight; the insert lands in brana because only that object has OnStartFight.
    std::string gate = kGate;
    gate.insert(gate.find("<OnStartFight>"), "<Look>Za branou je cesta.</Look>");
    Scenario(gate);
    auto r = Play(R"(choose Nová hra
choose Prostředí
print text
choose V dohledu
choose Vlk
choose Zaútočit
choose Zaútočit
choose Vlk
print text
choose Zaútočit
choose Vlk
print text
choose Prostředí
print text
)");
    EXPECT_EQ(r.status, 0) << r.err;
    // Gathers every 'caret A B' line in order, one per 'print text'. In the fight the caret runs
    // from 120 to 136, 16 characters, the length of '*Na řadě Hrdina*'.
    std::vector<std::string> carets;
    for (std::size_t at = r.out.find("caret "); at != std::string::npos;
         at = r.out.find("caret ", at + 1))
        carets.push_back(r.out.substr(at, r.out.find('\n', at) - at));
    // Before the fight; in it, from the latest "*Na řadě Hrdina*"; after the
    // victory; and the next text after the fight.
    EXPECT_EQ(carets,
              (std::vector<std::string>{"caret 0 19", "caret 120 136", "caret 0 15", "caret 0 19"}))
        << r.out;
}

}  // namespace
}  // namespace ostrimar
