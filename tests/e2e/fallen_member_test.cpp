// A party member felled by the round's events at the start of his own turn.
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

using test::RunnerTest;

class FallenMember : public RunnerTest {};

// The fight begins with the hero poisoned at 4 health; the first tick of the
// poison, at the start of his turn, fells him. The wolf is slow and weak.
std::string Glade(bool withCompanion) {
    return std::string(R"(<ScenarioStart>mytina</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Na mýtině čeká vlk.)") +
           (withCompanion ? " ADDCHAR(druzka);" : "") + R"(</IntroText></NewObject>
<NewObject><ID>mytina</ID><Type>okno</Type><Name>Mýtina</Name><ItemsOnStart>vlk</ItemsOnStart>
<OnStartFight>Vlk vyrazil. ADDVLIV(hrdina,jed);</OnStartFight><OnWinFight>Mýtina je volná.</OnWinFight></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><WeaponStrength>10</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT4</AttributesOnStart></NewObject>
<NewObject><ID>druzka</ID><Type>postava</Type><Name>Družka</Name><WeaponStrength>10</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT40</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>1</WeaponStrength>
<AttributesOnStart>SPD1,DEX1,HPT5,MHP5,EXP50</AttributesOnStart></NewObject>
<NewObject><ID>jed</ID><Type>vliv</Type><Name>Jed</Name><ExpireType>combine</ExpireType><Expire>9</Expire>
<Interval>1</Interval><Cyklus>Jed pálí. HARM(%1,10);</Cyklus></NewObject>
)";
}

TEST_F(FallenMember, AHeroFelledByPoisonAtTheStartOfHisTurnPlaysNoTurnAndTheFightIsLost) {
    Scenario(Glade(false));
    auto r = Play("choose Nová hra\nchoose V dohledu\nchoose Vlk\nchoose Zaútočit\nprint menu\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("*Na řadě Hrdina*"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Hrdina padá."), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("menu prohravbojimenu"), std::string::npos) << r.out;
}

TEST_F(FallenMember, AFelledMemberIsPassedOverAndTheOthersFightOn) {
    Scenario(Glade(true));
    auto r = Play(
        "choose Nová hra\nchoose V dohledu\nchoose Vlk\nchoose Zaútočit\nprint menu\n"
        "choose Zaútočit\nchoose Vlk\nkey Semicolon\nprint status\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find("*Na řadě Hrdina*"), std::string::npos) << r.out;
    const std::size_t fell = r.out.find("Hrdina padá.");
    const std::size_t companion = r.out.find("*Na řadě Družka*");
    ASSERT_NE(fell, std::string::npos) << r.out;
    ASSERT_NE(companion, std::string::npos) << r.out;
    EXPECT_LT(fell, companion);
    EXPECT_NE(r.out.find("Mýtina je volná."), std::string::npos) << r.out;
    // Revived after the victory, as any fallen member is.
    EXPECT_NE(r.out.find("status Hrdina 1/40"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ostrimar
