// Fights: the start after the requesting script, the turns of the party and
// of the creatures, victory, defeat and the end of a fight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "fight_fixture.h"
#include "rules/kouzla.h"
#include "script/vyhodnoceni.h"
#include "session/options.h"

namespace ostrimar {
namespace {

using test::FightTest;
using test::Texts;

// Scenario shared by every Fights test. les holds vlk and kamen, palouk holds srnka, kamen and
// liska, louka holds only kamen. srnka and liska are neutral under either spelling of their
// Aliance. omraceni paralyses and expires on time after 3, zmateni expires on the combine count
// after 2, jed expires on time after 1, vztek lasts to the end of the fight, and pozehnani applies
// zmateni. The four members h1 to h4 each start with SPD30 and 30 of 30 HPT.
const char* const kForest =
    R"(<NewObject><ID>les</ID><Type>okno</Type><Name>Les</Name><ItemsOnStart>vlk#kamen</ItemsOnStart>
<OnStartFight>Z křoví vyskočil vlk.</OnStartFight><OnWinFight>Vlk je poražen.</OnWinFight></NewObject>
<NewObject><ID>palouk</ID><Type>okno</Type><ItemsOnStart>srnka#kamen#liska</ItemsOnStart>
<OnWinFight>Zvěř se rozutekla.</OnWinFight></NewObject>
<NewObject><ID>louka</ID><Type>okno</Type><ItemsOnStart>kamen</ItemsOnStart></NewObject>
<NewObject><ID>kamen</ID><Type>predmet</Type><Name>Kámen</Name></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>0</WeaponStrength>
<AttributesOnStart>SPD30,HPT20,MHP20,EXP90</AttributesOnStart></NewObject>
<NewObject><ID>srnka</ID><Type>bytost</Type><Name>Srnka</Name><Aliance>neutral</Aliance>
<DeathAfterFight>1</DeathAfterFight></NewObject>
<NewObject><ID>liska</ID><Type>bytost</Type><Name>Liška</Name><Aliance>Neutral</Aliance></NewObject>
<NewObject><ID>omraceni</ID><Type>vliv</Type><Name>Omráčení</Name><CauseParalyse>1</CauseParalyse>
<ExpireType>time</ExpireType><Expire>3</Expire></NewObject>
<NewObject><ID>zmateni</ID><Type>vliv</Type><ExpireType>combine</ExpireType><Expire>2</Expire>
<OnExpired>Zmatení pominulo.</OnExpired></NewObject>
<NewObject><ID>jed</ID><Type>vliv</Type><ExpireType>time</ExpireType><Expire>1</Expire></NewObject>
<NewObject><ID>vztek</ID><Type>vliv</Type><ToFightEnd>1</ToFightEnd></NewObject>
<NewObject><ID>pozehnani</ID><Type>kouzlo</Type><InfluenceOn>zmateni</InfluenceOn></NewObject>
<NewObject><ID>h1</ID><Type>postava</Type><Name>Adam</Name><AttributesOnStart>SPD30,HPT30,MHP30</AttributesOnStart></NewObject>
<NewObject><ID>h2</ID><Type>postava</Type><Name>Bára</Name><AttributesOnStart>SPD30,HPT30,MHP30</AttributesOnStart></NewObject>
<NewObject><ID>h3</ID><Type>postava</Type><Name>Cyril</Name><AttributesOnStart>SPD30,HPT30,MHP30</AttributesOnStart></NewObject>
<NewObject><ID>h4</ID><Type>postava</Type><Name>Dana</Name><AttributesOnStart>SPD30,HPT30,MHP30</AttributesOnStart></NewObject>
)";

// Each test runs against a freshly loaded scenario, with les as the current location and no party
// members until Join is called.
class Fights : public FightTest {
  protected:
    void SetUp() override {
        FightTest::SetUp();
        LoadForest();
    }
    // `first` goes before the forest: the first object of an ID wins.
    void LoadForest(const std::string& first = "") {
        Load(first + kForest);
        // Every reload resets the current location to les, so a test that fights elsewhere sets
        // AktOkno after calling LoadForest.
        Sc().AktOkno = "les";
    }
    // Returns the location's item IDs by value, so later changes to the location do not alter a
    // list the test already took.
    Texts LocationItems(const char* id) { return Reg().NajdiOkno(id)->Items; }
    // at() throws when there are fewer combatants than i, which fails the test instead of reading
    // past the list.
    CreaturePtr Combatant(int i) { return Fight().Combatants().at(i).creature; }
};

TEST_F(Fights, AFightAskedForByAScriptBeginsWhenTheScriptEnds) {
    Join({"h1"});
    // GoFight sits in the middle of the script, yet the fight starts only once the whole script
    // has run, so "A rychle!" is written before the start text.
    RunScript("Bude boj. GoFight;\r\nA rychle!");
    EXPECT_TRUE(Fight().Running());
    EXPECT_EQ(Pane(), (Texts{"Bude boj.", "A rychle!", "Z křoví vyskočil vlk.", "*Na řadě Adam*"}));
    EXPECT_EQ(MenuName(), "mainmenu");
    // These are the seven rows of the menu during a fight, two fewer than the nine rows of the
    // main menu outside one.
    EXPECT_EQ(MenuRows(), (Texts{"Zaútočit", "Krýt se", "Prostředí", "V dohledu", "Inventář",
                                 "Vybavení", "Postava"}));
    // Only vlk joins the fight; kamen is an item in the same location and never becomes a
    // combatant.
    ASSERT_EQ(Fight().Combatants().size(), 1u);
    // While the fight runs, NajdiKonst("vlk") resolves to the combatant, which is a different
    // object from the registry's own vlk.
    EXPECT_EQ(Reg().NajdiKonst("vlk"), Combatant(0));
    EXPECT_NE(Reg().NajdiKonst("vlk"), Reg().Najdi("vlk"));
}

TEST_F(Fights, AFightWithoutCreaturesOrCalledOffByItsStartScriptDoesNotRun) {
    const std::string fleeing =
        "<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>vlk</ItemsOnStart>"
        "<OnStartFight>Utečeme! NoAction;</OnStartFight></NewObject>";
    struct Case {
        const char* location;
        std::string first;
        const char* script;
        std::size_t combatants;
    };
    // Case one: louka holds no creature. Case two: a later NoAction withdraws the request. Case
    // three: the start script of les calls NoAction after vlk has already been added, which leaves
    // one combatant.
    for (const Case& c : {Case{"louka", "", "GoFight;", 0},          // nothing to fight
                          Case{"les", "", "GoFight; NoAction;", 0},  // the request is withdrawn
                          Case{"les", fleeing, "GoFight;", 1}}) {    // called off by the start
        SCOPED_TRACE(std::string(c.location) + ": " + c.script);
        // Each case reloads the scenario, so a location overridden by an earlier case does not
        // carry into the next.
        LoadForest(c.first);
        Sc().AktOkno = c.location;
        Join({"h1"});
        RunScript(c.script);
        EXPECT_FALSE(Fight().Running());
        EXPECT_EQ(Fight().Combatants().size(), c.combatants);
        // No turn was ever announced, which shows the fight never reached its first turn.
        EXPECT_EQ(PaneCount("Na řadě"), 0);
    }
}

TEST_F(Fights, TargetMenusListAlliedCreaturesBeforeTheParty) {
    // pes is an ally with SPD1, and hojeni may target anyone, so its target menu has to list every
    // side.
    LoadForest(
        R"(<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>pes#vlk</ItemsOnStart></NewObject>
<NewObject><ID>pes</ID><Type>bytost</Type><Name>Pes</Name><Aliance>ally</Aliance>
<AttributesOnStart>SPD1,HPT20,MHP20</AttributesOnStart></NewObject>
<NewObject><ID>hojeni</ID><Type>kouzlo</Type><Name>Hojení</Name><Applicable>anybody</Applicable></NewObject>
)");
    Join({"h1", "h2"});
    RunScript("GoFight;");
    ASSERT_TRUE(Fight().Running());
    // The target menu is built for the subject set here, which is a spell that reaches anybody.
    engine->Menu().Subject = Reg().Najdi("hojeni");
    engine->Menu().ShowMenu("usespelltomenu", true);
    // The order is allied creatures, then the party in join order, then the enemies.
    EXPECT_EQ(MenuRows(), (Texts{"Pes", "Adam", "Bára", "Vlk"}));
}

TEST_F(Fights, AFightAgainstNeutralsOnlyIsWonAtOnceAndTakesItsDeathAfterFightCreatures) {
    Join({"h1", "h2"});
    Party().SetActiveCharacter("h2");
    Sc().AktOkno = "palouk";
    // palouk holds only the neutral srnka and liska, so the fight has no enemy and is won without
    // any turn.
    RunScript("GoFight;");
    EXPECT_FALSE(Fight().Running());
    EXPECT_EQ(Fight().Outcome, kFightWon);
    EXPECT_TRUE(Fight().Combatants().empty());
    EXPECT_EQ(Pane(), (Texts{"Zvěř se rozutekla."}));
    EXPECT_EQ(MenuName(), "mainmenu");
    // The nine rows of the menu outside a fight, against the seven rows during one.
    EXPECT_EQ(MenuRows().size(), 9u);  // the main menu outside a fight again
    // The active member chosen before the fight is kept after a fight that was won at once.
    EXPECT_EQ(Party().ActiveCharacterId, "h2");
    // The doe fought no one and survived, yet leaves with the fight.
    EXPECT_EQ(LocationItems("palouk"), (Texts{"kamen", "liska"}));
}

TEST_F(Fights, VictorySharesThePoolAmongAllMembersAndRevivesTheFallen) {
    struct Case {
        std::int32_t pool, share;
    };
    // A fallen member counts when sharing but gets nothing; halves go to the even neighbour.
    for (const Case& c : {Case{90, 22}, Case{94, 24}, Case{10, 2}, Case{0, 0}}) {
        SCOPED_TRACE(c.pool);
        LoadForest();
        Join({"h1", "h2", "h3", "h4"});
        auto dana = Member("h4");
        auto adam = Member("h1");
        // vztek should end with the fight, jed should outlast it, and the STR+5 fight modifier
        // should be cleared.
        adam->AddInfluence("vztek");
        adam->AddInfluence("jed");
        adam->AddFightModifier("STR+5");
        Fight().AddCombatant("vlk");
        Fight().SetRunning(true);
        adam->LastAttacker = Combatant(0);
        // Without announcement, so the death adds no text before the victory is checked.
        dana->SetAttribute("HPT-100", false);
        ASSERT_TRUE(dana->Dead);
        Fight().ExperiencePool = c.pool;
        // The only combatant is marked dead by hand, so the next turn finds no living enemy and
        // ends the fight as won.
        Combatant(0)->Dead = true;
        // Clearing the pane leaves only the victory text to be compared.
        engine->Model().Text().Clear();
        Fight().NextTurn();
        EXPECT_FALSE(Fight().Running());
        for (const char* id : {"h1", "h2", "h3"})
            EXPECT_EQ(Member(id)->GetBaseAttribute("EXP"), c.share);
        EXPECT_EQ(dana->GetBaseAttribute("EXP"), 0);
        EXPECT_FALSE(dana->Dead);
        // A fallen member comes back with 1 HPT after a victory.
        EXPECT_EQ(dana->GetBaseAttribute("HPT"), 1);
        EXPECT_EQ(adam->FightModifiers, "");
        EXPECT_EQ(InfluenceIds(*adam), (Texts{"jed"}));
        EXPECT_EQ(adam->LastAttacker.lock(), nullptr);
        EXPECT_EQ(Pane(), (Texts{"Vlk je poražen."}));
    }
}

TEST_F(Fights, DefeatRevivesThePartyAndOffersTheLostFightMenu) {
    Join({"h1", "h2"});
    Party().SetActiveCharacter("h2");
    RunScript("GoFight;");
    ASSERT_TRUE(Fight().Running());
    // h1 falls with announcement and h2 falls after it, so h2's line is the last one in the pane.
    Member("h1")->SetAttribute("HPT-100", true);
    Member("h2")->SetAttribute("HPT-100", true);
    EXPECT_EQ(Pane().back(), "Bára padá.");
    // The next round finds no living member and ends the fight as lost.
    RunScript("NextFightRound;");
    EXPECT_FALSE(Fight().Running());
    EXPECT_EQ(Fight().Outcome, kFightLost);
    EXPECT_EQ(MenuName(), "prohravbojimenu");
    EXPECT_EQ(MenuRows(), (Texts{"Začni znovu poslední boj", "Nová hra", "Načti", "Konec"}));
    for (const char* id : {"h1", "h2"}) {
        EXPECT_FALSE(Member(id)->Dead);
        EXPECT_EQ(Member(id)->GetBaseAttribute("HPT"), 1);
    }
    EXPECT_EQ(Party().ActiveCharacterId, "h1");  // the last one whose turn it was
    // A lost fight never shows the victory text of les.
    EXPECT_EQ(PaneCount("Vlk je poražen."), 0);
}

TEST_F(Fights, EveryoneTakesTurnsInOrderAndSlowOrParalysedMembersAreSkipped) {
    Join({"h1", "h2"});
    // omraceni paralyses h1 for the whole test, because game time does not pass while turns are
    // played.
    Member("h1")->AddInfluence("omraceni");
    RunScript("GoFight;");
    // Each Kryt(D); ends h2's turn by covering, then vlk attacks, and the turn comes back to h2.
    for (int i = 0; i < 5; ++i) RunScript("Kryt(D);");
    // One announcement when the fight starts plus one after each of the five rounds gives 6.
    EXPECT_EQ(PaneCount("*Na řadě Bára*"), 6);
    EXPECT_EQ(PaneCount("*Na řadě Adam*"), 0);
    EXPECT_EQ(PaneCount("Vlk útočí."), 5);
    EXPECT_EQ(PaneCount("Bára se kryje."), 5);
    EXPECT_FALSE(Fight().Stalled());
}

TEST_F(Fights, WhenNobodyCanActTheFightWaitsAtTheFightMenuForTimeToPass) {
    LoadForest(
        R"(<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>0</WeaponStrength>
<AttributesOnStart>SPD30,HPT20,MHP20</AttributesOnStart><InfluencesOnStart>omraceni</InfluencesOnStart></NewObject>)");
    Join({"h1", "h2"});
    Member("h1")->AddInfluence("omraceni");
    Member("h2")->AddInfluence("omraceni");
    RunScript("GoFight;");
    EXPECT_TRUE(Fight().Running());
    // The fight keeps running but is stalled, and the menu stays at the fight menu.
    EXPECT_TRUE(Fight().Stalled());
    EXPECT_EQ(Pane().back(), "*Nikdo nemůže jednat*");
    EXPECT_EQ(MenuRows().front(), "Zaútočit");
    // Trying again while everyone is still paralysed only waits once more.
    RunScript("NextFightRound;");
    // Every attempt while all participants are paralysed adds one more stalled message.
    EXPECT_EQ(PaneCount("*Nikdo nemůže jednat*"), 2);

    // Three game seconds, as the cycle ticks every participant.
    for (int second = 0; second < 3; ++second)
        for (const CreaturePtr& c : Fight().Participants()) c->CycleTick();
    // Choosing an attack while nobody could act lets the fight go on.
    EXPECT_TRUE(Fight().CharacterAttacks(Combatant(0)));
    EXPECT_EQ(PaneCount("útočí"), 0);
    RunScript("NextFightRound;");
    EXPECT_FALSE(Fight().Stalled());
    // h1 joined first, so h1 has the first turn once the fight can go on.
    EXPECT_EQ(Pane().back(), "*Na řadě Adam*");
}

TEST_F(Fights, CombineInfluencesCountTheTurnsOfEveryParticipantInAFight) {
    Join({"h1"});
    Member("h1")->AddInfluence("zmateni");
    Member("h1")->AddInfluence("jed");
    // zmateni counts turns of any participant and expires after 2.
    RunScript("GoFight;");  // Adam's turn: one
    EXPECT_TRUE(Member("h1")->HasInfluence("zmateni"));
    RunScript("Kryt(D);");  // the wolf's turn: two, then Adam's
    EXPECT_FALSE(Member("h1")->HasInfluence("zmateni"));
    // Expiry writes its OnExpired text exactly once.
    EXPECT_EQ(PaneCount("Zmatení pominulo."), 1);
    EXPECT_TRUE(Member("h1")->HasInfluence("jed"));  // game time does not pass in turns
    Texts pane = Pane();
    auto expired = std::find(pane.begin(), pane.end(), "Zmatení pominulo.");
    // The expiry text comes before vlk's attack, so the count reaches 2 as vlk's turn begins,
    // before vlk acts.
    EXPECT_LT(expired - pane.begin(),
              std::find(pane.begin(), pane.end(), "Vlk útočí.") - pane.begin());
}

TEST_F(Fights, AMeleeCreatureAtTheBackStepsForwardNineTimesInTenWhenItWouldFindATarget) {
    LoadForest(
        R"(<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><AttackStyle>vzadu</AttackStyle>
<AttributesOnStart>SPD30</AttributesOnStart></NewObject>
<NewObject><ID>h2</ID><Type>postava</Type><Name>Bára</Name><Flying>1</Flying></NewObject>)");
    struct Case {
        const char* member;
        int fewest, most;  // of 300 turns
    };
    // Against h1 about 270 of 300 turns should step forward, and the range 255 to 290 allows for
    // random spread. h2 flies and cannot be reached in melee, so vlk never steps forward against
    // h2.
    for (const Case& c : {Case{"h1", 255, 290}, Case{"h2", 0, 0}}) {
        SCOPED_TRACE(c.member);
        Party().Clear();
        Join({c.member});
        Fight().ClearCombatants();
        auto vlk = Fight().AddCombatant("vlk");
        Fight().SetRunning(true);
        int forward = 0, covered = 0;
        for (int i = 0; i < 300; ++i) {
            // Every trial starts from the same state (back style, not covering, turn at index 1),
            // so the tally depends only on the roll.
            vlk->FightStyle = kStyleBack;
            vlk->Covering = false;
            Fight().TurnIndex = 1;
            engine->Model().Text().Clear();
            Fight().CreatureTurn();
            if (vlk->FightStyle == kStyleNormal && Pane() == Texts{"Vlk se přesunuje dopředu."})
                ++forward;
            if (vlk->Covering && Pane() == Texts{"Vlk se kryje."}) ++covered;
        }
        EXPECT_GE(forward, c.fewest);
        EXPECT_LE(forward, c.most);
        // Each turn either steps forward or covers, never both and never neither.
        EXPECT_EQ(forward + covered, 300);
    }
}

TEST_F(Fights, CreaturesChooseTheirTargetsAndNeverTheirOwnSide) {
    LoadForest(R"(<NewObject><ID>chytry</ID><Type>bytost</Type><Name>Chytrý vlk</Name>
<AttributesOnStart>INT30,HPT5,MPT10,MMP10</AttributesOnStart><Range>long</Range></NewObject>
<NewObject><ID>h1</ID><Type>postava</Type><Name>Adam</Name><Flying>1</Flying></NewObject>)");
    Join({"h1", "h2"});
    Fight().SetRunning(true);
    auto vlk = Fight().AddCombatant("vlk");
    // vlk is lowered to INT10 so that chytry, with INT30, differs from it in as many ways as
    // possible.
    vlk->SetAttributes("INT10", false);
    Fight().AddCombatant("chytry");
    auto bara = Member("h2");
    // A melee wolf cannot reach the flying Adam; the clever wolves are its
    // own side, weak, shooting and full of mana, and still no target.
    for (int i = 0; i < 50; ++i) {
        TargetChoice choice = Fight().ChooseEnemyTarget(*vlk, nullptr);
        // h2 is the only member on the ground, so h2 is the only target in reach.
        EXPECT_EQ(choice.target, bara);
    }
    bara->Dead = true;
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Fight().ChooseEnemyTarget(*vlk, nullptr).target, nullptr);
    bara->Dead = false;

    // Whoever hit it last draws its anger: +30 less a roll below 11 beats any roll below 11.
    Party().AddMember("h3");
    auto cyril = Member("h3");
    vlk->LastAttacker = cyril;
    // In the worst case h3 scores 30 - 10 = 20, which is still above the 10 that any other target
    // can reach at most, so h3 wins all 50 draws.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Fight().ChooseEnemyTarget(*vlk, nullptr).target, cyril);
}

TEST_F(Fights, WithShortFightOutputOnlyTheOutputSinceThePreviousTurnStays) {
    engine->Options().SetOption("ShortFightOutput", "1");
    Join({"h1"});
    RunScript("GoFight;");
    // Nothing was written before GoFight, so only the start text and the first announcement stay.
    EXPECT_EQ(Pane(), (Texts{"Z křoví vyskočil vlk.", "*Na řadě Adam*"}));
    for (int turn = 0; turn < 2; ++turn) {
        RunScript("Kryt(D);");
        Texts pane = Pane();
        // After each round the pane starts at the previous announcement, holds the cover and the
        // attack, and ends with the new announcement; output from older turns is dropped.
        EXPECT_EQ(pane.front(), "*Na řadě Adam*");
        EXPECT_EQ(pane.at(1), "Adam se kryje.");
        EXPECT_EQ(pane.at(2), "Vlk útočí.");
        EXPECT_EQ(pane.back(), "*Na řadě Adam*");
        EXPECT_EQ(PaneCount("*Na řadě Adam*"), 2);
    }
    // The new turn's output is selected from where it begins.
    int mark = engine->Model().FightTurnMark();
    EXPECT_EQ(engine->Model().Text().Length() - mark,
              static_cast<int>(Cp("*Na řadě Adam*").size()));
}

TEST_F(Fights, ARoundScriptThatAlwaysPassesTheTurnDoesNotNestTurnsWithoutEnd) {
    LoadForest(R"(<NewObject><ID>les</ID><Type>okno</Type><ItemsOnStart>vlk</ItemsOnStart>
<OnFigthRound>NextFightRound;</OnFigthRound></NewObject>)");
    Join({"h1"});
    RunScript("GoFight;");
    // Every turn of Adam's was passed on, so the wolf played until the bound.
    EXPECT_TRUE(Fight().Running());
    EXPECT_TRUE(Fight().Stalled());
    // The bound counts the turns of both sides, and turns alternate between h1 and vlk, so vlk
    // attacks in half of them.
    EXPECT_EQ(PaneCount("Vlk útočí."), kMaxTurnsWithoutPlayer / 2);
}

TEST_F(Fights, AVictoryScriptThatAlwaysBeginsAnotherFightIsBounded) {
    // palouk now holds only the neutral liska, so every fight is won at once and its victory
    // script starts the next fight.
    LoadForest(R"(<NewObject><ID>palouk</ID><Type>okno</Type><ItemsOnStart>liska</ItemsOnStart>
<OnWinFight>Další kolo. GoFight;</OnWinFight></NewObject>)");
    Sc().AktOkno = "palouk";
    Join({"h1"});
    RunScript("GoFight;");
    int begun = 0;
    // The transcript keeps every line even when the pane is cleared, and each run of the victory
    // script adds one line ending in " {0}".
    for (const std::string& line : engine->Model().Transcript())
        begun += line == Cp("Další kolo. {0}");
    EXPECT_EQ(begun, kMaxTurnsWithoutPlayer);
    EXPECT_TRUE(Fight().Stalled());
}

TEST_F(Fights, AFightBegunAgainInTheMiddleOfACreatureTurnStartsWithTheParty) {
    LoadForest(
        R"(<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>0</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,HPT20,MHP20</AttributesOnStart><AfterHit>Vlk zavyl. GoFight;</AfterHit>
</NewObject>)");
    Join({"h1"});
    RunScript("GoFight;");
    // A weak_ptr, so the test itself does not keep the first combatant alive.
    std::weak_ptr<TBytost> first = Combatant(0);
    RunScript("NextFightRound;");
    EXPECT_EQ(PaneCount("Vlk útočí."), 1);
    // One announcement from the first fight and one from the fight that was begun again; vlk never
    // gets a second turn.
    EXPECT_EQ(PaneCount("*Na řadě Adam*"), 2);
    Texts pane = Pane();
    EXPECT_EQ(Texts(pane.end() - 3, pane.end()),
              (Texts{"Vlk zavyl.", "Z křoví vyskočil vlk.", "*Na řadě Adam*"}));
    // The first combatant was freed when the new fight replaced it, and a single new vlk takes its
    // place.
    EXPECT_TRUE(first.expired());
    EXPECT_EQ(Fight().Combatants().size(), 1u);
}

TEST_F(Fights, CombatantsAreFreedWhenTheFightEndsAndNoReferenceFollowsThem) {
    Join({"h1", "h2"});
    RunScript("GoFight;");
    std::weak_ptr<TBytost> vlk = Combatant(0);
    // Three places now refer to the combatant, and all of them are weak, so none may keep it alive
    // after the fight.
    engine->Menu().Subject = vlk.lock();
    engine->Interpreter().Caster = vlk;
    auto bara = Member("h2");
    bara->LastAttacker = vlk;
    // S1 and W resolve to the combatant while the fight runs.
    ASSERT_EQ(Reg().NajdiKonst("S1"), vlk.lock());
    ASSERT_EQ(Reg().NajdiKonst("W"), vlk.lock());
    // Bára leaves mid-fight, so the end of the fight does not tidy her up;
    // the lost fight's menu keeps the menu's subject.
    Party().RemoveMember("h2");
    // Harm(D,100) kills the only member left, so the next round ends the fight as lost.
    RunScript("Harm(D,100); NextFightRound;");
    ASSERT_FALSE(Fight().Running());
    ASSERT_EQ(MenuName(), "prohravbojimenu");
    // Every weak reference has expired, so no shared_ptr to the combatant remained anywhere after
    // the fight.
    EXPECT_TRUE(vlk.expired());
    EXPECT_TRUE(engine->Menu().Subject.expired());
    EXPECT_TRUE(engine->Interpreter().Caster.expired());
    EXPECT_TRUE(bara->LastAttacker.expired());
    // After the fight the references resolve again, to the registry's vlk and not to the freed
    // combatant.
    for (const char* ref : {"S1", "W", "vlk"}) EXPECT_NE(Reg().NajdiKonst(ref), nullptr) << ref;
    EXPECT_EQ(Reg().NajdiKonst("vlk"), Reg().Najdi("vlk"));
    Texts before = Pane();
    RunScript("Kryt(vlk);Harm(S1,5);Harm(W,5);");  // nothing left to act on
    EXPECT_EQ(Pane(), before);
}

TEST_F(Fights, KillingACombatantByItsIdIsSilentAndLeavesItsCorpse) {
    Join({"h1"});
    RunScript("GoFight;");
    engine->Model().Text().Clear();
    // The ID matches even in upper case.
    Fight().KillCombatant("VLK");
    EXPECT_TRUE(Combatant(0)->Dead);
    // The combatant stays in the list, dead, under the ID "Mrtvola".
    EXPECT_EQ(Fight().Combatants().at(0).id, "Mrtvola");
    EXPECT_TRUE(Pane().empty());
    // vlk leaves the location's items, and kamen stays.
    EXPECT_EQ(LocationItems("les"), (Texts{"kamen"}));
}

TEST_F(Fights, GroupEffectsReachThePartyTheCombatantsOrEverybody) {
    Join({"h1", "h2"});
    RunScript("GoFight;");
    auto vlk = Combatant(0);
    struct Case {
        const char* group;
        int partyStr, wolfStr;
    };
    // Default STR is 5, so a reached participant reads 6. allallies reaches the party, allenemies
    // reaches vlk, and everybody reaches both. AllAllies, which differs from allallies only in
    // case, reaches both as well.
    for (const Case& c : {Case{"allallies", 6, 5}, Case{"allenemies", 5, 6},
                          Case{"everybody", 6, 6}, Case{"AllAllies", 6, 6}}) {
        SCOPED_TRACE(c.group);
        // remall clears the modifiers left by the previous case, so each case starts again from
        // STR 5.
        for (const CreaturePtr& p : Fight().Participants()) p->AddFightModifier("remall");
        Fight().ApplyToGroup("changeattrib", c.group, "STR+1");
        EXPECT_EQ(Member("h1")->GetAttribute("STR"), c.partyStr);
        EXPECT_EQ(Member("h2")->GetAttribute("STR"), c.partyStr);
        EXPECT_EQ(vlk->GetAttribute("STR"), c.wolfStr);
    }
    Fight().ApplyToGroup("harm", "allenemies", "3#HPT");
    Fight().ApplyToGroup("harm", "allenemies", "3");  // without a code: nothing
    // Only "3#HPT" applied, so HPT goes from 20 to 17; the "3" without a code did nothing.
    EXPECT_EQ(vlk->GetBaseAttribute("HPT"), 17);
    Fight().ApplyToGroup("influence", "allallies", "pozehnani");
    EXPECT_TRUE(Member("h2")->HasInfluence("zmateni"));
    // pozehnani applies zmateni to the party, and vlk is on the other side.
    EXPECT_FALSE(vlk->HasInfluence("zmateni"));
    Fight().ApplyToGroup("setattrib", "everybody", "DEX+2");
    EXPECT_EQ(vlk->GetBaseAttribute("DEX"), 7);
    // setattrib changes the stored value, so both base DEX values go from the default 5 to 7.
    EXPECT_EQ(Member("h1")->GetBaseAttribute("DEX"), 7);
}

}  // namespace
}  // namespace ostrimar

namespace ostrimar {
namespace {

// A host that notes how deep the stack is whenever a die is rolled: every
// creature turn rolls, so a turn loop that nested one call per turn would
// roll deeper and deeper.
class StackDepthHost : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    // Address of a local variable in the test's frame, taken before the fight starts; 0 until the
    // test sets it.
    std::uintptr_t top = 0;
    // Largest distance from top seen at any roll.
    std::size_t deepest = 0;
    // Largest distance seen during the first 200 rolls, which is the baseline for the later turns.
    std::size_t deepestEarly = 0;
    int rolls = 0;

    int RandomBelow(int n) override {
        char here = 0;
        auto at = reinterpret_cast<std::uintptr_t>(&here);
        // The distance is taken in either direction, so the measure does not depend on which way
        // the stack grows.
        std::size_t depth = top > at ? top - at : at - top;
        deepest = std::max(deepest, depth);
        if (++rolls <= 200) deepestEarly = deepest;
        return HeadlessHost::RandomBelow(n);
    }
};

TEST(LongFight, AThousandCreatureTurnsArePlayedWithoutTheStackGrowing) {
    test::TempFolder folder;
    // The party is turned to stone; a guard wears down a golem one point a blow
    // while the golem's blows do nothing: 501 turns of the guard, 500 of the golem.
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(
                                          R"(<NewObject><ID>jeskyne</ID><Type>okno</Type>
<ItemsOnStart>strazce#golem</ItemsOnStart><OnWinFight>Golem se rozpadl.</OnWinFight></NewObject>
<NewObject><ID>kamen</ID><Type>vliv</Type><CauseParalyse>1</CauseParalyse></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name>
<InfluencesOnStart>kamen</InfluencesOnStart></NewObject>
<NewObject><ID>strazce</ID><Type>bytost</Type><Name>Strážce</Name><Aliance>ally</Aliance>
<AttributesOnStart>SPD30,DEX30</AttributesOnStart><WeaponStrength>2</WeaponStrength></NewObject>
<NewObject><ID>golem</ID><Type>bytost</Type><Name>Golem</Name><WeaponStrength>0</WeaponStrength>
<AttributesOnStart>SPD30,STR11,DEX1,INT1,MHP501,HPT501</AttributesOnStart></NewObject>
)"));
    // Built in the test's frame, so top is taken below every engine call the fight makes.
    StackDepthHost host(folder.Path(), 1);
    Engine engine(host);
    TScenario& sc = engine.Scenario();
    sc.ScenarioFileName = "ostrimar.vmr";
    sc.LoadScenario();
    sc.AktOkno = "jeskyne";
    // hrdina is the only member and is turned to stone by kamen, so only the guard and the golem
    // act.
    sc.Party->SetActiveCharacter("hrdina");

    char top = 0;
    // Taken just before the script runs, so the depths measure everything the fight does beneath
    // this frame.
    host.top = reinterpret_cast<std::uintptr_t>(&top);
    engine.Interpreter().LoadScript("Test", "GoFight;", true);
    engine.Interpreter().Execute(false);

    int attacks = 0;
    for (const std::string& line : engine.Model().Transcript())
        if (line.find(Cp(" útočí.")) != std::string::npos) ++attacks;
    // The guard's 501 attacks plus the golem's 500 give 1001.
    EXPECT_EQ(attacks, 1001);
    EXPECT_FALSE(sc.Fight->Running());
    EXPECT_EQ(sc.Fight->Outcome, kFightWon);
    // The victory text is the last line of the pane.
    EXPECT_EQ(Cp1250ToUtf8(engine.Model().Text().Lines().back()), "Golem se rozpadl.");
    // The last turns roll no deeper than the first ones did.
    EXPECT_GT(host.rolls, 2000);
    // Allows 256 bytes of slack for differences between the frames of individual turns.
    EXPECT_LE(host.deepest, host.deepestEarly + 256);
}

}  // namespace
}  // namespace ostrimar
