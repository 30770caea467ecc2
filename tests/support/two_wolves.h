// A small fight the front-ends' tests share: two wolves at the gate; the
// hero's bare fists kill one with each blow, so the fight's last turn begins
// well into the text (a single wolf would leave the turn's mark at 0).
#pragma once

namespace ostrimar::test {

inline constexpr const char* kTwoWolvesAtTheGate = R"(<ScenarioStart>brana</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Stojíš před branou.</IntroText></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><ItemsOnStart>vlk#vlk</ItemsOnStart>
<Look>Za branou je cesta.</Look><OnWinFight>Brána je volná.</OnWinFight></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><WeaponStrength>10</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT40</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>1</WeaponStrength>
<AttributesOnStart>SPD30,HPT5,MHP5,EXP50,DEX1,INT1</AttributesOnStart></NewObject>
)";

}  // namespace ostrimar::test
