/*
 * Checks how a scripted creature handles fight styles, cover, lost turns, death and event scripts.
 * Results are read from the game text pane, the creature's fields, the fight's combatant list and
 * the current location's items. The setup loads a location "les" holding two wolves, a stone and
 * an allied fox. The wolf definition carries experience, hit points and an OnDeath script. Most
 * tests build a fresh wolf through Wolf(), while the fight tests add combatants by ID so that the
 * location, the fight and the registry all know them.
 */
#include <gtest/gtest.h>

#include "rules_fixture.h"
#include "script/cykl.h"

namespace ostrimar {
namespace {

using test::RulesTest;
using test::ScriptedCreature;
using test::Texts;

class CreatureEvents : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        Load(
            R"(<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>vlk#kamen#vlk#liska</ItemsOnStart>
</NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name>
<AttributesOnStart>EXP40,HPT10,MHP10</AttributesOnStart><OnDeath>vyje</OnDeath></NewObject>
<NewObject><ID>liska</ID><Type>bytost</Type><Name>Liška</Name><Aliance>ally</Aliance>
<AttributesOnStart>EXP25,HPT5</AttributesOnStart></NewObject>
<NewObject><ID>kamen</ID><Type>predmet</Type></NewObject>)");
    }
    // Each call makes a new wolf with 10 hit points and the OnDeath script, so a loop of cases
    // never sees state left by an earlier case.
    std::shared_ptr<ScriptedCreature> Wolf() {
        auto vlk = Make<ScriptedCreature>("vlk",
                                          "<Name>Vlk</Name>\n<OnDeath>vyje</OnDeath>\n"
                                          "<AttributesOnStart>HPT10</AttributesOnStart>");
        return vlk;
    }
    // Returns a copy of the item IDs of "les", so later changes to the location do not alter a
    // list already taken.
    Texts LocationItems() { return Sc().Objects->NajdiOkno("les")->Items; }
    Texts CombatantIds() {
        Texts ids;
        // Collects combatant IDs in fight order; a slot whose creature died reads "Mrtvola".
        for (const TBoj::Combatant& c : Fight().Combatants()) ids.push_back(c.id);
        return ids;
    }
};

TEST_F(CreatureEvents, FightStyleChangesAreToldInTheGameText) {
    struct Case {
        std::uint8_t from, to;
        bool announce;
        Texts lines;
    };
    // Every move between styles is told except three: a move to the same style, an unannounced
    // change, and a style number outside the three known ones. In all cases the new value is still
    // stored.
    for (const Case& c : {
             Case{kStyleNormal, kStyleBack, true, {"Vlk se přesunuje dozadu."}},
             Case{kStyleHeadlong, kStyleBack, true, {"Vlk se přesunuje dozadu."}},
             Case{kStyleBack, kStyleHeadlong, true, {"Vlk se pouští do bezhlavého útoku."}},
             Case{kStyleBack, kStyleNormal, true, {"Vlk se přesunuje dopředu."}},
             Case{kStyleHeadlong, kStyleNormal, true, {"Vlk nechává bezhlavého útoku."}},
             Case{kStyleNormal, kStyleHeadlong, true, {"Vlk se pouští do bezhlavého útoku."}},
             Case{kStyleHeadlong, kStyleHeadlong, true, {}},
             Case{kStyleNormal, kStyleBack, false, {}},
             Case{kStyleBack, 7, true, {}},
         }) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " to " << int(c.to));
        auto vlk = Wolf();
        vlk->FightStyle = c.from;
        // Clearing the pane makes Pane() hold only the lines of this one change.
        engine->Model().Text().Clear();
        vlk->SetFightStyle(c.to, c.announce);
        EXPECT_EQ(vlk->FightStyle, c.to);
        EXPECT_EQ(Pane(), c.lines);
    }
}

TEST_F(CreatureEvents, FightStylesHaveCzechNames) {
    struct Case {
        std::uint8_t style;
        const char* name;
    };
    // Style numbers 0, 1 and 2 have their own names, and an unknown number such as 7 is named like
    // the normal style.
    for (const Case& c : {Case{0, "Normální"}, Case{1, "Bezhlavý"}, Case{2, "Drží se vzadu"},
                          Case{7, "Normální"}}) {
        auto vlk = Wolf();
        vlk->FightStyle = c.style;
        // FightStyleName returns CP1250 text, hence the conversion before comparing with the UTF-8
        // literal.
        EXPECT_EQ(Cp1250ToUtf8(vlk->FightStyleName()), c.name);
    }
}

TEST_F(CreatureEvents, ACoveringCreatureDefendsBetter) {
    auto vlk = Wolf();
    // Taking cover sets the flag, raises the DEF the wolf reports, and is told in the pane.
    vlk->TakeCover();
    EXPECT_TRUE(vlk->Covering);
    EXPECT_EQ(vlk->GetAttribute("DEF"), 20);
    EXPECT_EQ(Pane(), (Texts{"Vlk se kryje."}));
}

TEST_F(CreatureEvents, SlowCreaturesSometimesLoseTheirTurn) {
    auto rychly = Make<ScriptedCreature>("rychly", "<AttributesOnStart>SPD30</AttributesOnStart>");
    auto pomaly = Make<ScriptedCreature>("pomaly", "<AttributesOnStart>SPD1</AttributesOnStart>");
    int fastLost = 0, slowLost = 0;
    // Over 300 tries, SPD30 must never lose a turn, while SPD1 must lose some turns but not all,
    // so the roll is random but shaped by speed.
    for (int i = 0; i < 300; ++i) {
        fastLost += rychly->LosesTurn();
        slowLost += pomaly->LosesTurn();
    }
    EXPECT_EQ(fastLost, 0);
    EXPECT_GT(slowLost, 0);
    EXPECT_LT(slowLost, 300);
    // A dead creature loses its turn and cannot act, whatever its speed.
    rychly->Dead = true;
    EXPECT_TRUE(rychly->LosesTurn());
    EXPECT_FALSE(rychly->CanAct());
}

TEST_F(CreatureEvents, ADyingCreatureRunsItsDeathScriptOnceWhileStillAlive) {
    auto vlk = Wolf();
    bool aliveInScript = false;
    // Runs in place of the OnDeath script. Seeing Dead still false here shows the script runs
    // before the death is recorded.
    vlk->onScript = [&](TObjekt&, const std::string&) {
        aliveInScript = !vlk->Dead;
        vlk->SetAttribute("HPT-5", true);  // wounding the dying again kills nothing more
        vlk->Die(true);
    };
    // Takes the wolf from 10 to 0 hit points without a message; this alone starts the death.
    vlk->SetAttribute("HPT-10", false);
    EXPECT_TRUE(aliveInScript);
    EXPECT_TRUE(vlk->Dead);
    EXPECT_EQ(vlk->runs, (Texts{"vlk:OnDeath"}));
    EXPECT_EQ(Pane(), (Texts{"Vlk umírá."}));
    // A second Die on the dead wolf neither reruns the script nor repeats the death line.
    vlk->Die(true);
    EXPECT_EQ(vlk->runs, (Texts{"vlk:OnDeath"}));
    EXPECT_EQ(Pane(), (Texts{"Vlk umírá."}));
}

TEST_F(CreatureEvents, AKilledEnemyLeavesTheLocationAndItsPlaceInTheFight) {
    // Setting the current location to "les" lets the deaths below take the wolves out of its
    // items.
    Sc().AktOkno = "les";
    auto first = Fight().AddCombatant("vlk");
    auto second = Fight().AddCombatant("vlk");
    auto liska = Fight().AddCombatant("liska");
    Fight().SetRunning(true);
    // With two living wolves, a lookup by ID resolves to the first one added.
    ASSERT_EQ(Reg().NajdiKonst("vlk"), first);

    first->Die(false);
    EXPECT_TRUE(first->Dead);
    EXPECT_EQ(Pane(), (Texts{"vyje"}));  // the death script speaks; the death itself is silent
    // The pool gains the wolf's EXP40.
    EXPECT_EQ(Fight().ExperiencePool, 40);
    // Only the first "vlk" among the location's items is removed; the other wolf, the stone and
    // the fox stay.
    EXPECT_EQ(LocationItems(), (Texts{"kamen", "vlk", "liska"}));
    EXPECT_EQ(CombatantIds(), (Texts{"Mrtvola", "vlk", "liska"}));
    EXPECT_EQ(Reg().NajdiKonst("vlk"), second);  // scripts now mean the living one

    // The 100-point wound is told as 10, the hit points the wolf had left, and it kills the wolf.
    second->SetAttribute("HPT-100", true);
    liska->Die(true);  // an ally gives the fight no experience
    // 80 is 40 from each wolf; the allied fox adds nothing.
    EXPECT_EQ(Fight().ExperiencePool, 80);
    EXPECT_EQ(LocationItems(), (Texts{"kamen"}));
    EXPECT_EQ(CombatantIds(), (Texts{"Mrtvola", "Mrtvola", "Mrtvola"}));
    EXPECT_EQ(Reg().NajdiKonst("vlk"), nullptr);
    EXPECT_EQ(Pane(), (Texts{"vyje", "Vlk zraněn za 10", "vyje", "Vlk umírá.", "Liška umírá."}));
}

TEST_F(CreatureEvents, EventScriptsRunAsTheScriptsOfTheirOwners) {
    Load(R"(<NewObject><ID>sila</ID><Type>vliv</Type><OnAply>x</OnAply><AfterHit>x</AfterHit>
</NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><InfluencesOnStart>sila</InfluencesOnStart>
<OnDeath>x</OnDeath><AfterHit>x</AfterHit></NewObject>)");
    // Adding the combatant creates its influence instance, whose OnAply has already run by the
    // time it is read.
    auto vlk = Fight().AddCombatant("vlk");
    const TVliv& sila = *vlk->Influences.at(0).instance;
    EXPECT_EQ(sila.RunMarks, "<ONAPLY>");
    vlk->RunAfterHit();
    vlk->Die(false);
    // AfterHit runs for the creature and for its influence, while OnDeath runs only for the
    // creature.
    EXPECT_EQ(vlk->RunMarks, "<AFTERHIT><ONDEATH>");
    EXPECT_EQ(sila.RunMarks, "<ONAPLY><AFTERHIT>");
    EXPECT_TRUE(Reg().Najdi("sila")->RunMarks.empty());  // the instance is a copy
}

TEST_F(CreatureEvents, ACreatureOutsideAnyFightDiesAlone) {
    // A current location ID that names a plain item gives no location, so the death reaches
    // neither the fight nor any location's items.
    Sc().AktOkno = "kamen";  // the current location is no location at all
    auto vlk = Wolf();
    vlk->Die(true);
    EXPECT_TRUE(vlk->Dead);
    EXPECT_TRUE(Fight().Combatants().empty());
    // "les" still holds its four starting items.
    EXPECT_EQ(Sc().Objects->NajdiOkno("les")->Items.size(), 4u);
}

}  // namespace
}  // namespace ostrimar
