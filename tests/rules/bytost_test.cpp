/*
 * Tests TBytost's attributes: the stored value against the value read with fight modifiers,
 * influences, fight style and caps applied, the bounds a change keeps, and the lines announced to
 * the text pane and the transcript. The fixture builds each creature with ID vlk, appends the name
 * Vlk, then calls SetProperties followed by InitFromProperties, so start attributes, alliance,
 * style, spells and influences all come from property lines. Pane converts the engine's stored
 * text to UTF-8, and Enchanted and Learner override two hooks to observe or feed the attribute
 * code.
 */
#include "rules/bytost.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "session/window_model.h"
#include "scenario/cp1250.h"
#include "ui/headless/headless_host.h"

namespace ostrimar {
namespace {

class Creature : public ::testing::Test {
  protected:
    HeadlessHost host{std::filesystem::temp_directory_path(), 5};
    Engine engine{host};

    // Starts each test with an empty pane, so any output the engine writes when it is built is not
    // compared.
    void SetUp() override { engine.Model().Text().Clear(); }

    template <class T = TBytost>
    std::shared_ptr<T> Make(std::vector<std::string> properties = {}) {
        auto creature = std::make_shared<T>(&engine);
        creature->Id = "vlk";
        // The name is pushed last, so every creature made here reads as Vlk in its announcements.
        properties.push_back("<Name>Vlk</Name>");
        creature->SetProperties(std::move(properties));
        // Start attributes and the other properties are read only by this call, after
        // SetProperties.
        creature->InitFromProperties();
        return creature;
    }
    std::shared_ptr<TBytost> MakeWith(const std::string& attributes) {
        return Make({"<AttributesOnStart>" + attributes + "</AttributesOnStart>"});
    }
    // The text pane in UTF-8, for readable expectations.
    std::vector<std::string> Pane() {
        std::vector<std::string> out;
        for (const std::string& line : engine.Model().Text().Lines()) out.push_back(Cp1250ToUtf8(line));
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST_F(Creature, FreshCreatureStoresNoExperienceButReadsTheMinimum) {
    auto vlk = Make();
    EXPECT_EQ(vlk->GetBaseAttribute("EXP"), 0);
    // The stored EXP is 0, but reading it gives at least 1. Unset STR reads 5, HPT 1 and MHP 100,
    // and an unknown code reads 0.
    EXPECT_EQ(vlk->GetAttribute("EXP"), 1);
    EXPECT_EQ(vlk->GetAttribute("STR"), 5);
    EXPECT_EQ(vlk->GetAttribute("HPT"), 1);
    EXPECT_EQ(vlk->GetAttribute("MHP"), 100);
    EXPECT_EQ(vlk->GetAttribute("XYZ"), 0);
}

TEST_F(Creature, ChangesAreAnnouncedWithTheRoomTheBoundsLeave) {
    struct Case {
        const char* start;
        const char* change;
        const char* code;
        std::int32_t after;
        Texts lines;
    };
    for (const Case& c : {
             // HPT40+1000 stops at the default MHP 100 and is told as 60. STR3-10 stops at 1 and
             // is told as 2. "/12" raises to at least 12 (10 becomes 12, 15 stays), "\12" lowers
             // to at most 12 (15 becomes 12, 10 stays), and neither is told. MPT+50 stops at MMP
             // 20. XYZ is stored as 0 yet told as 4.
             Case{"HPT40", "HPT+1000", "HPT", 100, {"Vlk vyléčen za 60"}},
             Case{"HPT50", "HPT-15", "HPT", 35, {"Vlk zraněn za 15"}},
             Case{"STR10", "STR+3", "STR", 13, {"Vlk: Síla  zvýšena o  3"}},
             Case{"STR10", "STR-3", "STR", 7, {"Vlk: Síla snížena o 3"}},
             Case{"STR3", "STR-10", "STR", 1, {"Vlk: Síla snížena o 2"}},
             // A bare number sets, but is told as an increase.
             Case{"STR28", "STR5", "STR", 5, {"Vlk: Síla  zvýšena o  2"}},
             Case{"STR30", "STR+1", "STR", 30, {}},  // at the bound: nothing to tell
             Case{"STR10", "STR/12", "STR", 12, {}},
             Case{"STR15", "STR/12", "STR", 15, {}},
             Case{"STR15", "STR\\12", "STR", 12, {}},
             Case{"STR10", "STR\\12", "STR", 10, {}},
             Case{"MMP20", "MPT+50", "MPT", 20, {"Vlk: Mana  zvýšena o  20"}},
             Case{"", "XYZ+4", "XYZ", 0, {"Vlk: XYZ  zvýšena o  4"}},
         }) {
        SCOPED_TRACE(std::string(c.start) + " then " + c.change);
        auto vlk = MakeWith(c.start);
        engine.Model().Text().Clear();
        vlk->SetAttribute(c.change, true);
        EXPECT_EQ(vlk->GetBaseAttribute(c.code), c.after);
        EXPECT_EQ(Pane(), c.lines);
    }
}

TEST_F(Creature, DiceChangesApplyButAreNotTold) {
    auto vlk = MakeWith("HPT50");
    vlk->SetAttribute("HPT-1K6", true);
    // 50 minus a roll from 1 to 6 lands between 44 and 49.
    EXPECT_GE(vlk->GetBaseAttribute("HPT"), 44);
    EXPECT_LE(vlk->GetBaseAttribute("HPT"), 49);
    EXPECT_TRUE(Pane().empty());
}

TEST_F(Creature, ChangesWithoutAnnouncementWriteNothing) {
    auto vlk = MakeWith("HPT50");
    vlk->SetAttribute("HPT-10", false);
    vlk->SetAttribute("STR+3", false);
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 40);
    EXPECT_EQ(vlk->GetBaseAttribute("STR"), 8);
    EXPECT_TRUE(Pane().empty());
}

TEST_F(Creature, StoredValuesStayWithinTheirBounds) {
    struct Case {
        const char* changes;
        const char* code;
        std::int32_t value;
    };
    for (const Case& c : {
             // STR stays in 1..30, LEV at most 30, ABL at most 120, DBO at least -120, MHP at
             // least 0 and DFA at least -100. A change leaves EXP at least 1, and EXP stops at the
             // int32 maximum instead of wrapping.
             Case{"STR+100", "STR", 30}, Case{"STR-100", "STR", 1}, Case{"LEV+300", "LEV", 30},
             Case{"ABL+500", "ABL", 120}, Case{"DBO-500", "DBO", -120}, Case{"EXP-5", "EXP", 1},
             Case{"EXP+2147483647,EXP+5", "EXP", 2147483647}, Case{"MHP-1000", "MHP", 0},
             Case{"DFA-1000", "DFA", -100},
             Case{"HPT50,MHP40,HPT+0", "HPT",
                  40},  // HPT follows a lowered maximum on its next change
         }) {
        auto vlk = MakeWith(c.changes);
        EXPECT_EQ(vlk->GetBaseAttribute(c.code), c.value) << c.changes;
    }
}

TEST_F(Creature, HealthBelowOneKillsEvenWithoutAnnouncement) {
    auto vlk = MakeWith("HPT10");
    vlk->SetAttribute("HPT-10", false);
    EXPECT_TRUE(vlk->Dead);
    // Death is told even though the wound itself was not.
    EXPECT_EQ(Pane(), (Texts{"Vlk umírá."}));

    vlk->SetAttribute("HPT-5", true);  // dying again tells nothing new
    EXPECT_EQ(Pane(), (Texts{"Vlk umírá."}));
}

TEST_F(Creature, ALethalWoundIsToldBeforeTheDeath) {
    auto vlk = MakeWith("HPT10");
    vlk->SetAttribute("HPT-1000", true);
    // The wound is told as 10, the room down to 0, not as 1000.
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 0);
    EXPECT_EQ(Pane(), (Texts{"Vlk zraněn za 10", "Vlk umírá."}));
}

TEST_F(Creature, UnreadableChangeKeepsTheValueAndTellsThePlayer) {
    for (const char* bad : {"STR+X", "STR", "STR+", "STR5X", ""}) {
        SCOPED_TRACE(bad);
        auto vlk = MakeWith("STR10");
        engine.Model().Text().Clear();
        vlk->SetAttribute(bad, true);
        EXPECT_EQ(vlk->GetBaseAttribute("STR"), 10);
        ASSERT_EQ(Pane().size(), 1u);
        // Every malformed change, the empty one included, keeps STR at 10 and writes one error
        // line quoting it.
        EXPECT_EQ(Pane()[0], std::string("Chybná změna vlastnosti: ") + bad);
    }
}

TEST_F(Creature, AnUnreadableChangeInAListDoesNotStopTheOthers) {
    auto vlk = Make();
    // STR+X is refused with one error line and DEX+1 still applies, so DEX goes from 5 to 6.
    vlk->SetAttributes("STR+X,DEX+1", false);
    EXPECT_EQ(vlk->GetBaseAttribute("STR"), 5);
    EXPECT_EQ(vlk->GetBaseAttribute("DEX"), 6);
    EXPECT_EQ(Pane().size(), 1u);
}

TEST_F(Creature, AttributeListsIgnoreSpacesCaseAndSemicolons) {
    struct Case {
        const char* list;
        std::int32_t str, dex;
    };
    // Upper and lower case, spaces, semicolons and empty entries are all accepted.
    for (const Case& c : {Case{"STR10;dex+1", 10, 6}, Case{" str 12 , DEX + 2 ", 12, 7},
                          Case{"STR10,,DEX+1,", 10, 6}}) {
        auto vlk = Make();
        vlk->SetAttributes(c.list, false);
        EXPECT_EQ(vlk->GetBaseAttribute("STR"), c.str) << c.list;
        EXPECT_EQ(vlk->GetBaseAttribute("DEX"), c.dex) << c.list;
    }
    EXPECT_TRUE(Pane().empty());
}

TEST_F(Creature, HeadlongAttackAndCoveringShiftAttackAndDefence) {
    struct Case {
        std::uint8_t style;
        bool covering;
        std::int32_t att, def;
    };
    // Headlong adds 15 to ATT and reads DEF as 0. Covering adds 20 to DEF, so 15 becomes 35, or 0
    // becomes 20 when headlong. The back style changes nothing, and the stored DEF stays at 15
    // throughout.
    for (const Case& c : {Case{kStyleNormal, false, 10, 15}, Case{kStyleHeadlong, false, 25, 0},
                          Case{kStyleHeadlong, true, 25, 20}, Case{kStyleNormal, true, 10, 35},
                          Case{kStyleBack, false, 10, 15}}) {
        auto vlk = MakeWith("ATT10,DEF15");
        vlk->FightStyle = c.style;
        vlk->Covering = c.covering;
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << " covering " << c.covering);
        EXPECT_EQ(vlk->GetAttribute("ATT"), c.att);
        EXPECT_EQ(vlk->GetAttribute("DEF"), c.def);
        EXPECT_EQ(vlk->GetBaseAttribute("DEF"), 15);
    }
}

TEST_F(Creature, FightModifiersChangeTheEffectiveValueOnly) {
    auto vlk = Make();
    // A fight modifier is announced like a change of the value itself.
    vlk->AddFightModifier("STR+2");
    EXPECT_EQ(Pane(), (Texts{"Vlk: Síla  zvýšena o  2"}));
    vlk->AddFightModifier("str+2");
    // Codes match in any case, so 5 + 2 + 2 = 9 while the stored value stays 5.
    EXPECT_EQ(vlk->GetAttribute("STR"), 9);
    EXPECT_EQ(vlk->GetBaseAttribute("STR"), 5);

    vlk->AddFightModifier("STR+100");
    // The value read stops at the same upper bound of 30.
    EXPECT_EQ(vlk->GetAttribute("STR"), 30);

    vlk->AddFightModifier("remall");
    EXPECT_EQ(vlk->GetAttribute("STR"), 5);
    EXPECT_EQ(vlk->FightModifiers, "");
}

TEST_F(Creature, AFightModifierListChangesSeveralAttributes) {
    auto vlk = Make();
    vlk->AddFightModifier("STR+1,DEF-5");
    EXPECT_EQ(vlk->GetAttribute("STR"), 6);
    // DEF starts at 0, so DEF-5 reads -5.
    EXPECT_EQ(vlk->GetAttribute("DEF"), -5);
}

TEST_F(Creature, AnUnreadableFightModifierIsRefused) {
    auto vlk = Make();
    vlk->AddFightModifier("STR+1");
    engine.Model().Text().Clear();
    for (const char* bad : {"STR+X", "STR+1,DEX+Y", "DEF", ""}) {
        vlk->AddFightModifier(bad);
        // FightModifiers keeps the accepted entries, each led by a comma. A list with one bad
        // entry is refused whole, so DEX+Y is never applied.
        EXPECT_EQ(vlk->FightModifiers, ",STR+1") << bad;
    }
    // One error line for each of the four refused modifiers.
    EXPECT_EQ(Pane().size(), 4u);
    EXPECT_EQ(vlk->GetAttribute("STR"), 6);
}

TEST_F(Creature, HealthReadsAtMostTheEffectiveMaximum) {
    auto vlk = MakeWith("HPT80");
    vlk->AddFightModifier("MHP-50");
    // HPT reads the smaller of the stored 80 and the effective maximum 100 - 50 = 50.
    EXPECT_EQ(vlk->GetAttribute("HPT"), 50);
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 80);
    EXPECT_EQ(vlk->AttributeMaximum("HPT"), 50);
}

// Stands in for a creature carrying influences until they exist.
class Enchanted : public TBytost {
  public:
    using TBytost::TBytost;
    // Change list that the override returns, in the same format as fight modifiers.
    std::string changes;

  protected:
    // Hook through which the effective value picks up influence changes, here fed straight from
    // changes.
    std::string InfluenceModifiers() const override { return changes; }
};

TEST_F(Creature, InfluenceChangesFollowTheFightModifiers) {
    auto vlk = Make<Enchanted>();
    vlk->changes = "STR+2,STR+2,STR+2";  // one influence stacked three times
    // 5 + 2 + 2 + 2 = 11.
    EXPECT_EQ(vlk->GetAttribute("STR"), 11);

    vlk->AddFightModifier("STR5");  // sets first; the influences add after it
    // The fight modifier first sets 5, then the influences add 6, giving 11 again.
    EXPECT_EQ(vlk->GetAttribute("STR"), 11);
    vlk->changes = "str\\3";
    // "\3" caps the value read at 3.
    EXPECT_EQ(vlk->GetAttribute("STR"), 3);
}

class Learner : public TBytost {
  public:
    using TBytost::TBytost;
    // Counts calls of the hook.
    int checks = 0;

  protected:
    void ExperienceChanged(bool) override { ++checks; }
};

TEST_F(Creature, SettingExperienceAsksForALevelCheck) {
    auto hrdina = Make<Learner>();
    hrdina->SetAttribute("STR+1", true);
    // A change of STR never asks for a level check.
    EXPECT_EQ(hrdina->checks, 0);
    hrdina->SetAttribute("EXP+50", true);
    EXPECT_EQ(hrdina->checks, 1);
    EXPECT_EQ(hrdina->GetBaseAttribute("EXP"), 50);
}

TEST_F(Creature, AttributeTestsReadTheStoredValue) {
    auto vlk = MakeWith("LEV3");
    vlk->AddFightModifier("LEV+5");
    // CompareAttribute reads the stored LEV 3 and not the 8 read with modifiers: v2 holds, m2
    // fails, =3 holds and v5 fails.
    EXPECT_TRUE(vlk->CompareAttribute("LEVv2"));
    EXPECT_FALSE(vlk->CompareAttribute("LEVm2"));
    EXPECT_TRUE(vlk->CompareAttribute("LEV=3"));
    EXPECT_FALSE(vlk->CompareAttribute("LEVv5"));
    // The stored EXP 0 matches, although reading EXP gives 1.
    EXPECT_TRUE(vlk->CompareAttribute("EXP=0"));
}

TEST_F(Creature, ExpressionsReadEffectiveValuesAndResistances) {
    auto vlk = MakeWith("STR7,DFA50");
    EXPECT_EQ(vlk->EvaluateAttributeExpression("STR*2-1"), 13);
    // An FA term is scaled by DFA: with DFA50, 10 becomes 5, and with DFA back at 0 it stays 10.
    // STR*2-1 reads the effective STR, 7 giving 13 and 10 giving 19.
    EXPECT_EQ(vlk->EvaluateAttributeExpression("10FA"), 5);
    vlk->AddFightModifier("STR+3,DFA-50");
    EXPECT_EQ(vlk->EvaluateAttributeExpression("STR*2-1"), 19);
    EXPECT_EQ(vlk->EvaluateAttributeExpression("10FA"), 10);
    // Division by zero yields 0.
    EXPECT_EQ(vlk->EvaluateAttributeExpression("STR/0"), 0);
}

TEST_F(Creature, HarmLowersOrHealsWithAnnouncement) {
    struct Case {
        const char* start;
        const char* expression;
        const char* code;
        std::int32_t after;
        Texts lines;
    };
    for (const Case& c : {
             // 20FA with DFA50 harms 10. 2*10FA with DFA-50 harms 30. -5 becomes a heal of 4. A
             // harm to STR is told as a lowering, and a harm of 20 against 5 HPT stops at 0 and
             // kills.
             Case{"HPT50", "10", "HPT", 40, {"Vlk zraněn za 10"}},
             Case{"HPT50,DFA50", "20FA", "HPT", 40, {"Vlk zraněn za 10"}},
             Case{"HPT50,DFA-50", "2*10FA", "HPT", 20, {"Vlk zraněn za 30"}},
             Case{"HPT50", "-5", "HPT", 54, {"Vlk vyléčen za 4"}},  // -5 reads as 1-5
             Case{"HPT50", "0", "HPT", 50, {}},
             Case{"STR10", "3", "STR", 7, {"Vlk: Síla snížena o 3"}},
             Case{"HPT5", "2*10", "HPT", 0, {"Vlk zraněn za 5", "Vlk umírá."}},
         }) {
        SCOPED_TRACE(std::string(c.start) + " harmed by " + c.expression);
        auto vlk = MakeWith(c.start);
        engine.Model().Text().Clear();
        vlk->Harm(c.expression, c.code);
        EXPECT_EQ(vlk->GetBaseAttribute(c.code), c.after);
        EXPECT_EQ(Pane(), c.lines);
    }
}

TEST_F(Creature, IsBuiltFromItsProperties) {
    // SpellsOnStart and InfluencesOnStart span several property lines; entries split at line
    // breaks and at commas.
    auto vlk = Make({
        "<AttributesOnStart>STR12,DEX10,HPT30,MHP30</AttributesOnStart>",
        "<Aliance>Ally</Aliance>",
        "<AttackStyle>Vzadu</AttackStyle>",
        "<SpellsOnStart>ohen",
        "Led</SpellsOnStart>",
        "<InfluencesOnStart>jed",
        "sila,slabost</InfluencesOnStart>",
    });
    EXPECT_EQ(vlk->GetBaseAttribute("STR"), 12);
    EXPECT_EQ(vlk->GetBaseAttribute("DEX"), 10);
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 30);
    EXPECT_EQ(vlk->GetBaseAttribute("MHP"), 30);
    EXPECT_EQ(vlk->Alliance, kAlly);
    EXPECT_EQ(vlk->FightStyle, kStyleBack);
    EXPECT_EQ(vlk->Spells, (std::vector<std::string>{"ohen", "Led"}));
    std::vector<std::string> influences;
    for (const InfluenceEntry& e : vlk->Influences) influences.push_back(e.id);
    EXPECT_EQ(influences, (std::vector<std::string>{"jed", "sila", "slabost"}));
    EXPECT_EQ(vlk->DisplayName, "Vlk");
    // Building from properties writes nothing to the pane.
    EXPECT_TRUE(Pane().empty());
}

TEST_F(Creature, AllianceAndAttackStyleReadAnyCase) {
    struct Case {
        const char* property;
        std::uint8_t alliance, style;
    };
    for (const Case& c : {
             // Alliance and style match in any case. An unknown alliance such as friend falls back
             // to enemy, and an unknown style such as dopredu falls back to normal.
             Case{"<Aliance>ALLY</Aliance>", kAlly, kStyleNormal},
             Case{"<Aliance>Neutral</Aliance>", kNeutral, kStyleNormal},
             Case{"<Aliance>friend</Aliance>", kEnemy, kStyleNormal},
             Case{"<AttackStyle>Bezhlavy</AttackStyle>", kEnemy, kStyleHeadlong},
             Case{"<AttackStyle>VZADU</AttackStyle>", kEnemy, kStyleBack},
             Case{"<AttackStyle>dopredu</AttackStyle>", kEnemy, kStyleNormal},
         }) {
        auto vlk = Make({c.property});
        EXPECT_EQ(vlk->Alliance, c.alliance) << c.property;
        EXPECT_EQ(vlk->FightStyle, c.style) << c.property;
    }
    auto plain = Make();
    EXPECT_EQ(plain->Alliance, kEnemy);
    EXPECT_EQ(plain->FightStyle, kStyleNormal);
    EXPECT_TRUE(plain->Spells.empty());
}

TEST_F(Creature, SavedValuesAreStoredAsTheyStand) {
    auto hrdina = Make();
    hrdina->SetBaseAttribute("HPT", 500);  // beyond MHP: no bound applies to a load
    // LEV keeps only 258 - 256 = 2.
    hrdina->SetBaseAttribute("LEV", 258);
    EXPECT_EQ(hrdina->GetBaseAttribute("HPT"), 500);
    // The stored 500 still reads as no more than the default MHP 100.
    EXPECT_EQ(hrdina->GetAttribute("HPT"), 100);
    EXPECT_EQ(hrdina->GetBaseAttribute("LEV"), 2);
}

TEST_F(Creature, AnnouncementsReachTheTranscriptToo) {
    auto vlk = MakeWith("HPT50");
    vlk->SetAttribute("HPT-5", true);
    ASSERT_FALSE(engine.Model().Transcript().empty());
    // The same line reaches the transcript with " {0}" appended.
    EXPECT_EQ(engine.Model().Transcript().back(), Cp("Vlk zraněn za 5") + " {0}");
}

}  // namespace
}  // namespace ostrimar
