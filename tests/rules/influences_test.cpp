/*
 * Checks how influences attach to creatures and characters, change their attributes, run their
 * scripts and expire. Adding an influence by ID puts an instance on the carrier that counts
 * stacks. The instance modifies attributes in the order influences were added and contributes
 * attack bonuses and effects such as paralysis and flight. CycleTick stands for one game second:
 * it ticks influences, runs interval scripts, expires timed ones and restores mana. A fight turn
 * is modelled as TickInfluences(false) followed by PurgeExpiredInfluences. Several tests let
 * scripts add or remove influences in the middle of a pass and check which scripts still run.
 */
#include <gtest/gtest.h>

#include "rules/vliv.h"
#include "rules_fixture.h"
#include "script/cykl.h"

namespace ostrimar {
namespace {

using test::RulesTest;
using test::ScriptedCharacter;
using test::ScriptedCreature;
using test::Texts;

class Influences : public RulesTest {
  protected:
    void SetUp() override {
        RulesTest::SetUp();
        // "sila" stacks, adding STR+1 and an attack bonus per stack, while "kletba" does not stack
        // and takes DEX-1. "jed" expires after 3 seconds, and "tik", "tak" and "tuk" run a script
        // every second and after hits. "bojovy" lasts until the end of a fight, "ochromeni"
        // paralyses and "kridla" gives flight. The two items put influences on and take them off.
        Load(R"(<NewObject><ID>sila</ID><Type>vliv</Type><Name>Síla býka</Name>
<IfUsing>STR+1</IfUsing><AttackBonus>1K4FA</AttackBonus><Multiply>1</Multiply>
<OnAply>sila</OnAply><OnExpired>konec</OnExpired></NewObject>
<NewObject><ID>kletba</ID><Type>vliv</Type><Name>Kletba</Name><IfUsing>DEX-1</IfUsing>
<OnAply>kletba</OnAply></NewObject>
<NewObject><ID>jed</ID><Type>vliv</Type><Expire>3</Expire><ExpireType>time</ExpireType>
<OnExpired>konec</OnExpired></NewObject>
<NewObject><ID>tik</ID><Type>vliv</Type><Interval>1</Interval><ExpireType>time</ExpireType>
<Cyklus>tik</Cyklus><AfterHit>po</AfterHit></NewObject>
<NewObject><ID>tak</ID><Type>vliv</Type><Interval>1</Interval><ExpireType>time</ExpireType>
<Cyklus>tak</Cyklus><AfterHit>po</AfterHit></NewObject>
<NewObject><ID>tuk</ID><Type>vliv</Type><Interval>1</Interval><ExpireType>time</ExpireType>
<Cyklus>tuk</Cyklus><AfterHit>po</AfterHit></NewObject>
<NewObject><ID>bojovy</ID><Type>vliv</Type><ToFightEnd>1</ToFightEnd></NewObject>
<NewObject><ID>ochromeni</ID><Type>vliv</Type><CauseParalyse>1</CauseParalyse></NewObject>
<NewObject><ID>kridla</ID><Type>vliv</Type><CauseFlying>1</CauseFlying></NewObject>
<NewObject><ID>svitek</ID><Type>predmet</Type><InfluenceOn>sila,sila,kletba</InfluenceOn>
<InfluenceOff>sila</InfluenceOff></NewObject>
<NewObject><ID>protijed</ID><Type>predmet</Type><InfluenceAllOff>sila,jed</InfluenceAllOff>
</NewObject>)");
    }

    // An influence object added for one case.
    void Define(const std::string& id, const std::string& utf8Properties) {
        // Builds an influence object from UTF-8 properties converted to CP1250, with its type set
        // to "vliv". It is initialised from those properties and registered so that AddInfluence
        // can find it by ID.
        auto o = std::make_shared<TObjekt>(engine.get());
        o->Id = id;
        o->SetProperties(SplitLines(Cp("<Type>vliv</Type>\n" + utf8Properties)));
        o->InitFromProperties();
        Reg().AddObjekt(o);
    }
};

TEST_F(Influences, AStackingInfluenceCountsOncePerStack) {
    auto vlk = Make<ScriptedCreature>("vlk");
    vlk->AddInfluence("sila");
    // The second add matches without regard to case and only adds a stack to the existing entry.
    vlk->AddInfluence("SILA");
    ASSERT_EQ(vlk->Influences.size(), 1u);
    EXPECT_EQ(vlk->Influences[0].instance->Stacks, 2);
    // With base STR 5, two stacks of +1 give 7, and the bonus appears once per stack.
    EXPECT_EQ(vlk->GetAttribute("STR"), 7);
    EXPECT_EQ(vlk->GetAttackBonuses(), "1K4FA,1K4FA");
    EXPECT_EQ(vlk->runs, (Texts{"sila:OnAply"}));  // a new stack runs no script

    // Passing false removes one stack, giving STR 6.
    vlk->RemoveInfluence("sila", false);
    EXPECT_EQ(vlk->Influences[0].instance->Stacks, 1);
    EXPECT_EQ(vlk->GetAttribute("STR"), 6);
    vlk->AddInfluence("sila");
    // Passing true removes the whole influence whatever its stacks, so STR returns to the base 5.
    vlk->RemoveInfluence("sila", true);
    EXPECT_TRUE(vlk->Influences.empty());
    EXPECT_EQ(vlk->GetAttribute("STR"), 5);
    EXPECT_EQ(vlk->runs, (Texts{"sila:OnAply"}));  // removal runs nothing
}

TEST_F(Influences, AnInfluenceThatDoesNotStackIsAddedOnce) {
    auto vlk = Make<ScriptedCreature>("vlk");
    vlk->AddInfluence("kletba");
    // A second add of an influence that does not stack adds neither an entry nor a stack, and does
    // not run OnAply again.
    vlk->AddInfluence("kletba");
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"kletba"}));
    EXPECT_EQ(vlk->Influences[0].instance->Stacks, 1);
    // DEX is the base 5 minus 1.
    EXPECT_EQ(vlk->GetAttribute("DEX"), 4);
    EXPECT_EQ(vlk->runs, (Texts{"kletba:OnAply"}));
    // Removing one stack of a single-stack influence removes the entry.
    vlk->RemoveInfluence("kletba", false);
    EXPECT_TRUE(vlk->Influences.empty());
}

TEST_F(Influences, ChangesOfSeveralInfluencesFollowTheirOrder) {
    auto vlk = Make<ScriptedCreature>("vlk");
    // "nastav" has no sign, so it sets STR to 10 instead of adding to it.
    Define("nastav", "<IfUsing>STR10</IfUsing>");
    vlk->AddInfluence("sila");
    vlk->AddInfluence("nastav");
    // Applied in order, sila's +1 is overwritten by nastav's 10.
    EXPECT_EQ(vlk->GetAttribute("STR"), 10);
    vlk->RemoveInfluence("sila", true);
    // Re-adding sila places it after nastav, so 10 + 1 gives 11, while the base value stays 5.
    vlk->AddInfluence("sila");
    EXPECT_EQ(vlk->GetAttribute("STR"), 11);
    EXPECT_EQ(vlk->GetBaseAttribute("STR"), 5);
}

TEST_F(Influences, OnAplyRunsForTheCarrierBeforeTheInfluenceCounts) {
    auto vlk = Make<ScriptedCreature>("vlk");
    bool counted = true;
    std::string eventParameter;
    // Records whether the influence already counts while OnAply runs, and which ID the event
    // parameter names.
    vlk->onScript = [&](TObjekt&, const std::string&) {
        counted = vlk->HasInfluence("kletba");
        eventParameter = Sc().EventParamId;
    };
    vlk->AddInfluence("kletba");
    EXPECT_FALSE(counted);
    // The event parameter names the carrier while OnAply runs.
    EXPECT_EQ(eventParameter, "vlk");
    EXPECT_TRUE(vlk->HasInfluence("Kletba"));
}

TEST_F(Influences, AnIdNamingNoObjectIsOnlyAName) {
    auto vlk = Make<ScriptedCreature>("vlk");
    int registered = Reg().Count();
    // An unknown ID is kept as a name-only entry with no instance, and nothing new is registered.
    // An empty ID adds nothing.
    vlk->AddInfluence("prizrak");
    vlk->AddInfluence("");
    EXPECT_EQ(Reg().Count(), registered);
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"prizrak"}));
    EXPECT_EQ(vlk->Influences[0].instance, nullptr);
    EXPECT_TRUE(vlk->HasInfluence("PRIZRAK"));
    // A name-only entry never expires and runs no script, however many seconds pass.
    for (int i = 0; i < 5; ++i) vlk->CycleTick();
    EXPECT_TRUE(vlk->HasInfluence("prizrak"));
    EXPECT_TRUE(vlk->runs.empty());
    vlk->RemoveInfluence("prizrak", false);
    EXPECT_TRUE(vlk->Influences.empty());
}

TEST_F(Influences, CountingAListCountsEachPieceItFinds) {
    auto vlk = Make<ScriptedCreature>("vlk");
    vlk->AddInfluence("sila");
    vlk->AddInfluence("prizrak");
    // Each listed ID that is present counts once per mention: sila twice plus prizrak gives 3, and
    // the absent kletba adds nothing.
    EXPECT_EQ(vlk->CountInfluences("sila,kletba,prizrak,sila"), 3);
    EXPECT_EQ(vlk->CountInfluences(""), 0);
    // Both "*" and "everything" remove all influences.
    for (const char* all : {"*", "everything"}) {
        vlk->AddInfluence("sila");
        vlk->AddInfluence("kletba");
        vlk->RemoveInfluence(all, false);
        EXPECT_TRUE(vlk->Influences.empty()) << all;
    }
}

TEST_F(Influences, ExpiryCountsGameSecondsOrFightTurnsByItsType) {
    struct Case {
        const char* type;
        bool fight;
        int seconds;  // CycleTick calls
        int turns;    // fight-turn ticks
        bool expired;
    };
    for (const Case& c : {
             // "kratky" expires after 2. With "time", only game seconds count, even in a fight,
             // and fight turns do not. With "combine", seconds count outside a fight and only
             // turns count inside one, so five seconds with one turn leave it in place. The type
             // is case-sensitive: "Time" and an empty type never expire.
             Case{"time", false, 1, 0, false},
             Case{"time", false, 2, 0, true},
             Case{"time", true, 2, 0, true},
             Case{"time", true, 0, 5, false},
             Case{"combine", false, 2, 0, true},
             Case{"combine", false, 0, 5, false},
             Case{"combine", true, 0, 2, true},
             Case{"combine", true, 5, 1, false},
             Case{"Time", false, 9, 9, false},
             Case{"", false, 9, 9, false},
         }) {
        SCOPED_TRACE(testing::Message() << c.type << (c.fight ? " in a fight" : "") << ", "
                                        << c.seconds << " s, " << c.turns << " turns");
        SetUp();
        Define("kratky", std::string("<Expire>2</Expire><ExpireType>") + c.type +
                             "</ExpireType><OnExpired>x</OnExpired>");
        Fight().SetRunning(c.fight);
        auto hrdina = Make<ScriptedCharacter>("hrdina");
        hrdina->AddInfluence("kratky");
        for (int i = 0; i < c.seconds; ++i) hrdina->CycleTick();
        for (int i = 0; i < c.turns; ++i) {
            // A fight turn is a tick that does not count as a second, followed by a purge of
            // whatever expired.
            hrdina->TickInfluences(false);
            hrdina->PurgeExpiredInfluences();
        }
        EXPECT_EQ(hrdina->HasInfluence("kratky"), !c.expired);
        // OnExpired runs once, and only when the influence expired.
        EXPECT_EQ(hrdina->runs, (c.expired ? Texts{"kratky:OnExpired"} : Texts{}));
    }
}

TEST_F(Influences, ATimedInfluenceExpiresInItsThirdSecondAndTellsItOnce) {
    auto vlk = Make<ScriptedCreature>("vlk");
    vlk->AddInfluence("jed");
    // With Expire 3, jed is still present after two seconds and has run nothing.
    vlk->CycleTick();
    vlk->CycleTick();
    EXPECT_TRUE(vlk->HasInfluence("jed"));
    EXPECT_TRUE(vlk->runs.empty());
    vlk->CycleTick();
    // It is gone after the third second; after a fourth, OnExpired has run exactly once.
    EXPECT_FALSE(vlk->HasInfluence("jed"));
    vlk->CycleTick();
    EXPECT_EQ(vlk->runs, (Texts{"jed:OnExpired"}));
}

TEST_F(Influences, AnExpiredInfluenceActsNoMoreBeforeItIsPurged) {
    auto vlk = Make<ScriptedCreature>("vlk");
    Define("kratka_sila",
           "<Expire>1</Expire><ExpireType>time</ExpireType><IfUsing>STR+3</IfUsing>"
           "<OnExpired>x</OnExpired><CauseParalyse>1</CauseParalyse>");
    vlk->AddInfluence("kratka_sila");
    // 8 is the base STR 5 plus 3.
    EXPECT_EQ(vlk->GetAttribute("STR"), 8);
    vlk->TickInfluences(true);
    // Once expired, the entry stays in the list under the ID "NoInfluence" until it is purged, and
    // it no longer counts. It is not found by its own ID, its STR+3 is gone and its paralysis no
    // longer stops the creature.
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"NoInfluence"}));
    EXPECT_FALSE(vlk->HasInfluence("kratka_sila"));
    EXPECT_EQ(vlk->GetAttribute("STR"), 5);
    EXPECT_TRUE(vlk->CanAct());
    vlk->TickInfluences(true);  // a second pass before the purge must not expire it again
    EXPECT_EQ(vlk->runs, (Texts{"kratka_sila:OnExpired"}));
    // Purging removes the expired entry from the list.
    vlk->PurgeExpiredInfluences();
    EXPECT_TRUE(vlk->Influences.empty());
}

TEST_F(Influences, ExpiryCountersEdgeCases) {
    struct Case {
        const char* expire;
        int ticks;
        bool expired;
    };
    // An Expire of 0 expires at the first second, while a negative, non-numeric or empty value
    // never expires. A leading space is ignored, so " 1" acts as 1.
    for (const Case& c : {Case{"0", 1, true}, Case{"-2", 20, false}, Case{"abc", 20, false},
                          Case{"", 20, false}, Case{" 1", 1, true}}) {
        SCOPED_TRACE(std::string("Expire '") + c.expire + "'");
        SetUp();
        Define("x", std::string("<Expire>") + c.expire + "</Expire><ExpireType>time</ExpireType>");
        auto vlk = Make<ScriptedCreature>("vlk");
        vlk->AddInfluence("x");
        for (int i = 0; i < c.ticks; ++i) vlk->CycleTick();
        EXPECT_EQ(vlk->HasInfluence("x"), !c.expired);
    }
}

TEST_F(Influences, AnIntervalScriptRunsEveryFewSecondsForItsCarrier) {
    // With Interval 5, the script runs at seconds 5, 10 and 15 of seconds 1 to 16. Without an
    // Expire, the influence stays.
    Define("prokleti", "<Interval>5</Interval><ExpireType>time</ExpireType><Cyklus>x</Cyklus>");
    auto vlk = Make<ScriptedCreature>("vlk");
    vlk->AddInfluence("prokleti");
    std::vector<int> when;
    int second = 0;
    vlk->onScript = [&](TObjekt&, const std::string&) {
        when.push_back(second);
        EXPECT_EQ(Sc().EventParamId, "vlk");
    };
    // The event parameter is first set to another ID, so the check inside the script shows that
    // each run sets it to the carrier.
    Sc().EventParamId = "jinde";
    for (second = 1; second <= 16; ++second) vlk->CycleTick();
    EXPECT_EQ(when, (std::vector<int>{5, 10, 15}));
    EXPECT_TRUE(vlk->HasInfluence("prokleti"));
}

// Scripts that run while the creature's influences are being ticked change
// that very list.
TEST_F(Influences, ATickScriptMayAddAndRemoveInfluencesOfItsCarrier) {
    auto vlk = Make<ScriptedCreature>("vlk");
    for (const char* id : {"tik", "tak"}) vlk->AddInfluence(id);
    vlk->runs.clear();
    // Only tik's script changes the list, which shows which later entries the same pass still
    // reaches.
    vlk->onScript = [&](TObjekt& owner, const std::string&) {
        if (owner.Id != "tik") return;
        vlk->AddInfluence("tuk");           // added: waits for the next pass
        vlk->RemoveInfluence("tak", true);  // removed: skipped in this pass
        vlk->AddInfluence("kletba");
        vlk->RemoveInfluence("kletba", true);
    };
    vlk->TickInfluences(true);
    // In this pass tik ran and tak was skipped after its removal, while tuk did not run yet.
    // kletba's OnAply ran when it was added and removed.
    EXPECT_EQ(vlk->runs, (Texts{"tik:Cyklus", "kletba:OnAply"}));
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"tik", "tuk"}));

    vlk->onScript = nullptr;
    vlk->runs.clear();
    vlk->TickInfluences(true);
    // In the next pass the newly added tuk runs after tik.
    EXPECT_EQ(vlk->runs, (Texts{"tik:Cyklus", "tuk:Cyklus"}));
}

TEST_F(Influences, ATickScriptThatDropsEveryInfluenceEndsThePass) {
    auto vlk = Make<ScriptedCreature>("vlk");
    for (const char* id : {"tik", "tak", "tuk"}) vlk->AddInfluence(id);
    // Every script clears the whole list, so after tik's script the pass has nothing left to run.
    vlk->onScript = [&](TObjekt&, const std::string&) { vlk->RemoveInfluence("*", false); };
    vlk->runs.clear();
    vlk->CycleTick();
    // Only tik ran, because tak and tuk were removed before their turn.
    EXPECT_EQ(vlk->runs, (Texts{"tik:Cyklus"}));
    EXPECT_TRUE(vlk->Influences.empty());
}

TEST_F(Influences, AnExpiryScriptMayRemoveOrRenewItsOwnInfluence) {
    for (bool renew : {false, true}) {
        SCOPED_TRACE(renew ? "renewed" : "removed");
        auto vlk = Make<ScriptedCreature>("vlk");
        vlk->AddInfluence("jed");
        vlk->AddInfluence("tik");
        vlk->onScript = [&](TObjekt& owner, const std::string& action) {
            if (action != "OnExpired") return;
            // The expiry script removes the expired influence; when renewing, it adds a fresh jed,
            // which lands after tik.
            vlk->RemoveInfluence(owner.Id, true);
            if (renew) vlk->AddInfluence(owner.Id);
        };
        // jed expires in the third second.
        for (int i = 0; i < 3; ++i) vlk->CycleTick();
        EXPECT_EQ(InfluenceIds(*vlk), (renew ? Texts{"tik", "jed"} : Texts{"tik"}));
        EXPECT_EQ(vlk->runs.back(), "tik:Cyklus");  // the pass went on behind it
    }
}

TEST_F(Influences, AnAfterHitScriptMayChangeTheInfluencesOfTheHitter) {
    auto vlk = Make<ScriptedCreature>("vlk", "<AfterHit>x</AfterHit>");
    for (const char* id : {"tik", "tak"}) vlk->AddInfluence(id);
    vlk->runs.clear();
    vlk->onScript = [&](TObjekt& owner, const std::string&) {
        // The owner's AfterHit runs first and removes tik, so tik's AfterHit is skipped. tak's
        // script then adds tuk, which does not run in this pass.
        if (owner.Id == "vlk") vlk->RemoveInfluence("tik", true);
        if (owner.Id == "tak") vlk->AddInfluence("tuk");
    };
    vlk->RunAfterHit();
    EXPECT_EQ(vlk->runs, (Texts{"vlk:AfterHit", "tak:AfterHit"}));
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"tak", "tuk"}));
}

TEST_F(Influences, TheEndOfAFightDropsOnlyFightInfluences) {
    auto hrdina = Make<ScriptedCharacter>("hrdina");
    for (const char* id : {"bojovy", "sila", "prizrak", "bojovy"}) hrdina->AddInfluence(id);
    hrdina->EndFightInfluences();
    // No bojovy entry remains, while an ordinary influence and a name-only one stay, in their
    // order.
    EXPECT_EQ(InfluenceIds(*hrdina), (Texts{"sila", "prizrak"}));
}

TEST_F(Influences, ObjectsPutOnAndTakeOffInfluences) {
    auto vlk = Make<ScriptedCreature>("vlk");
    // svitek puts on sila twice and kletba, then takes one sila off, which leaves one stack.
    ApplyInfluences(*Reg().Najdi("svitek"), vlk.get());
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"sila", "kletba"}));
    EXPECT_EQ(vlk->Influences[0].instance->Stacks, 1);  // two stacks on, one off

    vlk->AddInfluence("jed");
    vlk->AddInfluence("sila");
    // protijed removes every stack of sila, as well as jed, which leaves only kletba.
    ApplyInfluences(*Reg().Najdi("protijed"), vlk.get());
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"kletba"}));

    auto kamen = Reg().Najdi("svitek");
    // An item as the target and a null target both leave everything unchanged.
    ApplyInfluences(*Reg().Najdi("svitek"), kamen.get());  // no creature: nothing
    ApplyInfluences(*Reg().Najdi("svitek"), nullptr);
}

TEST_F(Influences, ParalysisAndFlightComeFromInfluences) {
    auto vlk = Make<ScriptedCreature>("vlk", "<AttributesOnStart>SPD30</AttributesOnStart>");
    // "ano 1" makes orel fly through its own property, with no influence.
    auto orel = Make<ScriptedCreature>("orel", "<Flying>ano 1</Flying>");
    EXPECT_FALSE(vlk->IsFlying());
    EXPECT_TRUE(orel->IsFlying());
    vlk->AddInfluence("kridla");
    // Effect names match without regard to case: both "LETANI" and "Ochromeni" are found.
    EXPECT_TRUE(vlk->HasInfluenceEffect("LETANI"));
    EXPECT_TRUE(vlk->IsFlying());
    // Flight does not make a fast creature lose its turn.
    EXPECT_FALSE(vlk->LosesTurn());

    for (auto* creature : {vlk.get(), orel.get()}) {
        creature->AddInfluence("ochromeni");
        EXPECT_TRUE(creature->HasInfluenceEffect("Ochromeni"));
        EXPECT_FALSE(creature->IsFlying()) << creature->Id;  // a paralysed flyer falls
        // Paralysis stops any action and loses the turn, even at SPD30.
        EXPECT_FALSE(creature->CanAct());
        EXPECT_TRUE(creature->LosesTurn());
    }
    // An effect that no influence on the carrier causes is not found.
    EXPECT_FALSE(vlk->HasInfluenceEffect("jed"));
}

TEST_F(Influences, ACreatureStartsWithTheInfluencesOfItsProperties) {
    // The reloaded sila gives STR+2 in place of the fixture's STR+1.
    Load(
        R"(<NewObject><ID>sila</ID><Type>vliv</Type><IfUsing>STR+2</IfUsing><OnAply>x</OnAply></NewObject>
<NewObject><ID>kletba</ID><Type>vliv</Type><IfUsing>DEX-1</IfUsing></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><InfluencesOnStart>sila#kletba,jed</InfluencesOnStart>
</NewObject>)");
    auto vlk = Fight().AddCombatant("vlk");
    // InfluencesOnStart splits on both '#' and ',' and keeps the listed order, including jed from
    // the setup's definitions.
    EXPECT_EQ(InfluenceIds(*vlk), (Texts{"sila", "kletba", "jed"}));
    // STR is the base 5 plus 2, and DEX the base 5 minus 1.
    EXPECT_EQ(vlk->GetAttribute("STR"), 7);
    EXPECT_EQ(vlk->GetAttribute("DEX"), 4);
}

TEST_F(Influences, ManaComesBackWithTheGameSeconds) {
    struct Case {
        const char* attributes;
        int second;
        std::int32_t mana;
    };
    // The period is 70 - INT - SPD div 2 seconds.
    for (const Case& c : {
             // 70 - 30 - 30/2 gives a 25-second period, so mana rises by one at second 25 but not
             // at 26. SPD31 counts as 30, so second 50, a multiple of 25, also restores mana. With
             // INT1 and SPD1 the period is 70 - 1 - 0 = 69, and second 0 also restores. Mana at
             // its maximum of 10 stays there, and a maximum of 0 restores nothing.
             Case{"INT30,SPD30,MMP10,MPT3", 25, 4},
             Case{"INT30,SPD30,MMP10,MPT3", 26, 3},
             Case{"INT30,SPD31,MMP10,MPT3", 50, 4},  // SPD stops at 30
             Case{"INT1,SPD1,MMP10,MPT3", 69, 4},
             Case{"INT1,SPD1,MMP10,MPT3", 0, 4},
             Case{"INT30,SPD30,MMP10,MPT10", 25, 10},
             Case{"INT30,SPD30,MMP0,MPT0", 25, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.attributes << " at second " << c.second);
        auto vlk = Make<ScriptedCreature>(
            "vlk", std::string("<AttributesOnStart>") + c.attributes + "</AttributesOnStart>");
        // The cycle's second counter decides whether this tick restores mana.
        Sc().Cycle->CyklusVterina = c.second;
        vlk->CycleTick();
        EXPECT_EQ(vlk->GetBaseAttribute("MPT"), c.mana);
    }
}

TEST_F(Influences, ManaOfAnOverlyGiftedCreatureComesBackEverySecond) {
    auto vlk = Make<ScriptedCreature>("vlk", "<AttributesOnStart>MMP10</AttributesOnStart>");
    // INT 100 makes the formula give a period below one second.
    vlk->SetBaseAttribute("INT", 100);  // only a saved game can hold this
    for (int second = 1; second <= 3; ++second) {
        Sc().Cycle->CyklusVterina = second;
        vlk->CycleTick();
    }
    // Three seconds restore three points of mana.
    EXPECT_EQ(vlk->GetBaseAttribute("MPT"), 3);
}

}  // namespace
}  // namespace ostrimar
