// Spells: learning them, what a cast costs and risks, whom it reaches, and
// how creatures choose spells and targets on their turns.
#include <gtest/gtest.h>

#include <functional>

#include "fight_fixture.h"
#include "rules/kouzla.h"
#include "script/vyhodnoceni.h"

namespace ostrimar {
namespace {

using test::FightTest;
using test::Texts;

// Four spells here carry a CanCrash of -1000, far below the values the failure-chance test checks,
// so casts with them are expected to succeed without rigged rolls. h1 misses 10 health (HPT20 of
// MHP30) and h2 misses 20, which the healing-target test relies on.
const char* const kTower =
    R"(<NewObject><ID>vez</ID><Type>okno</Type><ItemsOnStart>vlk#vlk#carodej</ItemsOnStart></NewObject>
<NewObject><ID>h1</ID><Type>postava</Type><Name>Adam</Name><Class>Kouzelník</Class>
<AttributesOnStart>INT10,MPT20,HPT20,MHP30</AttributesOnStart></NewObject>
<NewObject><ID>h2</ID><Type>postava</Type><Name>Bára</Name><AttributesOnStart>HPT10,MHP30</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>0</WeaponStrength>
<AttributesOnStart>SPD30</AttributesOnStart></NewObject>
<NewObject><ID>carodej</ID><Type>bytost</Type><Name>Čaroděj</Name><Class>Čaroděj</Class>
<WeaponStrength>0</WeaponStrength><AttributesOnStart>SPD30,INT10,MPT7</AttributesOnStart></NewObject>
<NewObject><ID>knez</ID><Type>bytost</Type><Name>Kněz</Name><Class>kněz</Class><Aliance>ally</Aliance>
</NewObject>
<NewObject><ID>leceni</ID><Type>kouzlo</Type><Name>Léčení</Name><Applicable>ally</Applicable>
<SubType>healing</SubType><Cost>4</Cost><CanCrash>-1000</CanCrash><InfluenceOn>zdravi</InfluenceOn>
<UseSpell>Světlo léčí.</UseSpell></NewObject>
<NewObject><ID>blesk</ID><Type>kouzlo</Type><Name>Blesk</Name><Applicable>enemy</Applicable>
<SubType>attack</SubType><Cost>2</Cost><CanCrash>-1000</CanCrash><InfluenceOn>spaleni</InfluenceOn>
<Usable>Fight</Usable><UseSpell>Zahřmělo.</UseSpell></NewObject>
<NewObject><ID>stit</ID><Type>kouzlo</Type><Name>Štít</Name><Applicable>self</Applicable><Cost>3</Cost>
<CanCrash>-1000</CanCrash><InfluenceOn>ochrana</InfluenceOn></NewObject>
<NewObject><ID>mor</ID><Type>kouzlo</Type><Name>Mor</Name><Applicable>allenemies</Applicable>
<Cost>1</Cost><CanCrash>-1000</CanCrash><InfluenceOn>nemoc</InfluenceOn></NewObject>
<NewObject><ID>zdravi</ID><Type>vliv</Type></NewObject>
<NewObject><ID>spaleni</ID><Type>vliv</Type></NewObject>
<NewObject><ID>ochrana</ID><Type>vliv</Type></NewObject>
<NewObject><ID>nemoc</ID><Type>vliv</Type></NewObject>
)";

// Every test starts with the tower loaded, made the current window, and with h1 and h2 joined to
// the party.
class Spells : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        LoadTower();
    }
    // Load comes first, so the ids that are set and joined below are already loaded.
    void LoadTower() {
        Load(kTower);
        Sc().AktOkno = "vez";
        Join({"h1", "h2"});
    }
    ObjPtr Spell(const char* id) { return Reg().Najdi(id); }
    // This builds a spell with the id "kouzlo" from the given properties, for cases that need a
    // spell not in the tower.
    std::shared_ptr<TObjekt> SpellOf(const std::string& utf8Properties) {
        return Make<TObjekt>("kouzlo", utf8Properties);
    }
    // The fight in the tower, as its start would build it, without turns.
    void Fighting() {
        // The order follows the tower's ItemsOnStart, so Combatant(0) and Combatant(1) are the two
        // vlk copies and Combatant(2) is carodej.
        for (const char* id : {"vlk", "vlk", "carodej"}) Fight().AddCombatant(id);
        Fight().SetRunning(true);
    }
    // at() throws if the index is beyond the combatants added.
    CreaturePtr Combatant(int i) { return Fight().Combatants().at(i).creature; }
    // A character's cast takes its target name from the event parameter. The caster is always h1,
    // and the last argument asks for messages to be reported.
    bool Cast(const char* spell, const char* target) {
        Sc().EventParamId = target;
        return CharacterCastSpell(*engine, *Member("h1"), Spell(spell), true);
    }
};

// Traced cases: INT 6 with CanCrash 10 gives (10-6)*5+10 = 30. INT 1 gives 45. INT 5 with 100
// gives 125, so there is no cap at 100. INT 30 gives 0 rather than a negative value. CanCrash -20
// at INT 10 is held at 0.
TEST_F(Spells, TheFailureChanceGrowsFivePerCentForEachIntuitionPointBelowTen) {
    struct Case {
        int intuition, canCrash, chance;
    };
    for (const Case& c : {Case{6, 10, 30}, Case{10, 0, 0}, Case{30, 0, 0}, Case{1, 0, 45},
                          Case{10, -20, 0}, Case{5, 100, 125}}) {
        auto caster = Make<TBytost>(
            "c", "<AttributesOnStart>INT" + std::to_string(c.intuition) + "</AttributesOnStart>");
        auto spell = SpellOf("<CanCrash>" + std::to_string(c.canCrash) + "</CanCrash>");
        EXPECT_EQ(SpellFailureChance(*caster, spell.get()), c.chance)
            << c.intuition << " " << c.canCrash;
        // With no spell, the chance is zero whatever the intuition.
        EXPECT_EQ(SpellFailureChance(*caster, nullptr), 0);
    }
}

// Mana drops by the cost of 5 (20 to 15) on success and on failure alike. Only success applies the
// influence and grants 3 × 5 = 15 experience.
TEST_F(Spells, AFailedCastSaysSoAndStillCostsTheMana) {
    for (bool fails : {true, false}) {
        SCOPED_TRACE(fails);
        // INT 6 and CanCrash 10: 30 per cent.
        RestartWithRolls([&](IHost& h) { return (h.RandomBelow(100) < 30) == fails; });
        // Restarting discards the fixture's state, so the tower is loaded again with vratke added
        // and h1 joined anew.
        Load(
            kTower +
            std::string("<NewObject><ID>vratke</ID><Type>kouzlo</Type><Applicable>self</Applicable>"
                        "<Cost>5</Cost><CanCrash>10</CanCrash><InfluenceOn>ochrana</InfluenceOn>"
                        "</NewObject>"));
        Join({"h1"});
        auto adam = Member("h1");
        // INT 6 against CanCrash 10 is the 30 per cent case traced in the first test.
        adam->SetAttributes("INT6", false);
        EXPECT_TRUE(CharacterCastSpell(*engine, *adam, Spell("vratke"), true));
        EXPECT_EQ(adam->GetBaseAttribute("MPT"), 15);
        EXPECT_EQ(adam->HasInfluence("ochrana"), !fails);
        EXPECT_EQ(adam->GetBaseAttribute("EXP"), fails ? 0 : 15);
        // vratke has no UseSpell text, so a success leaves the pane empty.
        EXPECT_EQ(Pane(), fails ? Texts{"Kouzlo selhalo."} : Texts{});
    }
}

// Usable is matched without regard to case. An empty value or "any" allows the spell everywhere.
// Mana passes at cost 20 against MPT 20 and fails at 21. When both the place and the mana refuse,
// only the place message is shown.
TEST_F(Spells, ASpellMayBeRefusedForThePlaceOrForWantOfMana) {
    struct Case {
        const char* usable;
        bool fight;
        int cost;
        const char* refusal;  // null: allowed
    };
    for (const Case& c : {
             Case{"Fight", false, 0, "Kouzlo nelze použít mimo boj."},
             Case{"fight", true, 0, nullptr},
             Case{"NoFight", true, 0, "Kouzlo nelze použít v boji."},
             Case{"nofight", false, 0, nullptr},
             Case{"", true, 20, nullptr},
             Case{"any", false, 21, "Není dostatek many pro provedení kouzla."},
             Case{"Fight", false, 21, "Kouzlo nelze použít mimo boj."},
         }) {
        SCOPED_TRACE(std::string(c.usable) + (c.fight ? " in a fight" : " outside"));
        Fight().SetRunning(c.fight);
        // Clearing the pane per case lets the expectations see only this case's output.
        engine->Model().Text().Clear();
        auto spell = SpellOf(std::string("<Usable>") + c.usable + "</Usable>\n<Cost>" +
                             std::to_string(c.cost) + "</Cost>");
        EXPECT_EQ(CanCastSpell(*Member("h1"), *spell, true), c.refusal == nullptr);
        EXPECT_EQ(Pane(), c.refusal ? Texts{c.refusal} : Texts{});
        // With reporting off the result is the same but nothing is added. The pane still holds the
        // line from the call above, hence a size of 1.
        EXPECT_EQ(CanCastSpell(*Member("h1"), *spell, false), c.refusal == nullptr);
        EXPECT_EQ(Pane().size(), c.refusal ? 1u : 0u);
        // Refused, the character pays nothing.
        if (c.refusal) {
            Sc().EventParamId.clear();
            EXPECT_FALSE(CharacterCastSpell(*engine, *Member("h1"), spell, false));
            EXPECT_EQ(Member("h1")->GetBaseAttribute("MPT"), 20);
        }
    }
    // A null spell is refused with its own message.
    EXPECT_FALSE(CharacterCastSpell(*engine, *Member("h1"), nullptr, true));
    EXPECT_EQ(Pane().back(), "Kouzlo nenalezeno.");
}

// Mana drops 20 to 16 by the cost. The caster is recorded both in the interpreter and as the
// registry constant W.
TEST_F(Spells, AHealingSpellReachesTheChosenMemberAndTeachesTheCaster) {
    EXPECT_TRUE(Cast("leceni", "h2"));
    EXPECT_TRUE(Member("h2")->HasInfluence("zdravi"));
    EXPECT_FALSE(Member("h1")->HasInfluence("zdravi"));
    EXPECT_EQ(Member("h1")->GetBaseAttribute("EXP"), 12);  // three times the cost of 4
    EXPECT_EQ(Member("h1")->GetBaseAttribute("MPT"), 16);
    EXPECT_EQ(Pane(), (Texts{"Světlo léčí."}));
    EXPECT_EQ(engine->Interpreter().Caster.lock(), Member("h1"));
    EXPECT_EQ(Reg().NajdiKonst("W"), Member("h1"));

    // A "self" spell goes to the caster whatever the event parameter names.
    EXPECT_TRUE(Cast("stit", "h2"));
    EXPECT_TRUE(Member("h1")->HasInfluence("ochrana"));
    EXPECT_FALSE(Member("h2")->HasInfluence("ochrana"));
}

TEST_F(Spells, InAFightASpellOnAnEnemyReachesTheCombatantChosenInTheMenu) {
    Fighting();
    // The name "vlk" matches two combatants, so the pushed menu row decides which one is hit.
    engine->Menu().PushSelection(1);  // the second wolf's row
    EXPECT_TRUE(Cast("blesk", "vlk"));
    EXPECT_FALSE(Combatant(0)->HasInfluence("spaleni"));
    EXPECT_TRUE(Combatant(1)->HasInfluence("spaleni"));
    EXPECT_EQ(Pane(), (Texts{"Zahřmělo."}));
}

// allenemies cast by a creature reaches all three combatants, the caster itself included, and no
// party member. With no target given, the message names only the spell. Mana goes 7 to 6.
TEST_F(Spells, AGroupSpellReachesEveryCombatantOrTheWholeParty) {
    Fighting();
    auto carodej = Combatant(2);
    CreatureCastSpell(*engine, *carodej, Spell("mor"), nullptr, true);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Combatant(i)->HasInfluence("nemoc")) << i;
    EXPECT_FALSE(Member("h1")->HasInfluence("nemoc"));
    EXPECT_EQ(Pane(), (Texts{"Čaroděj sesílá Mor"}));
    EXPECT_EQ(carodej->GetBaseAttribute("MPT"), 6);
    EXPECT_EQ(engine->Interpreter().Caster.lock(), carodej);

    // A character's cast of the same spell reaches the same group.
    Fight().SetRunning(false);
    Fight().ClearCombatants();
    Fighting();
    // An empty target name still reaches every combatant for a group spell.
    EXPECT_TRUE(Cast("mor", ""));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Combatant(i)->HasInfluence("nemoc")) << i;
}

// Naming a target adds its name to the announcement and writes its id into the event parameter.
// Mana goes 7 to 5 for cost 2. With reporting off, the creature's announcement is dropped but the
// spell's own UseSpell text still appears.
TEST_F(Spells, ACreatureTellsWhatItCastsAtWhom) {
    Fighting();
    auto carodej = Combatant(2);
    auto bara = Member("h2");
    CreatureCastSpell(*engine, *carodej, Spell("blesk"), bara, true);
    EXPECT_TRUE(bara->HasInfluence("spaleni"));
    EXPECT_EQ(Sc().EventParamId, "h2");
    EXPECT_EQ(Pane(), (Texts{"Čaroděj sesílá Blesk na Bára", "Zahřmělo."}));
    EXPECT_EQ(carodej->GetBaseAttribute("MPT"), 5);
    engine->Model().Text().Clear();
    CreatureCastSpell(*engine, *carodej, Spell("blesk"), bara, false);
    EXPECT_EQ(Pane(), (Texts{"Zahřmělo."}));
}

// Mana 7 pays for stit at cost 3 twice (7, 4, 1). On the third turn 1 is short, so the creature
// attacks instead.
TEST_F(Spells, ACreatureWithASelfSpellCastsItEachTurnUntilItsManaRunsOut) {
    Load(std::string(R"(<NewObject><ID>carodej</ID><Type>bytost</Type><Name>Čaroděj</Name>
<Class>čaroděj</Class><WeaponStrength>0</WeaponStrength><SpellsOnStart>stit</SpellsOnStart>
<AttributesOnStart>SPD30,INT10,MPT7</AttributesOnStart></NewObject>)") +
         kTower);
    Sc().AktOkno = "vez";
    Join({"h1"});
    auto carodej = Fight().AddCombatant("carodej");
    Fight().SetRunning(true);
    Texts told;
    for (int turn = 0; turn < 3; ++turn) {
        engine->Model().Text().Clear();
        // The turn slot is reset before each turn, so the same creature acts all three times.
        Fight().TurnIndex = 1;
        Fight().CreatureTurn();
        // Only each turn's first line is kept, the one that says what the creature did.
        told.push_back(Pane().front());
    }
    EXPECT_EQ(told, (Texts{"Čaroděj sesílá Štít", "Čaroděj sesílá Štít", "Čaroděj útočí."}));
    EXPECT_EQ(carodej->GetBaseAttribute("MPT"), 1);
}

// The attack spell hits exactly one of h1, h2 and the allied knez, never its own caster. The
// healing goes to h2, who misses 20 health against h1's 10. The undefined spell nezname is passed
// over.
TEST_F(Spells, ACreatureAimsItsAttackSpellAtAnEnemyAndItsHealingAtTheMostWounded) {
    Load(std::string(R"(<NewObject><ID>carodej</ID><Type>bytost</Type><Name>Čaroděj</Name>
<Class>čaroděj</Class><SpellsOnStart>blesk</SpellsOnStart>
<AttributesOnStart>SPD30,MPT10</AttributesOnStart></NewObject>
<NewObject><ID>knez</ID><Type>bytost</Type><Name>Kněz</Name><Class>Kněz</Class><Aliance>ally</Aliance>
<SpellsOnStart>leceni#nezname</SpellsOnStart><AttributesOnStart>SPD30,MPT10</AttributesOnStart></NewObject>)") +
         kTower);
    Sc().AktOkno = "vez";
    Join({"h1", "h2"});
    auto carodej = Fight().AddCombatant("carodej");
    auto knez = Fight().AddCombatant("knez");
    Fight().SetRunning(true);

    // ASSERT ends the test here if no spell was cast, since the checks below depend on one.
    ASSERT_TRUE(ChooseSpellToCast(*engine, *carodej));
    int hit = Member("h1")->HasInfluence("spaleni") + Member("h2")->HasInfluence("spaleni") +
              knez->HasInfluence("spaleni");
    EXPECT_EQ(hit, 1);
    EXPECT_FALSE(carodej->HasInfluence("spaleni"));

    // Bára misses 20 points of health, Adam 10.
    EXPECT_EQ(ChooseAllyTarget(*engine, *knez, Spell("leceni").get()).target, Member("h2"));
    engine->Model().Text().Clear();
    int registered = Reg().Count();
    ASSERT_TRUE(ChooseSpellToCast(*engine, *knez));
    EXPECT_TRUE(Member("h2")->HasInfluence("zdravi"));
    EXPECT_EQ(Pane(), (Texts{"Kněz sesílá Léčení na Bára", "Světlo léčí."}));
    EXPECT_EQ(Reg().Count(), registered);  // an unknown spell adds no placeholder each turn
    Member("h2")->Dead = true;
    // A dead member is no longer a candidate, so the next most wounded, h1, is picked.
    EXPECT_EQ(ChooseAllyTarget(*engine, *knez, Spell("leceni").get()).target, Member("h1"));
}

// Applicable values are matched without regard to case. Short range fails from the back row at the
// other side but not at the caster's own side. Short range cannot reach a flyer while long range
// can. A back-row target is in short reach only while someone of the caster's side stands at the
// front.
TEST_F(Spells, ASpellIsAimedOnlyWhereItMayGo) {
    Fighting();
    auto vlk = Combatant(0);
    auto carodej = Combatant(2);
    auto adam = Member("h1");
    struct Case {
        const char* what;
        std::string spell;
        std::function<void()> setUp;
        bool atOwnSide;
        bool valid;
    };
    auto nothing = [] {};
    auto flying = [&] { adam->SetProperties({"<Flying>1</Flying>"}); };
    Case cases[] = {
        {"an enemy spell at its own side", "<Applicable>enemy</Applicable>", nothing, true, false},
        {"an enemy spell at the party", "<Applicable>Enemy</Applicable>", nothing, false, true},
        {"an ally spell at the other side", "<Applicable>Ally</Applicable>", nothing, false, false},
        {"an ally spell at its own side", "<Applicable>ally</Applicable>", nothing, true, true},
        {"short from the back", "<Range>short</Range>", [&] { carodej->FightStyle = kStyleBack; },
         false, false},
        {"short at its own side from the back", "<Range>short</Range>",
         [&] { carodej->FightStyle = kStyleBack; }, true, true},
        {"short at a flyer", "<Range>Short</Range>", flying, false, false},
        {"long at a flyer", "<Range>long</Range>", flying, false, true},
        // Three against Bára at the front: the caster's side holds it.
        {"short at the back row the caster's side holds", "<Range>short</Range>",
         [&] { adam->FightStyle = kStyleBack; }, false, true},
        {"short at the back row nobody holds", "<Range>short</Range>",
         [&] {
             adam->FightStyle = kStyleBack;
             vlk->FightStyle = kStyleBack;
         },
         false, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        auto spell = SpellOf(c.spell);
        // The cast gives both branches of the conditional one type, since vlk and adam are held by
        // different pointer types.
        TBytost& target = c.atOwnSide ? static_cast<TBytost&>(*vlk) : *adam;
        EXPECT_EQ(IsValidSpellTarget(*carodej, *spell, target), c.valid);
        // Styles and properties are reset after each case so that one case's setup does not carry
        // into the next.
        for (const CreaturePtr& p : Fight().Participants()) p->FightStyle = kStyleNormal;
        adam->SetProperties({});
    }
}

// Learning ignores case and skips a spell already known. h2 has no class and learns nothing.
// Forgetting also ignores case, and forgetting an unknown spell changes nothing.
TEST_F(Spells, OnlySpellcastersLearnSpellsAndEachOnlyOnce) {
    auto adam = Member("h1");
    auto bara = Member("h2");
    LearnSpell(*adam, "blesk");
    LearnSpell(*adam, "BLESK");
    LearnSpell(*bara, "blesk");
    EXPECT_EQ(adam->Spells, (Texts{"blesk"}));
    EXPECT_TRUE(bara->Spells.empty());
    ForgetSpell(*adam, "Blesk");
    ForgetSpell(*adam, "mor");
    EXPECT_TRUE(adam->Spells.empty());
}

}  // namespace
}  // namespace ostrimar
