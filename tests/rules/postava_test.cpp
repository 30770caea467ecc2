/*
 * Tests the character rules: how a character is built from properties, who may use or equip which
 * items, which weapon is held, attribute changes from worn items, attack specs and bonuses,
 * after-hit scripts, ammunition, experience and levels, weapon practice and dying. The fixture
 * loads a fixed set of items, and Hero builds a ScriptedCharacter whose runs list and onScript
 * hook record the scripts it triggers. Most tests build a fresh hero per case and clear the pane
 * first, so expectations see only that case's messages.
 */
#include <gtest/gtest.h>

#include <limits>

#include "rules_fixture.h"

namespace ostrimar {
namespace {

using test::RulesTest;
using test::ScriptedCharacter;
using test::ScriptedCreature;
using test::Texts;

// dyka's SubType MEC and prilba's Helma differ only in case from mec and helma, to show that types
// clash regardless of case. luk takes both hands. paveza is a second left-hand shield.
class Character : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        Load(
            R"(<NewObject><ID>stit</ID><Type>vybaveni</Type><SubType>stit</SubType><Hand>Left</Hand>
<IfUsing>DEF+5</IfUsing></NewObject>
<NewObject><ID>paveza</ID><Type>vybaveni</Type><SubType>stit</SubType><Hand>left</Hand></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name><SubType>mec</SubType><Hand>right</Hand>
<WeaponAttack>1K8BL</WeaponAttack><AttackBonus>1FA</AttackBonus><AfterHit>x</AfterHit></NewObject>
<NewObject><ID>dyka</ID><Type>zbran</Type><SubType>MEC</SubType><Hand>right</Hand></NewObject>
<NewObject><ID>sekera</ID><Type>zbran</Type><SubType>sekera</SubType><Hand>right</Hand>
<WeaponAttack>1K10BL</WeaponAttack></NewObject>
<NewObject><ID>luk</ID><Type>zbran</Type><SubType>luk</SubType><Hand>both</Hand><Range>Long</Range>
<UseAmmo>Šípy</UseAmmo><WeaponAttack>1K6FI</WeaponAttack></NewObject>
<NewObject><ID>prak</ID><Type>zbran</Type><Hand>right</Hand><UseAmmo>kameny</UseAmmo></NewObject>
<NewObject><ID>helma</ID><Type>vybaveni</Type><SubType>helma</SubType><IfUsing>DEF+2,STR+10</IfUsing>
</NewObject>
<NewObject><ID>prilba</ID><Type>vybaveni</Type><SubType>Helma</SubType></NewObject>
<NewObject><ID>prsten</ID><Type>vybaveni</Type><IfUsing>STR+3</IfUsing><AttackBonus>1K4CA</AttackBonus>
</NewObject>
<NewObject><ID>hul</ID><Type>zbran</Type><CanUse>Kouzelník, hrdina2</CanUse></NewObject>
<NewObject><ID>sila</ID><Type>vliv</Type><AttackBonus>2</AttackBonus><AfterHit>x</AfterHit></NewObject>)");
    }

    // Each call builds a new character with the id "hrdina", with any extra properties appended
    // after its type and name.
    std::shared_ptr<ScriptedCharacter> Hero(const std::string& more = "") {
        return Make<ScriptedCharacter>("hrdina",
                                       "<Type>postava</Type>\n<Name>Hrdina</Name>\n" + more);
    }
    // Only ids loaded in SetUp are looked up here.
    TObjekt& Item(const std::string& id) { return *Reg().Najdi(id); }
};

// The enemy Aliance is overridden, so a character is built as an ally. Items are split on CRLF.
// The non-numeric BulletsOnStart leaves the stones at 0.
TEST_F(Character, IsBuiltAsAnAllyWithItsItemsAndAmmunition) {
    auto hrdina = Hero(
        "<Aliance>enemy</Aliance>\n<ItemsOnStart>mec\r\nluk</ItemsOnStart>\n"
        "<StuffOnStart>helma</StuffOnStart>\n<ArrowsOnStart>12</ArrowsOnStart>\n"
        "<BulletsOnStart>hodně</BulletsOnStart>");
    EXPECT_EQ(hrdina->Alliance, kAlly);
    EXPECT_EQ(hrdina->Inventory, (Texts{"mec", "luk"}));
    EXPECT_EQ(hrdina->Equipment, (Texts{"helma"}));
    EXPECT_EQ(hrdina->Arrows, 12);
    EXPECT_EQ(hrdina->Stones, 0);
    EXPECT_EQ(hrdina->HeldWeapon(), nullptr);  // found when it joins the party
}

// CanUse is searched as text for the class or the id, and the class matches here in another case.
// A refusal is appended after the existing line. With reporting off, nothing is written.
TEST_F(Character, ItemsRestrictedToSomeCharactersAskForTheirClassOrId) {
    struct Case {
        const char* id;
        const char* cls;
        bool allowed;
    };
    for (const Case& c : {
             Case{"kouzelnik", "KOUZELNÍK", true},
             Case{"hrdina2", "", true},
             Case{"hrdina", "", true},  // any part of the text: "hrdina2" contains it
             Case{"bojovnik", "valecnik", false},
             Case{"bojovnik", "", false},
         }) {
        SCOPED_TRACE(std::string(c.id) + " of class " + c.cls);
        auto who = Make<TPostava>(c.id, std::string("<Class>") + c.cls + "</Class>");
        engine->Model().Text().Clear();
        engine->Model().Text().AppendLine("before");
        EXPECT_EQ(who->CanUseItem(Item("hul"), true), c.allowed);
        EXPECT_TRUE(who->CanUseItem(Item("mec"), true));  // no CanUse: everybody
        EXPECT_EQ(Pane(),
                  (c.allowed ? Texts{"before"} : Texts{"Tato postava nemůže předmět použít."}));
        engine->Model().Text().Clear();
        who->CanUseItem(Item("hul"), false);
        EXPECT_TRUE(Pane().empty());
    }
}

// Traced cases: a bow needs both hands, so a shield blocks it. sekera is another type and takes
// mec's hand. dyka shares mec's type. paveza fails on both type and hand, and only the hands
// message remains. prsten needs no hand. An unknown used item is ignored.
TEST_F(Character, UsedItemsNeedFreeHandsAndDistinctTypes) {
    const std::string kType = "Postava může používat jen jeden předmět tohoto typu.";
    const std::string kHands = "Ruce jsou plné.";
    struct Case {
        Texts used;
        const char* item;
        Texts message;  // empty: allowed
    };
    for (const Case& c : {
             Case{{"stit"}, "mec", {}},
             Case{{"stit"}, "luk", {kHands}},
             Case{{"luk"}, "stit", {kHands}},
             Case{{"mec"}, "sekera", {}},  // the new weapon takes the old one's hand
             Case{{"mec"}, "dyka", {kType}},
             Case{{"helma"}, "prilba", {kType}},
             Case{{"helma"}, "helma", {kType}},
             Case{{"stit"}, "paveza", {kHands}},  // both refusals: the last one stays
             Case{{"stit", "mec"}, "prsten", {}},
             Case{{"neznamy"}, "luk", {}},
             Case{{}, "luk", {}},
         }) {
        SCOPED_TRACE(std::string("putting on ") + c.item);
        auto hrdina = Hero();
        hrdina->Equipment = c.used;
        engine->Model().Text().Clear();
        EXPECT_EQ(hrdina->CanEquip(Item(c.item), true), c.message.empty());
        EXPECT_EQ(Pane(), c.message);
    }
}

// The displaced sword goes to the end of the inventory, and the shield keeps its place in
// Equipment.
TEST_F(Character, ANewWeaponSendsTheOldOneBackToTheInventory) {
    auto hrdina = Hero();
    hrdina->Inventory = {"lano"};
    EXPECT_TRUE(hrdina->Equip(Item("stit"), true));
    EXPECT_TRUE(hrdina->Equip(Item("mec"), true));
    EXPECT_EQ(hrdina->HeldWeapon()->Id, "mec");
    EXPECT_TRUE(hrdina->Equip(Item("sekera"), true));
    EXPECT_EQ(hrdina->HeldWeapon()->Id, "sekera");
    EXPECT_EQ(hrdina->Equipment, (Texts{"stit", "sekera"}));
    EXPECT_EQ(hrdina->Inventory, (Texts{"lano", "mec"}));

    EXPECT_FALSE(hrdina->Equip(Item("luk"), true));  // the shield keeps a hand busy
    EXPECT_EQ(hrdina->HeldWeapon()->Id, "sekera");
    EXPECT_TRUE(hrdina->Unequip(Item("sekera")));
    EXPECT_EQ(hrdina->HeldWeapon(), nullptr);
    // Unequipping an item that is no longer worn fails.
    EXPECT_FALSE(hrdina->Unequip(Item("sekera")));
    EXPECT_EQ(hrdina->Equipment, (Texts{"stit"}));
}

// A refused weapon changes neither the held weapon, the equipment nor the inventory.
TEST_F(Character, AWeaponOfTheSameTypeIsRefused) {
    auto hrdina = Hero();
    hrdina->Equip(Item("mec"), false);
    EXPECT_FALSE(hrdina->Equip(Item("dyka"), false));
    EXPECT_EQ(hrdina->HeldWeapon()->Id, "mec");
    EXPECT_EQ(hrdina->Equipment, (Texts{"mec"}));
    EXPECT_TRUE(hrdina->Inventory.empty());
}

// mec comes before sekera, so the later weapon wins. The unknown id is skipped without registering
// anything, and with no weapon worn none is held.
TEST_F(Character, TheLastWeaponAmongUsedItemsIsHeld) {
    auto hrdina = Hero("<StuffOnStart>mec\r\nhelma\r\nsekera\r\nprsten\r\nneznamy</StuffOnStart>");
    int registered = Reg().Count();
    hrdina->FindWeapon();
    EXPECT_EQ(hrdina->HeldWeapon()->Id, "sekera");
    hrdina->Equipment = {"helma"};
    hrdina->FindWeapon();
    EXPECT_EQ(hrdina->HeldWeapon(), nullptr);
    EXPECT_EQ(Reg().Count(), registered);
}

// Once the game is cleared, the sword's object is gone. The attack falls back to the character's
// own WeaponStrength with an empty bonus after the comma, and no weapon script runs.
TEST_F(Character, AWeaponGoneWithItsGameIsNoLongerHeld) {
    auto hrdina = Hero("<WeaponStrength>1K3BO</WeaponStrength>");
    hrdina->Equip(Item("mec"), false);
    ASSERT_NE(hrdina->HeldWeapon(), nullptr);
    Sc().ClearAll();
    EXPECT_EQ(hrdina->HeldWeapon(), nullptr);
    EXPECT_EQ(hrdina->GetAttackSpec(), "1K3BO,");
    EXPECT_FALSE(hrdina->IsRanged());
    hrdina->RunAfterHit();
    EXPECT_TRUE(hrdina->runs.empty());
}

// STR 28 + 10 from helma + 3 from prsten = 41, and DEF comes from helma's +2. The base STR stays
// 28.
TEST_F(Character, UsedItemsChangeAttributesBeyondTheirBounds) {
    auto hrdina = Hero("<AttributesOnStart>STR28</AttributesOnStart>");
    hrdina->Equipment = {"helma", "prsten", "neznamy"};
    int registered = Reg().Count();
    EXPECT_EQ(hrdina->GetAttribute("STR"), 41);
    EXPECT_EQ(hrdina->GetAttribute("DEF"), 2);
    EXPECT_EQ(hrdina->GetAttribute("DEX"), 5);
    EXPECT_EQ(hrdina->GetBaseAttribute("STR"), 28);
    EXPECT_EQ(Reg().Count(), registered);  // unknown used items register no placeholders
}

// The spec is the attack, a comma, then the bonus. The sword's attack replaces the character's own
// WeaponStrength, and the bonus 2FA stays.
TEST_F(Character, AttacksComeFromTheWeaponOrTheCharacterItself) {
    auto hrdina = Hero("<WeaponStrength>1K3BO</WeaponStrength>");
    hrdina->WeaponBonus = "2FA";
    EXPECT_EQ(hrdina->GetAttackSpec(), "1K3BO,2FA");
    EXPECT_FALSE(hrdina->IsRanged());
    hrdina->Equip(Item("mec"), false);
    EXPECT_EQ(hrdina->GetAttackSpec(), "1K8BL,2FA");
    hrdina->Equip(Item("prsten"), false);
    hrdina->AddInfluence("sila");
    // The bonuses come in this order: the influence, then the sword, then the ring.
    EXPECT_EQ(hrdina->GetAttackBonuses(), "2,1FA,1K4CA");
    hrdina->Equip(Item("luk"), false);  // hands: the sword leaves, the bow needs both
    EXPECT_TRUE(hrdina->IsRanged());

    // Range LONG counts as ranged regardless of case, while short range does not.
    auto strelec = Make<TPostava>("strelec", "<Range>LONG</Range>");
    EXPECT_TRUE(strelec->IsRanged());
    auto vlk = Make<TBytost>("vlk", "<WeaponStrength>2K4BL</WeaponStrength>\n<Range>short</Range>");
    EXPECT_EQ(vlk->GetAttackSpec(), "2K4BL,");
    EXPECT_FALSE(vlk->IsRanged());
}

// The order is the character itself, then its influences, then its weapon.
TEST_F(Character, AfterAHitTheCharacterItsInfluencesAndItsWeaponReact) {
    auto hrdina = Hero("<AfterHit>x</AfterHit>");
    hrdina->AddInfluence("sila");
    hrdina->Equip(Item("mec"), false);
    hrdina->RunAfterHit();
    EXPECT_EQ(hrdina->runs, (Texts{"hrdina:AfterHit", "sila:AfterHit", "mec:AfterHit"}));
}

// A bow needs arrows, and stones do not help. A sling needs stones. A sword or no weapon needs no
// ammunition. A line is written only when the attack is refused and reporting is on.
TEST_F(Character, AnEmptyQuiverStopsTheAttack) {
    struct Case {
        const char* weapon;
        int arrows, stones;
        bool report;
        bool allowed;
    };
    for (const Case& c : {
             Case{"luk", 0, 5, true, false},
             Case{"luk", 0, 5, false, false},
             Case{"luk", 1, 0, true, true},
             Case{"prak", 3, 0, true, false},
             Case{"prak", 0, 1, true, true},
             Case{"mec", 0, 0, true, true},
             Case{"", 0, 0, true, true},
         }) {
        SCOPED_TRACE(testing::Message()
                     << c.weapon << " arrows " << c.arrows << " stones " << c.stones);
        auto hrdina = Hero();
        if (*c.weapon) hrdina->Equip(Item(c.weapon), false);
        hrdina->Arrows = c.arrows;
        hrdina->Stones = c.stones;
        auto vlk = Make<TBytost>("vlk");
        engine->Model().Text().Clear();
        engine->Model().Text().AppendLine("before");
        EXPECT_EQ(hrdina->CanAttack(*vlk, nullptr, c.report), c.allowed);
        bool told = !c.allowed && c.report;
        EXPECT_EQ(Pane(), (told ? Texts{"before", "Došlo střelivo."} : Texts{"before"}));
    }
}

// Traced: 999+2 = 1001 is more than 1000, so level 2 with 3 bonus points. A gain of 4001 still
// rises only one level. LEV2 with 1500+600 = 2100 is more than 2000, giving level 3.
TEST_F(Character, ExperienceRaisesOneLevelAtATime) {
    struct Case {
        const char* start;
        std::int32_t gain;
        int level;
        std::int32_t bonus;
    };
    for (const Case& c : {
             Case{"EXP999", 2, 2, 3},
             Case{"EXP999", 1, 1, 0},  // 1000 is not more than 1000
             Case{"EXP999", 4001, 2, 3},
             Case{"LEV2,EXP1500", 600, 3, 3},
         }) {
        SCOPED_TRACE(std::string(c.start) + " + " + std::to_string(c.gain));
        auto hrdina = Hero(std::string("<AttributesOnStart>") + c.start + "</AttributesOnStart>");
        engine->Model().Text().Clear();
        hrdina->GainExperience(c.gain, true);
        EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), c.level);
        EXPECT_EQ(hrdina->BonusPoints, c.bonus);
        EXPECT_EQ(Pane(), (c.bonus ? Texts{"Hrdina: další úroveň!"} : Texts{}));
    }
}

// A level raises MHP and HPT by the same 5 to 10, and MMP and MPT likewise. Announcing off keeps
// the pane empty.
TEST_F(Character, ALevelBringsHealthManaAndBonusPoints) {
    auto hrdina = Hero("<AttributesOnStart>MHP40,HPT30,MMP20,MPT10,EXP999</AttributesOnStart>");
    hrdina->GainExperience(2, false);
    EXPECT_EQ(hrdina->GetBaseAttribute("EXP"), 1001);
    std::int32_t health = hrdina->GetBaseAttribute("MHP") - 40;
    std::int32_t mana = hrdina->GetBaseAttribute("MMP") - 20;
    EXPECT_GE(health, 5);
    EXPECT_LE(health, 10);
    EXPECT_EQ(hrdina->GetBaseAttribute("HPT"), 30 + health);
    EXPECT_GE(mana, 5);
    EXPECT_LE(mana, 10);
    EXPECT_EQ(hrdina->GetBaseAttribute("MPT"), 10 + mana);
    EXPECT_TRUE(Pane().empty());

    // A character with no mana maximum gains no mana from a level.
    auto valecnik = Hero("<AttributesOnStart>MMP0,EXP999</AttributesOnStart>");
    valecnik->GainExperience(2, false);
    EXPECT_EQ(valecnik->GetBaseAttribute("MMP"), 0);
    EXPECT_EQ(valecnik->GetBaseAttribute("MPT"), 0);
}

// After the gain EXP is 5000 at level 2. Each further check raises one level: 3 needs more than
// 2000 and 4 more than 4000. The next needs 8000, so it stops, with 3 × 3 = 9 bonus points.
TEST_F(Character, ABigGainWaitsForTheNextChangeToRaiseAgain) {
    auto hrdina = Hero("<AttributesOnStart>EXP999</AttributesOnStart>");
    hrdina->GainExperience(4001, true);
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 2);
    hrdina->GainExperience(0, true);
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 3);
    hrdina->SetAttribute("EXP+0", false);  // any change of EXP checks again
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 4);
    EXPECT_EQ(hrdina->BonusPoints, 9);
    hrdina->SetAttribute("EXP+0", false);
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 4);
}

// Starting attributes raise the level silently. The announced change prints the gain and then the
// level line, with the spacing kept as shown.
TEST_F(Character, ExperienceChangesTellOfALevelOnlyWhenAnnounced) {
    auto hrdina = Hero("<AttributesOnStart>EXP1500</AttributesOnStart>");
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 2);
    EXPECT_TRUE(Pane().empty());
    hrdina->SetAttribute("EXP+600", true);
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 3);
    EXPECT_EQ(Pane(), (Texts{"Hrdina: Zkušenost  zvýšena o  600", "Hrdina: další úroveň!"}));
}

// The requirement doubles from 1000: level 22 needs 1000 × 2^21 = 2097152000. Level 23 would
// overflow int32 and is held at its maximum, as is level 255.
TEST_F(Character, TheNextLevelNeedsTwiceTheExperience) {
    struct Case {
        int level;
        std::int32_t experience;
    };
    for (const Case& c : {Case{0, 1000}, Case{1, 1000}, Case{2, 2000}, Case{4, 8000},
                          Case{22, 2097152000}, Case{23, std::numeric_limits<std::int32_t>::max()},
                          Case{255, std::numeric_limits<std::int32_t>::max()}}) {
        auto hrdina = Hero();
        hrdina->SetBaseAttribute("LEV", c.level);
        EXPECT_EQ(hrdina->NextLevelExperience(), c.experience) << "level " << c.level;
    }
    auto veteran = Hero();
    veteran->SetBaseAttribute("LEV", 40);
    veteran->SetBaseAttribute("EXP", std::numeric_limits<std::int32_t>::max() - 5);
    // At level 40 the requirement is the int32 maximum, which experience held at that maximum
    // never exceeds.
    veteran->GainExperience(100, false);  // experience stops at the top, no level
    EXPECT_EQ(veteran->GetBaseAttribute("EXP"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(veteran->GetBaseAttribute("LEV"), 40);
}

// WeaponPractice index 1 serves BO and index 0 serves BL. The skill rises when practice exceeds
// skill × 10 + 100, and that amount is then taken off. Traced: 90+12.5 = 102.5 > 100 leaves 2.5,
// then 1107.5 > 110 leaves 997.5. This rise also granted 50 experience.
TEST_F(Character, PractiseWithAWeaponKindRaisesItsSkill) {
    auto hrdina = Hero("<AttributesOnStart>ABL119</AttributesOnStart>");
    hrdina->WeaponPractice[1] = 90;
    hrdina->PracticeWeapon("BO", 12.5);
    EXPECT_EQ(hrdina->GetBaseAttribute("ABO"), 1);
    EXPECT_DOUBLE_EQ(hrdina->WeaponPractice[1], 2.5);
    EXPECT_EQ(hrdina->GetBaseAttribute("EXP"), 50);

    hrdina->PracticeWeapon("BO", 105);  // 107.5 of 110: not yet
    EXPECT_EQ(hrdina->GetBaseAttribute("ABO"), 1);
    hrdina->PracticeWeapon("BO", 1000);  // one point per call, however much
    EXPECT_EQ(hrdina->GetBaseAttribute("ABO"), 2);
    EXPECT_DOUBLE_EQ(hrdina->WeaponPractice[1], 997.5);

    hrdina->WeaponPractice[0] = 1300;
    hrdina->PracticeWeapon("BL", 1);  // 1301 > 119 * 10 + 100
    EXPECT_EQ(hrdina->GetBaseAttribute("ABL"), 120);
    hrdina->WeaponPractice[0] = 2000;
    hrdina->PracticeWeapon("BL", 1);
    EXPECT_EQ(hrdina->GetBaseAttribute("ABL"), 120);  // the skill's maximum

    // FA, lower-case bo and an empty kind leave ABO as it was.
    for (const char* other : {"FA", "bo", ""}) hrdina->PracticeWeapon(other, 5000);
    EXPECT_EQ(hrdina->GetBaseAttribute("ABO"), 2);
}

// In a fight HPT stays at 1 and outside it falls to 0. Dead is already set when the OnDeath script
// runs. Calling Die again afterwards adds neither a second script run nor another line.
TEST_F(Character, AFallenCharacterKeepsOneHealthInAFight) {
    for (bool fight : {true, false}) {
        SCOPED_TRACE(fight ? "in a fight" : "outside a fight");
        Fight().SetRunning(fight);
        auto hrdina = Hero("<AttributesOnStart>HPT10</AttributesOnStart>\n<OnDeath>x</OnDeath>");
        engine->Model().Text().Clear();
        bool deadInScript = false;
        hrdina->onScript = [&](TObjekt&, const std::string&) { deadInScript = hrdina->Dead; };
        hrdina->SetAttribute("HPT-20", false);
        EXPECT_TRUE(hrdina->Dead);
        EXPECT_TRUE(deadInScript);
        EXPECT_EQ(hrdina->GetBaseAttribute("HPT"), fight ? 1 : 0);
        EXPECT_EQ(Pane(), (Texts{fight ? "Hrdina padá." : "Hrdina umírá."}));
        hrdina->Die(true);
        EXPECT_EQ(hrdina->runs, (Texts{"hrdina:OnDeath"}));
        EXPECT_EQ(Pane().size(), 1u);
    }
}

}  // namespace
}  // namespace ostrimar
