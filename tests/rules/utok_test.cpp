// One attack of one creature on another: reach, the parry roll, every kind
// of damage and what follows a hit or a parry.
#include <gtest/gtest.h>

#include "fight_fixture.h"
#include "rules/utok.h"

namespace ostrimar {
namespace {

using test::FightTest;
using test::Texts;

// Builds creatures straight from property lines, outside any loaded scenario. The exception is
// LoadArmoury, which loads weapons, registered characters and a location for the tests of reach
// and of the front.
class Attack : public FightTest {
  protected:
    void LoadArmoury() {
        // h1 to h3 are characters the party can take. vlk and liska are creatures the fight can
        // add, with liska on the allied side.
        Load(R"(<NewObject><ID>les</ID><Type>okno</Type></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name><WeaponAttack>10BL</WeaponAttack>
</NewObject>
<NewObject><ID>luk</ID><Type>zbran</Type><Name>Luk</Name><Range>long</Range><UseAmmo>Šípy</UseAmmo>
<WeaponAttack>10FI</WeaponAttack></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name></NewObject>
<NewObject><ID>liska</ID><Type>bytost</Type><Name>Liška</Name><Aliance>ally</Aliance></NewObject>
<NewObject><ID>h1</ID><Type>postava</Type><Name>Adam</Name></NewObject>
<NewObject><ID>h2</ID><Type>postava</Type><Name>Bára</Name></NewObject>
<NewObject><ID>h3</ID><Type>postava</Type><Name>Cyril</Name></NewObject>)");
        Sc().AktOkno = "les";
    }
    // A creature with these attributes and more properties (UTF-8 lines).
    CreaturePtr Being(const std::string& id, const std::string& name, const std::string& attributes,
                      const std::string& more = "") {
        return Make<TBytost>(id, "<Name>" + name + "</Name>\n<AttributesOnStart>" + attributes +
                                     "</AttributesOnStart>\n" + more);
    }
    // The attacker of the worked example and its target.
    CreaturePtr Knight() {
        return Being("rytir", "Rytíř", "ATT10,STR10,DEX10,INT5,ABL20,LEV2",
                     "<WeaponStrength>2K6BL</WeaponStrength>");
    }
    CreaturePtr Wolf() { return Being("vlk", "Vlk", "DEX8,INT5,STR10,LEV2,HPT50,MHP50"); }
};

TEST_F(Attack, TheWorkedExampleHitsNineTimesInTenAndWoundsForSevenOnARollOfSeven) {
    // The knight's chance of 91 against the wolf is the threshold that the parry roll must stay
    // below for the blow to land.
    EXPECT_EQ(HitChance(*Wolf(), *Knight(), AttackText(*Knight())), 91);
    // The predicate names the draws in the order the attack makes them: the parry roll out of 100,
    // then 2K6 as two draws out of 6 plus 2. A wound of 7 takes the wolf's HPT from 50 to 43.
    RestartWithRolls([](IHost& h) {
        int parry = h.RandomBelow(100);
        int dice = h.RandomBelow(6) + h.RandomBelow(6) + 2;
        return parry < 91 && dice == 7;
    });
    auto rytir = Knight();
    auto vlk = Wolf();
    ReceiveAttack(*vlk, *rytir);
    EXPECT_EQ(Pane(), (Texts{"Rytíř útočí.", "Vlk zraněn za 7"}));
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 43);
    // A landed blow records the attacker and sets the event parameter to the target's ID.
    EXPECT_EQ(vlk->LastAttacker.lock(), rytir);
    EXPECT_EQ(Sc().EventParamId, "vlk");
}

TEST_F(Attack, ARollAtOrAboveTheHitChanceIsParried) {
    RestartWithRolls([](IHost& h) { return h.RandomBelow(100) >= 91; });
    auto rytir = Knight();
    auto vlk = Wolf();
    ReceiveAttack(*vlk, *rytir);
    EXPECT_EQ(Pane(), (Texts{"Rytíř útočí.", "Vlk úspěšně kryje."}));
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 50);
    // A parried blow leaves LastAttacker unset.
    EXPECT_EQ(vlk->LastAttacker.lock(), nullptr);
}

TEST_F(Attack, TheHitChanceStaysBetweenFiveAndAHundredPerCent) {
    auto weakling = Being("slaby", "Slaboch", "ATT-100,STR1,DEX1,INT1");
    auto master = Being("mistr", "Mistr", "ATT100,STR30,DEX30,INT30");
    auto wall = Being("zed", "Zeď", "DEF100,DEX30,INT30");
    auto straw = Being("slama", "Sláma", "DEX1,INT1");
    // Whatever the attributes, the hit chance is clamped: the hopeless weakling still gets 5, and
    // the master against straw gets 100.
    EXPECT_EQ(HitChance(*wall, *weakling, "1"), 5);
    EXPECT_EQ(HitChance(*straw, *master, "1"), 100);
}

TEST_F(Attack, TheParryRollTakesOneKindOfTheAttackOrNone) {
    struct Case {
        const char* text;
        const char* kind;
    };
    // One kind alone is the answer, and empty terms are skipped. MG beside one other kind yields
    // that other kind. BL with BO yields none, as do three kinds and 10FA,3.
    for (const Case& c : {Case{"2K6BL,,", "BL"}, Case{"1K6BO", "BO"}, Case{"1K6FI,1K4MG", "FI"},
                          Case{"1K6MG", "MG"}, Case{"2K6BL,1K4BO", ""}, Case{"1K6BO,1K4MG", "BO"},
                          Case{"10FA,3", ""}, Case{"1K4MG,1K6BO,1K8BL", ""}}) {
        EXPECT_EQ(ParryKind(c.text), c.kind) << c.text;
    }
}

TEST_F(Attack, FireColdAndPoisonAreHeldOffByResistanceInPerCent) {
    struct Case {
        const char* weapon;
        const char* resistance;
        const char* wound;  // empty: no wound is told
    };
    // Resistance takes its per cent off the term: 10FA wounds 5 at DFA50 and 15 at DFA-50, 10CA at
    // DCA30 wounds 7, and 10AA at DAA25 gives 7.5, told as 8. At DFA100 nothing is told. A fire
    // resistance leaves the lowercase aa term at its full 10.
    for (const Case& c :
         {Case{"10FA", "DFA50", "5"}, Case{"10FA", "DFA-50", "15"}, Case{"10FA", "DFA0", "10"},
          Case{"10FA", "DFA100", ""}, Case{"10CA", "DCA30", "7"}, Case{"10AA", "DAA25", "8"},
          Case{"10aa", "DFA100", "10"}}) {
        SCOPED_TRACE(std::string(c.weapon) + " against " + c.resistance);
        engine->Model().Text().Clear();
        // DEX 30 makes every blow land.
        auto drak = Being("drak", "Drak", "DEX30",
                          std::string("<WeaponStrength>") + c.weapon + "</WeaponStrength>");
        // A fresh wolf is made for each case, so every wound is dealt against full health of 50.
        auto vlk = Being("vlk", "Vlk", std::string("HPT50,MHP50,") + c.resistance);
        ReceiveAttack(*vlk, *drak);
        Texts expected = {"Drak útočí."};
        if (*c.wound) expected.push_back(std::string("Vlk zraněn za ") + c.wound);
        EXPECT_EQ(Pane(), expected);
    }
}

TEST_F(Attack, AnArcherDoesSixtyPerCentAgainstABrawlerWhoCanReachIt) {
    struct Case {
        const char* target;
        int wound;
    };
    // A brawler target that cannot reach the archer takes the full 5. One that can reach it takes
    // 60 per cent of 5, which is 3.
    for (const Case& c : {
             Case{"", 3},
             Case{"<AttackStyle>vzadu</AttackStyle>", 5},  // cannot strike from the back
             Case{"<Range>long</Range>", 5},               // an archer too
             Case{"<Flying>1</Flying>", 5},
         }) {
        SCOPED_TRACE(c.target);
        engine->Model().Text().Clear();
        auto strelec = Being("strelec", "Střelec", "DEX25",
                             "<Range>long</Range>\n<WeaponStrength>10</WeaponStrength>");
        auto vlk = Being("vlk", "Vlk", "STR10,DEX1,INT1,HPT50,MHP50", c.target);
        ReceiveAttack(*vlk, *strelec);
        EXPECT_EQ(Pane(), (Texts{"Střelec útočí.", "Vlk zraněn za " + std::to_string(c.wound)}));
    }
}

TEST_F(Attack, EachDamageTermKeepsItsOwnKindAndTheTermsStopAtTheKill) {
    // 10BL and 10BO: no kind for the parry, but ABL counts for the first
    // term and ABO for the second.
    auto obr =
        Being("obr", "Obr", "DEX25,ABL100", "<WeaponStrength>10BL,10BO,10FA</WeaponStrength>");
    auto vlk = Being("vlk", "Vlk", "STR10,DEX1,INT1,HPT200,MHP200");
    ReceiveAttack(*vlk, *obr);
    // BL: x 100, p 3*5+25-40 = 0: 0.5*10*10 = 50. BO: x 0, p 4*5-40 = -20: 3.15.
    EXPECT_EQ(Pane(),
              (Texts{"Obr útočí.", "Vlk zraněn za 50", "Vlk zraněn za 3", "Vlk zraněn za 10"}));

    engine->Model().Text().Clear();
    // Zajíc has only 40 HPT, so the first term's 50 is told as 40 and it dies. The BO and FA terms
    // are never dealt.
    auto zajic = Being("zajic", "Zajíc", "STR10,DEX1,INT1,HPT40,MHP40");
    ReceiveAttack(*zajic, *obr);
    EXPECT_EQ(Pane(), (Texts{"Obr útočí.", "Zajíc zraněn za 40", "Zajíc umírá."}));
}

TEST_F(Attack, PositionsDecideWhoCanBeReached) {
    LoadArmoury();
    // Puts a creature in the back row and returns it, so a case can be built inline.
    auto back = [](const CreaturePtr& c) {
        c->FightStyle = kStyleBack;
        return c;
    };
    // A spell object whose Range replaces the attacker's own for the reach check. The long case is
    // written Long, so the range is read without regard to case.
    auto spell = [&](const char* range) {
        return Make<TObjekt>("kouzlo", std::string("<Range>") + range + "</Range>");
    };
    const std::string prefix = "Touto zbraní";
    struct Case {
        const char* what;
        CreaturePtr attacker, target;
        std::shared_ptr<TObjekt> spell;
        const char* refusal;  // null: the attack reaches
    };
    auto melee = [&] { return Being("vlk", "Vlk", "", ""); };
    auto archer = [&] { return Being("strelec", "Střelec", "", "<Range>long</Range>"); };
    auto flyer = [&] { return Being("netopyr", "Netopýr", "", "<Flying>1</Flying>"); };
    // Outside a fight nobody stands at the front, so the allies hold it.
    Case cases[] = {
        {"melee from the back", back(melee()), melee(), nullptr, " nelze útočit ze zadní pozice."},
        {"melee at a flyer", melee(), flyer(), nullptr, " nelze zasáhnout létající cíl."},
        {"arrow at a flyer", archer(), flyer(), nullptr, nullptr},
        {"arrow from the back", back(archer()), back(melee()), nullptr, nullptr},
        {"enemy melee at the back row", melee(), back(melee()), nullptr,
         " nelze zaútočit na cíl v zadní pozici."},
        {"long spell from the back", back(melee()), flyer(), spell("Long"), nullptr},
        {"short spell from the back", back(archer()), melee(), spell("short"),
         " nelze útočit ze zadní pozice."},
    };
    // Each case is asked twice. With talking on, a refusal is written after the Touto zbraní
    // prefix; with talking off, the pane stays empty whatever the answer.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine->Model().Text().Clear();
        bool reaches = c.attacker->CanAttack(*c.target, c.spell.get(), true);
        EXPECT_EQ(reaches, c.refusal == nullptr);
        EXPECT_EQ(Pane(), c.refusal ? Texts{prefix + c.refusal} : Texts{});
        engine->Model().Text().Clear();
        c.attacker->CanAttack(*c.target, c.spell.get(), false);
        EXPECT_TRUE(Pane().empty());
    }
}

TEST_F(Attack, TheSideWithTwoMoreFightersAtTheFrontHoldsIt) {
    LoadArmoury();
    struct Case {
        int allies, enemies, alliesBack, enemiesBack;
        int dominant;
    };
    // A side alone at the front holds it. When both sides are there, one holds it only with at
    // least two more fighters, so 1 against 2 is nobody's front and 1 against 3 belongs to the
    // enemies.
    for (const Case& c : {
             Case{0, 0, 0, 0, kAlly},  // nobody at the front: the allies
             Case{1, 0, 0, 0, kAlly},
             Case{0, 1, 0, 0, kEnemy},
             Case{1, 1, 0, 0, kNeutral},
             Case{1, 2, 0, 0, kNeutral},
             Case{1, 3, 0, 0, kEnemy},
             Case{3, 1, 0, 0, kAlly},
             Case{1, 1, 2, 0, kNeutral},  // who stays back does not count
             Case{1, 2, 0, 2, kNeutral},
         }) {
        SCOPED_TRACE(testing::Message() << c.allies << " allies against " << c.enemies);
        Party().Clear();
        Fight().ClearCombatants();
        // Up to three characters, then allied creatures.
        const char* heroes[] = {"h1", "h2", "h3"};
        // The first three allies are the characters h1 to h3, and any further ones are allied
        // liska creatures. Allies past the front count go to the back row.
        for (int i = 0; i < c.allies + c.alliesBack; ++i) {
            CreaturePtr ally;
            if (i < 3) {
                Party().AddMember(heroes[i]);
                ally = Member(heroes[i]);
            } else {
                ally = Fight().AddCombatant("liska");
            }
            ally->FightStyle = i < c.allies ? kStyleNormal : kStyleBack;
        }
        for (int i = 0; i < c.enemies + c.enemiesBack; ++i)
            Fight().AddCombatant("vlk")->FightStyle = i < c.enemies ? kStyleNormal : kStyleBack;
        EXPECT_EQ(Fight().DominantSide(), c.dominant);
        // Characters outlive Party().Clear(), so without this reset their back-row style would
        // carry into the next case.
        for (const char* h : heroes) Member(h)->FightStyle = kStyleNormal;
    }
}

TEST_F(Attack, ABackRowTargetCanBeReachedInMeleeOnlyByTheSideHoldingTheFront) {
    LoadArmoury();
    Join({"h1", "h2"});
    auto adam = Member("h1");
    auto bara = Member("h2");
    bara->FightStyle = kStyleBack;
    auto vlk = Fight().AddCombatant("vlk");
    auto zadni = Fight().AddCombatant("vlk");
    zadni->FightStyle = kStyleBack;
    // One against one at the front: nobody holds it.
    EXPECT_TRUE(vlk->CanAttack(*adam, nullptr, false));
    EXPECT_FALSE(vlk->CanAttack(*bara, nullptr, false));
    EXPECT_FALSE(adam->CanAttack(*zadni, nullptr, false));
    // Two more wolves make three against Adam, enough to hold the front.
    Fight().AddCombatant("vlk");
    Fight().AddCombatant("vlk");
    // Three against one: the wolves hold the front.
    EXPECT_TRUE(vlk->CanAttack(*bara, nullptr, false));
    EXPECT_FALSE(adam->CanAttack(*zadni, nullptr, false));
    // Bára returns to the front before the fight is emptied, so the party has two at the front
    // against none.
    bara->FightStyle = kStyleNormal;
    Fight().ClearCombatants();
    zadni = Fight().AddCombatant("vlk");
    zadni->FightStyle = kStyleBack;
    // Two against nobody: the party holds it.
    EXPECT_TRUE(adam->CanAttack(*zadni, nullptr, false));
}

TEST_F(Attack, AMeleeHitPullsABackRowTargetToTheFrontAndIsRemembered) {
    auto rytir = Being("rytir", "Rytíř", "DEX30", "<WeaponStrength>2</WeaponStrength>");
    auto strelec = Being("strelec", "Střelec", "DEX30",
                         "<Range>long</Range>\n<WeaponStrength>2</WeaponStrength>");
    auto vlk = Being("vlk", "Vlk", "HPT50,MHP50", "<AttackStyle>vzadu</AttackStyle>");
    ReceiveAttack(*vlk, *strelec);
    // A ranged hit does not move a back-row target.
    EXPECT_EQ(vlk->FightStyle, kStyleBack);
    EXPECT_EQ(vlk->LastAttacker.lock(), strelec);
    ReceiveAttack(*vlk, *rytir);
    // A melee hit pulls the target forward, and the move is written only once.
    EXPECT_EQ(vlk->FightStyle, kStyleNormal);
    EXPECT_EQ(vlk->LastAttacker.lock(), rytir);
    EXPECT_EQ(PaneCount("Vlk se přesunuje dopředu."), 1);
}

TEST_F(Attack, AParriedFlyingBrawlerMayTakeACounterBlow) {
    // blow is captured from the last draw, so the expected wound can be worked out after the
    // attack.
    int blow = 0;
    RestartWithRolls([&](IHost& h) {
        // The bat has no attributes, so its chance against the wolf is the minimum 5 and any roll
        // from 5 up is a parry. Then comes a 30 per cent counter chance and a blow of 0 to 10.
        bool parried = h.RandomBelow(100) >= 5;
        bool strikesBack = h.RandomBelow(100) < 30;
        blow = h.RandomBelow(11);
        return parried && strikesBack && blow > 0;
    });
    auto netopyr = Being("netopyr", "Netopýr", "HPT50,MHP50", "<Flying>1</Flying>");
    auto vlk = Being("vlk", "Vlk", "DEF100,DEX30,INT30,ATT20");
    ReceiveAttack(*vlk, *netopyr);
    // (ATT 20 of the wolf - DEF 0 of the bat + 100) + 10 = 130 per cent of the roll.
    std::int64_t wound = RoundHalfEven(130.0 * blow / 100.0);
    EXPECT_EQ(Pane(), (Texts{"Netopýr útočí.", "Vlk úspěšně kryje.",
                             "Netopýr zraněn za " + std::to_string(wound)}));
}

TEST_F(Attack, ACharacterSpendsAmmunitionHitOrMissAndLearnsFromAKill) {
    RestartWithRolls([](IHost& h) { return h.RandomBelow(100) >= 5; });
    LoadArmoury();
    auto adam =
        Make<TPostava>("h1",
                       "<Name>Adam</Name>\n<AttributesOnStart>DEX25</AttributesOnStart>\n"
                       "<StuffOnStart>luk</StuffOnStart>\n<ArrowsOnStart>1</ArrowsOnStart>");
    adam->FindWeapon();
    auto zed = Being("zed", "Zeď", "DEF100,DEX30,INT30");
    ASSERT_TRUE(adam->CanAttack(*zed, nullptr, true));
    ReceiveAttack(*zed, *adam);
    // The parried shot still spends the arrow. A fresh check with talking on refuses and writes
    // Došlo střelivo.
    EXPECT_EQ(adam->Arrows, 0);
    EXPECT_FALSE(adam->CanAttack(*zed, nullptr, true));
    EXPECT_EQ(Pane(), (Texts{"Adam útočí.", "Zeď úspěšně kryje.", "Došlo střelivo."}));

    engine->Model().Text().Clear();
    // FindWeapon is called after each change to Equipment, before the next attack.
    adam->Equipment = {"mec"};
    adam->FindWeapon();
    auto vlk = Being("vlk", "Vlk", "EXP50,STR10,DEX1,INT1,HPT1");
    ReceiveAttack(*vlk, *adam);
    // The wound told is 1, the wolf's whole HPT, while the weapon practice below counts the full 5
    // damage. The kill brings Adam 10 experience from the wolf's EXP 50.
    EXPECT_EQ(Pane(), (Texts{"Adam útočí.", "Vlk zraněn za 1", "Vlk umírá."}));
    EXPECT_EQ(adam->GetBaseAttribute("EXP"), 10);
    // BL: x 0, p 3*5+25-40 = 0: 5 damage, a tenth of it practice.
    EXPECT_DOUBLE_EQ(adam->WeaponPractice[0], 0.5);

    engine->Model().Text().Clear();
    adam->Equipment.clear();
    adam->FindWeapon();
    // With nothing equipped, the attack line says the attack is made without a weapon.
    ReceiveAttack(*Being("zajic", "Zajíc", "HPT50"), *adam);
    EXPECT_EQ(Pane().front(), "Adam útočí (beze zbraně).");
}

}  // namespace
}  // namespace ostrimar
