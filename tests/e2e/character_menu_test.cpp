/*
 * End-to-end tests of the character menu. Each test sets a scenario, plays a script of menu
 * choices and compares the whole printed output, menus and lines alike.
 */
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

class CharacterMenuTest : public test::RunnerTest {};

// Every attribute gets a distinct value, so each printed line can be traced to its source. For
// example, HPT20 and MHP25 give "Zdraví: 20" and "Maximum: 25", and ABL2 and DBL1 give the two
// "Sečné a bodné" lines.
const char* const kHero = R"(<CoinsOnStart>7</CoinsOnStart>
<NewObject><ID>byk</ID><Type>vliv</Type><Name>Síla býka</Name></NewObject>
<NewObject><ID>sin</ID><Type>okno</Type></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><Class>válečník</Class>
<AttributesOnStart>STR12,DEX11,SPD10,INT9,MHP25,HPT20,MMP8,MPT3,ATT4,DEF6,ABL2,ABO1,AFI3,AMG0,DBL1,DBO2,DFI3,DMG4,DFA5,DCA6,DAA7</AttributesOnStart>
<WeaponStrength>1K6</WeaponStrength><ArrowsOnStart>12</ArrowsOnStart><BulletsOnStart>3</BulletsOnStart>
<InfluencesOnStart>byk</InfluencesOnStart></NewObject>)";

TEST_F(CharacterMenuTest, EveryRowWritesTheCharactersValues) {
    Scenario(kHero);
    std::string script = "choose Nová hra\nchoose Postava\nprint menu\n";
    // Rows are chosen in this list's order, not the menu's, and the output follows the script:
    // Střelivo is listed fourth but printed last.
    for (const char* row : {"Zdraví", "Mana", "Úroveň", "Vlastnosti", "Bojové schopnosti", "Ovládání zbraní",
                            "Odolnost", "Vlivy", "Finance", "Střelivo"})
        script += std::string("choose ") + row + "\n";
    auto r = Play(script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(menu charactermenu -1
row Popis
row Zdraví
row Mana
row Střelivo
row Úroveň
row Vlastnosti
row Bojové schopnosti
row Ovládání zbraní
row Odolnost
row Vlivy
row Finance
row Změň styl boje
out Zdraví: 20 {0}
out Maximum: 25 {0}
out Mana: 3 {0}
out Maximum: 8 {0}
out válečník {0}
out Úroveň: 1 {0}
out Zkušenost: 1 {0}
out Další úroveň: 1000 {0}
out Síla: 12 {0}
out Obratnost: 11 {0}
out Rychlost: 10 {0}
out Intuice: 9 {0}
out Útok: 4 {0}
out Obrana: 6 {0}
out Síla zbraně: 1K6, {0}
out Styl boje: Normální {0}
out Sečné a bodné: 2 {0}
out Tupé: 1 {0}
out Střelné: 3 {0}
out Magické: 0 {0}
out Sečné a bodné: 1 {0}
out Tupé: 2 {0}
out Střelné: 3 {0}
out Magické: 4 {0}
out Oheň: 5 {0}
out Chlad: 6 {0}
out Jedy a kyseliny: 7 {0}
out Síla býka {0}
out 7 stříbrných {0}
out Šípy: 12 {0}
out Kameny: 3 {0}
)");
}

TEST_F(CharacterMenuTest, BonusPointsRaiseAnAttributeBelowItsMaximum) {
    // EXP above 1000 gives the second level, and with it three bonus points.
    Scenario(R"(<NewObject><ID>sin</ID><Type>okno</Type></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><AttributesOnStart>STR12,DEX30,EXP1500</AttributesOnStart></NewObject>)");
    // Síla goes from 12 to 13. Obratnost, at 30, is left out of the bonus menu, while SPD and INT,
    // which are not given, print as 5.
    auto r = Play("choose Nová hra\nchoose Postava\nchoose Zvýšení vlastností\nprint menu\nchoose Síla\n"
                  "print menu\nchoose Vlastnosti\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(menu bonusmenu -1
row Síla
row Rychlost
row Intuice
out Hrdina: Síla  zvýšena o  1 {0}
menu charactermenu -1
row Zvýšení vlastností
row Popis
row Zdraví
row Mana
row Střelivo
row Úroveň
row Vlastnosti
row Bojové schopnosti
row Ovládání zbraní
row Odolnost
row Vlivy
row Finance
row Změň styl boje
out Síla: 13 {0}
out Obratnost: 30 {0}
out Rychlost: 5 {0}
out Intuice: 5 {0}
)");
}

}  // namespace
}  // namespace ostrimar
