// The commands that start fights and act on creatures and groups.
#include <gtest/gtest.h>

#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "session/hlavnimenu.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

// Each test gets a world with one location, les, holding the creature vlk; two characters, Adam
// (h1, class mág) and Bára (h2); and an influence, jed, that lowers STR by one for each stack in
// use. Where no start value names STR, the tests expect it to be 5.
class FightCommands : public InterpFixture {
  protected:
    FightCommands() {
        LoadScenario(
            R"(<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>vlk</ItemsOnStart></NewObject>
<NewObject><ID>h1</ID><Type>postava</Type><Name>Adam</Name><Class>mág</Class>
<AttributesOnStart>HPT20,MHP20,SPD30</AttributesOnStart></NewObject>
<NewObject><ID>h2</ID><Type>postava</Type><Name>Bára</Name><AttributesOnStart>SPD30,HPT20,MHP20</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>0</WeaponStrength>
<AttributesOnStart>SPD30,HPT20,MHP20</AttributesOnStart></NewObject>
<NewObject><ID>jed</ID><Type>vliv</Type><Multiply>1</Multiply><IfUsing>STR-1</IfUsing></NewObject>)");
        // In the turn test, the combatant that GOFIGHT creates is the wolf, which is the only item
        // in this location.
        Sc().AktOkno = "les";
        // Adam is made the active character and Bára joins the party. The tests show that scripts
        // resolve D to whichever character is active at the moment, so in a fight D moves with the
        // turn.
        Sc().Party->SetActiveCharacter("h1");
        Sc().Party->AddMember("h2");
    }
    std::shared_ptr<TPostava> Adam() { return Sc().Objects->NajdiPostavu("h1"); }
    std::shared_ptr<TPostava> Bara() { return Sc().Objects->NajdiPostavu("h2"); }
    TBoj& Fight() { return *Sc().Fight; }
    // Empties the text pane, so that each case compares only the lines that its own script wrote.
    void Clear() { engine_->Model().Text().Clear(); }
};

// None of these targets exists, yet every keyword is still taken as a command. The only output is
// the leading text, and no unknown-keyword line is echoed back. The loop ends with no fight
// started and Adam's base STR still at 5.
TEST_F(FightCommands, EveryCommandIsRecognisedEvenWithoutATarget) {
    for (const char* script :
         {"KRYT(nikdo);", "NEXTFIGHTROUND;", "SETFIGHTSTYLE(nikdo,2);", "ADDVLIV(nikdo,jed);",
          "REMVLIV(nikdo,jed);", "ADDSPELL(nikdo,x);", "REMSPELL(nikdo,x);",
          "SETATTRIB(nikdo,STR+1);", "CHANGEATTRIB(nikdo,STR+1);",
          "CHANGEATTRIBFIGHT(nikdo,STR+1);", "HARM(nikdo,5);", "SETATTRIBALL(allenemies,STR+1);",
          "CHANGEATTRIBALL(allenemies,STR+1);", "CHANGEATTRIBFIGHTALL(allenemies,STR+1);",
          "HARMALL(allenemies,5);", "CHANGEAMMO(nikdo,5,sipy);", "REMBONUS(nikdo);",
          "kryt(vlk);"}) {
        SCOPED_TRACE(script);
        Clear();
        Run(std::string("Ticho. ") + script);
        EXPECT_EQ(Text(), (Lines{"Ticho."}));
    }
    EXPECT_FALSE(Fight().Running());
    EXPECT_EQ(Adam()->GetBaseAttribute("STR"), 5);
}

// Three stacks lower STR from 5 to 2. A third argument of 0 removes one stack (STR 3), and 1
// removes them all. With no third argument, both remaining stacks go at once.
TEST_F(FightCommands, InfluencesComeInStacksAndGoOneOrAllAtOnce) {
    Run("ADDVLIV(D,jed);ADDVLIV(D,jed);ADDVLIV(D,jed);");
    EXPECT_EQ(Adam()->GetAttribute("STR"), 2);
    Run("REMVLIV(D,jed,0);");
    EXPECT_EQ(Adam()->GetAttribute("STR"), 3);
    Run("REMVLIV(D,jed,1);");
    EXPECT_FALSE(Adam()->HasInfluence("jed"));
    Run("ADDVLIV(D,jed);ADDVLIV(D,jed);REMVLIV(D,jed);");
    EXPECT_FALSE(Adam()->HasInfluence("jed"));
}

// SETATTRIB moves the base value (STR 5→6), while CHANGEATTRIB and CHANGEATTRIBFIGHT move only the
// current value (base DEX stays 5 but DEX reads 7). HARM takes from base HPT (20→15) and reports
// it.
TEST_F(FightCommands, AttributesChangeForGoodOrForTheFightAndHarmIsTold) {
    Run("SETATTRIB(D,STR+1);CHANGEATTRIB(D,DEX+2);CHANGEATTRIBFIGHT(D,INT-1);HARM(D,5);");
    EXPECT_EQ(Adam()->GetBaseAttribute("STR"), 6);
    EXPECT_EQ(Adam()->GetBaseAttribute("DEX"), 5);
    EXPECT_EQ(Adam()->GetAttribute("DEX"), 7);
    EXPECT_EQ(Adam()->GetAttribute("INT"), 4);
    EXPECT_EQ(Adam()->GetBaseAttribute("HPT"), 15);
    EXPECT_EQ(Text(), (Lines{"Adam: Síla  zvýšena o  1", "Adam: Obratnost  zvýšena o  2",
                             "Adam: Intuice snížena o 1", "Adam zraněn za 5"}));
    Clear();
    // HARM with an attribute takes from that attribute's base (STR 6→4). Following the trailing
    // comment, -3 becomes 1-3 = -2, so HPT goes 15 - (-2) = 17.
    Run("HARM(D,2,STR);HARM(D,-3);");
    EXPECT_EQ(Adam()->GetBaseAttribute("STR"), 4);
    EXPECT_EQ(Adam()->GetBaseAttribute("HPT"), 17);  // -3 reads as 1-3
}

// Only the exact lowercase names allallies and allenemies pick one side. A differently cased name
// such as AllAllies, or any other name such as everybody, reaches both the party and the wolf.
TEST_F(FightCommands, GroupCommandsNameTheirGroupExactly) {
    struct Case {
        const char* script;
        int adamStr, wolfStr;
    };
    for (const Case& c : {Case{"SETATTRIBALL(allallies,STR+1);", 6, 5},
                          Case{"SETATTRIBALL(allenemies,STR+1);", 5, 6},
                          Case{"SETATTRIBALL(AllAllies,STR+1);", 6, 6},
                          Case{"CHANGEATTRIBALL(everybody,STR+1);", 6, 6},
                          Case{"CHANGEATTRIBFIGHTALL(allallies,STR+1);", 6, 5},
                          Case{"HARMALL(allenemies,2,STR);", 5, 3}}) {
        SCOPED_TRACE(c.script);
        // Every case starts from the same state: no combatants, party STR back to 5, and fight
        // modifiers cleared, so an earlier CHANGEATTRIBFIGHTALL cannot leak into the next case.
        Fight().ClearCombatants();
        for (const auto& member : {Adam(), Bara()}) {
            member->SetAttributes("STR5", false);
            member->FightModifiers.clear();
        }
        auto vlk = Fight().AddCombatant("vlk");
        // The fight is marked running only after the wolf is added, because allenemies finds its
        // enemies among the combatants.
        Fight().SetRunning(true);
        Run(c.script);
        EXPECT_EQ(Adam()->GetAttribute("STR"), c.adamStr);
        // Bára is checked against adamStr because any command that reaches allies changes both
        // party members alike.
        EXPECT_EQ(Bara()->GetAttribute("STR"), c.adamStr);
        EXPECT_EQ(vlk->GetAttribute("STR"), c.wolfStr);
    }
    Fight().ClearCombatants();
    Clear();
    // With no combatants, allenemies reaches nobody, while allallies still harms both members in
    // party order.
    Run("HARMALL(allenemies,5);");  // outside a fight: nobody
    EXPECT_TRUE(Text().empty());
    Run("HARMALL(allallies,5);");
    EXPECT_EQ(Text(), (Lines{"Adam zraněn za 5", "Bára zraněn za 5"}));
}

// When no fight is running, creature commands write nothing, and the scenario's vlk object is not
// a TBytost afterwards.
TEST_F(FightCommands, CreatureCommandsOutsideAFightLeaveTheScenarioCreatureAlone) {
    Run("KRYT(vlk);SETATTRIB(vlk,STR+1);HARM(vlk,5);ADDVLIV(vlk,jed);");
    EXPECT_TRUE(Text().empty());
    EXPECT_EQ(dynamic_cast<TBytost*>(Obj("vlk").get()), nullptr);
}

// Amounts add up for each kind and are floored at zero (5 arrows minus 10 leaves 0). The kind sipy
// matches in any case, but šípy counts as stones (3→5). A non-numeric amount such as hodně changes
// nothing.
TEST_F(FightCommands, AmmunitionAndBonusPointsNeverGoBelowNothing) {
    struct Case {
        const char* script;
        int arrows, stones;
    };
    Adam()->BonusPoints = 1;
    for (const Case& c :
         {Case{"CHANGEAMMO(D,5,Sipy);", 5, 0}, Case{"CHANGEAMMO(D,3,kameny);", 5, 3},
          Case{"CHANGEAMMO(D,-10,sipy);", 0, 3}, Case{"CHANGEAMMO(D,2,šípy);", 0, 5},
          Case{"CHANGEAMMO(D,hodně,sipy);", 0, 5}}) {
        SCOPED_TRACE(c.script);
        Run(c.script);
        EXPECT_EQ(Adam()->Arrows, c.arrows);
        EXPECT_EQ(Adam()->Stones, c.stones);
    }
    Run("REMBONUS(D);REMBONUS(D);");
    // The second REMBONUS meets 0 bonus points and leaves them at 0.
    EXPECT_EQ(Adam()->BonusPoints, 0);
}

// Adding the same spell twice in different case stores it once, and removal ignores case too,
// which leaves only mor. Bára, who has no class, learns nothing.
TEST_F(FightCommands, SpellsAreLearntAndForgottenBySpellcastersOnly) {
    Run("ADDSPELL(D,blesk);ADDSPELL(D,Blesk);ADDSPELL(h2,blesk);ADDSPELL(D,mor);REMSPELL(D,BLESK)"
        ";");
    EXPECT_EQ(Adam()->Spells, (Lines{"mor"}));
    EXPECT_TRUE(Bara()->Spells.empty());
}

// Cover and a style change each end the current character's turn, passing it from h1 to h2 and
// back again. The second SETFIGHTSTYLE acts on Bára because D is now the active character.
TEST_F(FightCommands, TakingCoverOrChangingStyleUsesUpTheTurnInAFight) {
    Run("GOFIGHT(hned);");
    ASSERT_TRUE(Fight().Running());
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "h1");
    Run("KRYT(D);");
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "h2");
    EXPECT_TRUE(Adam()->Covering);
    Run("SETFIGHTSTYLE(D,2);");
    EXPECT_EQ(Bara()->FightStyle, kStyleBack);
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "h1");
    EXPECT_FALSE(Adam()->Covering);  // cleared when its turn began
    // A creature's cover or style uses up nobody's turn.
    Run("KRYT(vlk);SETFIGHTSTYLE(vlk,1);");
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "h1");
    EXPECT_TRUE(Fight().Combatants().at(0).creature->Covering);
    // NEXTFIGHTROUND passes the turn on to h2 and leaves the main menu showing.
    Run("NEXTFIGHTROUND;");
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "h2");
    EXPECT_EQ(engine_->Menu().MenuName, "mainmenu");

    // Outside a fight a style change is only told.
    Fight().ClearCombatants();
    Clear();
    // Once the fight is cleared, style 1 only prints Bára's line. The active character stays h2.
    Run("SETFIGHTSTYLE(D,1);");
    EXPECT_EQ(Text(), (Lines{"Bára se pouští do bezhlavého útoku."}));
    EXPECT_EQ(Sc().Party->ActiveCharacterId, "h2");
}

}  // namespace
}  // namespace ostrimar::test
