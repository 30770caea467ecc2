// The world and state commands: items in locations and inventories, paths,
// the party, points, scenario menus, registers, the current location, money
// and the commands that start other actions.
#include <gtest/gtest.h>

#include <set>

#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "script/cykl.h"
#include "script/numbers.h"
#include "session/hlavnimenu.h"
#include "support/interp_fixture.h"

namespace ostrimar::test {
namespace {

// A hall with a lamp and a path to the yard, a yard with a stone, a hero
// who carries a key and bread, a companion who is not in the party yet.
const char* const kWorld = R"(<ScenarioStart>sin</ScenarioStart>
<NewObject><ID>sin</ID><Type>okno</Type><Name>Síň</Name><PathsOnStart>dvur</PathsOnStart><ItemsOnStart>lampa</ItemsOnStart></NewObject>
<NewObject><ID>dvur</ID><Type>okno</Type><Name>Dvůr</Name><ItemsOnStart>kamen</ItemsOnStart><OnEnter>Jsi na dvoře.</OnEnter></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><ItemsOnStart>klic#chleb</ItemsOnStart><StuffOnStart>mec</StuffOnStart></NewObject>
<NewObject><ID>druh</ID><Type>postava</Type><Name>Druh</Name><ItemsOnStart>klic</ItemsOnStart></NewObject>
<NewObject><ID>klic</ID><Type>predmet</Type><Name>Klíč</Name></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name></NewObject>
<NewObject><ID>denik</ID><Type>MenuItem</Type><SubType>menu</SubType><ItemsOnStart>a#b</ItemsOnStart></NewObject>
<NewObject><ID>ozvena</ID><Type>predmet</Type><Use>Haló. RUNACTION(ozvena);</Use></NewObject>
<NewObject><ID>zvonek</ID><Type>predmet</Type><Use>[FIRST] Poprvé.#[NOFIRST] Znovu.</Use></NewObject>
)";

// Converts each entry from cp1250 to UTF-8 so expectations can be written as UTF-8 literals, and
// joins the entries with commas; an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& list) {
    std::string out;
    for (const std::string& s : list) out += (out.empty() ? "" : ",") + Cp1250ToUtf8(s);
    return out;
}

class WorldCommands : public InterpFixture {
  protected:
    void SetUp() override {
        LoadScenario(kWorld);
        // Container B and GO(B) name the previous location, and setting it here makes B the yard,
        // so ADD(B,klic) lands in "dvur".
        Sc().PredchOkno = "dvur";
    }

    std::string Items(const char* location) {
        return Joined(Sc().Objects->NajdiOkno(location)->Items);
    }
    std::string Paths(const char* location) {
        return Joined(Sc().Objects->NajdiOkno(location)->Paths);
    }
    std::string Carried(const char* character) {
        return Joined(Sc().Objects->NajdiPostavu(character)->Inventory);
    }
    // Gives the member IDs in party order followed by the active one, e.g. "hrdina,druh active
    // hrdina".
    std::string Members() {
        std::vector<std::string> ids;
        for (const auto& m : Sc().Party->Members()) ids.push_back(m.id);
        return Joined(ids) + " active " + Sc().Party->ActiveCharacterId;
    }
    THlavniMenu& Menu() { return engine_->Menu(); }
};

// The hall starts with lampa and the hero with klic,chleb. In these cases A is the hall, B the
// yard, C and D reach the hero, and AC reaches both hall and hero. ADD appends even a duplicate,
// and REM takes one occurrence whatever its case. Arguments keep their blanks, so "add(A, klic)"
// stores " klic". EXCH replaces klic in place in the hero's list, but in the hall "lampa,x"
// becomes "x,svice".
TEST_F(WorldCommands, ItemsMoveBetweenTheContainersTheCommandsName) {
    struct Case {
        const char* script;
        Lines written;
        const char* hall;
        const char* yard;
        const char* hero;
        const char* companion;
    } const cases[] = {
        {"ADD(A,klic);ADD(A,klic);REM(A,klic);", {}, "lampa,klic", "kamen", "klic,chleb", "klic"},
        {"add(A, klic);", {}, "lampa, klic", "kamen", "klic,chleb", "klic"},
        {"ADD(B,klic);", {}, "lampa", "kamen,klic", "klic,chleb", "klic"},
        {"ADD(C,lampa);ADD(D,lampa);", {}, "lampa", "kamen", "klic,chleb,lampa,lampa", "klic"},
        {"ADD(druh,lampa);ADD(dvur,lampa);",
         {},
         "lampa",
         "kamen,lampa",
         "klic,chleb",
         "klic,lampa"},
        // Unregistered IDs, objects without a list and AC outside removal
        // name no list: the statement comes back as text.
        {"ADD(nikde,klic);", {" ADD;nikde,klic"}, "lampa", "kamen", "klic,chleb", "klic"},
        {"ADD(AC,klic);", {" ADD;AC,klic"}, "lampa", "kamen", "klic,chleb", "klic"},
        {"REM(vlk,klic);", {" REM;vlk,klic"}, "lampa", "kamen", "klic,chleb", "klic"},
        // Container words are exact: a lower-case c is an ID.
        {"REM(c,klic);", {" REM;c,klic"}, "lampa", "kamen", "klic,chleb", "klic"},
        {"REM(AC,*);", {}, "", "kamen", "", "klic"},
        {"ADD(A,klic);REM(AC,KLIC);", {}, "lampa", "kamen", "chleb", "klic"},
        {"ADDCHAR(druh);REM(D,klic);", {}, "lampa", "kamen", "chleb", "klic"},
        {"REMALL(D);", {}, "lampa", "kamen", "", "klic"},
        {"ADDCHAR(druh);REMALL(D);", {}, "lampa", "kamen", "", ""},
        {"REMALL(A);REMALL(druh);", {}, "", "kamen", "klic,chleb", ""},
        {"TRANS(A,A);", {" TRANS;A,A"}, "lampa", "kamen", "klic,chleb", "klic"},
        {"TRANS(A,C);", {}, "", "kamen", "klic,chleb,lampa", "klic"},
        {"TRANS(C,dvur);", {}, "lampa", "kamen,klic,chleb", "", "klic"},
        // A character's inventory is no target of TRANS.
        {"TRANS(C,druh);", {" TRANS;C,druh"}, "lampa", "kamen", "klic,chleb", "klic"},
        {"EXCH(klic,zlaty);", {}, "lampa", "kamen", "zlaty,chleb", "klic"},
        {"ADD(A,x);EXCH(lampa,svice);", {}, "x,svice", "kamen", "klic,chleb", "klic"},
        {"EXCH(nic,svice);", {}, "lampa", "kamen", "klic,chleb", "klic"},
    };
    // Reloads the world for each case, because the fixture's SetUp ran only once for the whole
    // test. It also clears the text so that only what the script itself writes back is compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        engine_->Model().Text().Clear();
        Run(c.script);
        // A rejected statement comes back as a blank, the command name, ";" and its raw arguments.
        // With druh in the party, REM(D,klic) takes klic only from the hero, while REMALL(D)
        // empties both inventories.
        EXPECT_EQ(Text(), c.written);
        EXPECT_EQ(Items("sin"), c.hall);
        EXPECT_EQ(Items("dvur"), c.yard);
        EXPECT_EQ(Carried("hrdina"), c.hero);
        EXPECT_EQ(Carried("druh"), c.companion);
    }
}

// With no menu open, L names no list and the statement is rejected. Under InventoryMenu, L is the
// hero's inventory: the added lampa follows klic,chleb and TRANS moves all four to the hall. Under
// AvailMenu, L is the hall itself, so TRANS(L,A) is rejected and REMALL(L) empties the hall.
TEST_F(WorldCommands, TheListOfTheOpenObjectMenuIsContainerL) {
    Run("ADD(L,lampa);");
    EXPECT_EQ(Text(), Lines{" ADD;L,lampa"});

    Menu().ShowMenu("InventoryMenu", true);
    Run("ADD(L,lampa);TRANS(L,A);");
    EXPECT_EQ(Carried("hrdina"), "");
    EXPECT_EQ(Items("sin"), "lampa,klic,chleb,lampa");

    Menu().ShowMenu("AvailMenu", true);
    engine_->Model().Text().Clear();
    Run("TRANS(L,A);REMALL(L);");
    EXPECT_EQ(Text(), Lines{" TRANS;L,A"});
    EXPECT_EQ(Items("sin"), "");
}

TEST_F(WorldCommands, RemovingTheItemWhoseMenuIsOpenGoesBackOneMenu) {
    Menu().ShowMenu("InventoryMenu", true);
    // The subject makes this the menu of klic, which the hero carries; menu names read back in
    // lower case.
    Menu().Subject = Obj("klic");
    Menu().ShowMenu("InventoryItemMenu", true);
    Run("REM(C,chleb);");
    EXPECT_EQ(Menu().MenuName, "inventoryitemmenu");
    // Only the exact ID of the item counts.
    Run("REM(C,KLIC);");
    EXPECT_EQ(Menu().MenuName, "inventoryitemmenu");
    // The statement itself is rejected because nikde names no container, yet its item ID matches
    // the subject exactly and the menu still goes back to inventorymenu.
    Run("REM(nikde,klic);");
    EXPECT_EQ(Menu().MenuName, "inventorymenu");
}

// A creature joins only while the fight is running, and then whatever container the statement
// names. The unregistered "nikde" still brings druh in, while the item klic never joins.
TEST_F(WorldCommands, CreaturesJoinAndLeaveARunningFight) {
    Run("ADD(A,vlk);");
    EXPECT_TRUE(Sc().Fight->Combatants().empty());

    Sc().Fight->SetRunning(true);
    Run("ADD(A,vlk);ADD(A,klic);ADD(nikde,druh);");
    ASSERT_EQ(Sc().Fight->Combatants().size(), 2u);
    CreaturePtr wolf = Sc().Fight->Combatants()[0].creature;
    EXPECT_EQ(Sc().Fight->Combatants()[1].id, "druh");

    engine_->Model().Text().Clear();
    // The wolf went into the hall, so removing it from the yard leaves it alive; removing it from
    // the hall marks it dead.
    Run("REM(B,vlk);");
    EXPECT_FALSE(wolf->Dead);
    Run("REM(A,vlk);");
    EXPECT_TRUE(wolf->Dead);
    // Without a word: the script says what happened, if anything.
    EXPECT_EQ(Text(), Lines{});
}

// ADDCS skips a path already present in any case and appends new ones, and REMCS matches
// regardless of case. Since klic is an item and nikde is unknown, both of those statements come
// back as text.
TEST_F(WorldCommands, PathsAreAddedOnceAndRemovedFromLocationsOnly) {
    struct Case {
        const char* script;
        Lines written;
        const char* hall;
        const char* yard;
    } const cases[] = {
        {"ADDCS(A,dvur);ADDCS(A,DVUR);ADDCS(A,vez);", {}, "dvur,vez", ""},
        {"ADDCS(B,sin);ADDCS(dvur,les);", {}, "dvur", "sin,les"},
        {"REMCS(A,Dvur);", {}, "", ""},
        {"ADDCS(klic,sin);REMCS(nikde,sin);", {" ADDCS;klic,sin", " REMCS;nikde,sin"}, "dvur", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        engine_->Model().Text().Clear();
        Run(c.script);
        EXPECT_EQ(Text(), c.written);
        EXPECT_EQ(Paths("sin"), c.hall);
        EXPECT_EQ(Paths("dvur"), c.yard);
    }
}

// Items and unknown IDs do not join, and the sole member cannot be removed. "Druh" and "druh"
// together add one member. Removing the active hero from two members leaves druh as the only and
// active member.
TEST_F(WorldCommands, CharactersJoinAndLeaveTheParty) {
    Run("ADDCHAR(klic);ADDCHAR(nikde);REMCHAR(hrdina);");
    EXPECT_EQ(Members(), "hrdina active hrdina");
    Run("ADDCHAR(Druh);ADDCHAR(druh);");
    EXPECT_EQ(Members(), "hrdina,druh active hrdina");
    Run("REMCHAR(hrdina);");
    EXPECT_EQ(Members(), "druh active druh");
}

// Points are lower-cased, accented letters included, so "BRÁNA" duplicates "Brána"; removing a
// point that is absent changes nothing.
TEST_F(WorldCommands, PointsAreKeptInLowerCaseOnce) {
    Run("ADDPOINT(Brána);ADDPOINT(BRÁNA);ADDPOINT(most);");
    EXPECT_EQ(Joined(Sc().ProvedeneBody), "brána,most");
    Run("REMPOINT(bRÁNA);REMPOINT(nikdy);");
    EXPECT_EQ(Joined(Sc().ProvedeneBody), "most");
}

TEST_F(WorldCommands, ScenarioMenusGainAndLoseEntries) {
    auto entries = [&] {
        return Joined(*std::dynamic_pointer_cast<TMenuPol>(Obj("denik"))->Items);
    };
    // Starting from a,b, these calls end as z,a,x,y,b. The upper-case X adds no second entry, klic
    // is no menu and gets nothing, and z with no position goes to the front.
    Run("ADDPOL(denik,x,2);ADDPOL(denik,X,1);ADDPOL(denik,y,-1);ADDPOL(klic,z);ADDPOL(denik,z);");
    EXPECT_EQ(entries(), "z,a,x,y,b");
    // "A" removes a whatever its case, and y goes despite the extra argument. The unknown menu
    // leaves b in place, and none of these statements writes text.
    Run("REMPOL(denik,A);REMPOL(denik,y,1);REMPOL(nikde,b);");
    EXPECT_EQ(entries(), "z,x,b");
    EXPECT_EQ(Text(), Lines{});
}

// A register as the game shows it: "1"/"0" for switches, numbers, text.
std::string Register(TScenario& sc, const std::string& name) {
    // MAX gives the item limit, 99 after loading. Any other name is a letter followed by a decimal
    // index, and every letter besides P, C and T reads the string registers.
    if (name == "MAX") return std::to_string(sc.MaxItems);
    std::size_t i = std::stoul(name.substr(1));
    switch (name[0]) {
        case 'P':
            return sc.Prepinace[i] ? "1" : "0";
        case 'C':
            return std::to_string(sc.Citace[i]);
        case 'T':
            return std::to_string(sc.Timery[i]);
        default:
            return Cp1250ToUtf8(sc.Stringy[i]);
    }
}

// A leading + or - adds or subtracts, ":" assigns and a plain number assigns. Counters wrap modulo
// 256: 250+10 gives 4, 0-1 gives 255 and 300 gives 44. Timers wrap as 32-bit values. For text the
// first character is always taken as the operator, so "Ahoj" stores "hoj", and a closing quote is
// dropped.
TEST_F(WorldCommands, SetReadsAnOperatorFromTheFirstCharacterOfTheValue) {
    struct Case {
        const char* script;
        const char* reg;
        const char* value;
        Lines written;
    } const cases[] = {
        {"SET(C01,250);SET(C01,+10);", "C01", "4", {}},
        {"SET(C01,-1);", "C01", "255", {}},
        {"SET(c01,300);", "C01", "44", {}},
        {"SET(C01,7);SET(C01,x);", "C01", "7", {}},
        {"SET(P07,+1);", "P07", "1", {}},
        {"SET(P07,1);SET(P07,ano);", "P07", "0", {}},
        {"SET(P7,1);", "P07", "1", {}},
        {"SET(T03,-5);", "T03", "-5", {}},
        {"SET(T03,2147483647);SET(T03,+1);", "T03", "-2147483648", {}},
        {"SET(T03,5);SET(T03,:9);", "T03", "9", {}},
        {"SET(S03,'dobrý den');", "S03", "dobrý den", {}},
        {"SET(S03,a,b,c,d);", "S03", ",b,c,d", {}},
        {"SET(S01,Ahoj);", "S01", "hoj", {}},
        {"SET(S01,\"Ahoj\");", "S01", "Ahoj", {}},
        {"SET(S19,'a',b);", "S19", "a',b", {}},
        {"SET(MAX,+5);", "MAX", "104", {}},
        {"SET(MAX,-100);", "MAX", "-1", {}},
        {"SET(MAX,12);", "MAX", "12", {}},
        // No register index, or MAX without a number: written back.
        {"SET(MAX,abc);", "MAX", "99", {" SET;MAX,abc"}},
        {"SET(X,1);SET(,1);", "MAX", "99", {" SET;X,1", " SET;,1"}},
        // A valid index is enough, even one beyond the register.
        {"SET(S25,text);SET(T20,1);SET(Q05,1);", "S19", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        engine_->Model().Text().Clear();
        Run(c.script);
        EXPECT_EQ(Register(Sc(), c.reg), c.value);
        EXPECT_EQ(Text(), c.written);
    }
}

// Blanks, quotes, brackets, parentheses and commas are stripped, giving "JanNovákxy", and an empty
// reply overwrites the old value. S20 lies past S19, P01 is no string register and S lacks an
// index, so those statements come back as text.
TEST_F(WorldCommands, ReadStoresTheTypedTextWithoutBlanksQuotesBracketsAndCommas) {
    struct Case {
        const char* script;
        const char* typed;
        const char* reg;
        const char* stored;
        Lines written;
    } const cases[] = {
        {"READ(S05);", "Jan (Novák), \"[x]\" 'y'", "S05", "JanNovákxy", {}},
        {"READ(s19);", "Eliška", "S19", "Eliška", {}},
        {"SET(S02,staré);READ(S02);", "", "S02", "", {}},
        {"READ(S20);", "nic", "S19", "", {" READ;S20"}},
        {"READ(P01);READ(S);", "nic", "S00", "", {" READ;P01", " READ;S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        engine_->Model().Text().Clear();
        // The reply is queued before the script runs so that READ finds it waiting at the host.
        host_->QueueInput(Cp(c.typed));
        Run(c.script);
        EXPECT_EQ(Register(Sc(), c.reg), c.stored);
        EXPECT_EQ(Text(), c.written);
    }
}

// Each run of ozvena writes "Haló." and starts itself again, so only the run count ends the chain,
// at 100 lines.
TEST_F(WorldCommands, AnObjectThatRunsItselfStopsAfterAHundredRuns) {
    Run("RUNACTION(ozvena);");
    EXPECT_EQ(Text(), Lines(100, "Haló."));

    // The series goes on until some other command comes between.
    engine_->Model().Text().Clear();
    // The count carries over between separate Run calls, so straight after the series ozvena
    // writes nothing; a CLEAR in between starts a fresh series of 100.
    Run("RUNACTION(ozvena);");
    EXPECT_EQ(Text(), Lines{});
    Run("CLEAR;RUNACTION(ozvena);");
    EXPECT_EQ(Text().size(), 100u);
}

TEST_F(WorldCommands, ResetFirstMakesTheNextRunAFirstRunAgain) {
    // [FIRST] and [NOFIRST] choose between the "#"-separated parts by whether the action ran
    // before, and RESETFIRST on the use action makes the third run read "Poprvé." again.
    Run("RUNACTION(zvonek);RUNACTION(zvonek);CLEAR;RESETFIRST(zvonek,use);RUNACTION(zvonek);");
    EXPECT_EQ(Text(), (Lines{"Poprvé.", "Znovu.", "Poprvé."}));
}

TEST_F(WorldCommands, DelayedActionsAreScheduledAsWritten) {
    // Each entry is "ID=delay" with the ID's case kept. A delay that is not a number becomes 1000,
    // and a negative one is stored as written.
    Run("RUNDELAYEDACTION(Dvere,3000);RUNDELAYEDACTION(dvere,brzy);RUNDELAYEDACTION(x,-5);");
    EXPECT_EQ(Sc().Cycle->OdlozeneAkce, (Lines{"Dvere=3000", "dvere=1000", "x=-5"}));
}

// GO accepts an ID or B, the previous location, and the old current location becomes the previous
// one; even the item klic becomes current. No OnEnter text appears and the menu stays systemmenu.
TEST_F(WorldCommands, GoMovesTheCurrentLocationWithoutRunningScripts) {
    Run("GO(Dvur);");
    EXPECT_EQ(Sc().AktOkno, "dvur");
    EXPECT_EQ(Sc().PredchOkno, "sin");
    Run("GO(B);");
    EXPECT_EQ(Sc().AktOkno, "sin");
    EXPECT_EQ(Sc().PredchOkno, "dvur");
    Run("GO(klic);");
    EXPECT_EQ(Sc().AktOkno, "klic");
    EXPECT_EQ(Text(), Lines{});
    EXPECT_EQ(Menu().MenuName, "systemmenu");
}

TEST_F(WorldCommands, ClearTurnsOffSwitchesAndCountersOnly) {
    Run("SET(P01,1);SET(C02,9);SET(S03,'text');SET(T04,5);CLEAR;");
    EXPECT_EQ(Register(Sc(), "P01"), "0");
    EXPECT_EQ(Register(Sc(), "C02"), "0");
    EXPECT_EQ(Register(Sc(), "S03"), "text");
    EXPECT_EQ(Register(Sc(), "T04"), "5");
}

TEST_F(WorldCommands, CyklusSwitchesTheCycleScriptOnlyForOne) {
    // Only 1 turns the cycle script on, and a non-number such as "ano" turns it off.
    Run("CYKLUS(1);");
    EXPECT_TRUE(Sc().Cycle->CyklusActive);
    Run("CYKLUS(ano);");
    EXPECT_FALSE(Sc().Cycle->CyklusActive);
}

TEST_F(WorldCommands, DoActionActsOnRegisteredObjectsOnly) {
    // The unregistered nikde and the container word D run nothing; zvonek's Use script gives its
    // first-run text.
    Run("DOACTION(nikde,Take);DOACTION(D,Look);DOACTION(zvonek,Use);");
    EXPECT_EQ(Text(), Lines{"Poprvé."});
}

// The roll callback gets a count n and returns 0 to n-1, and the two lambdas return the least and
// greatest roll so both ends show. "5-10" asks for 5 values, giving 5 to 9. The last range spans
// 4000000000, beyond int, so the count stops at 2147483647 and the top is -2000000000 +
// 2147483646.
TEST(MoneyAmount, RangesDrawFromLowUpToBelowHigh) {
    struct Case {
        const char* text;
        std::int32_t lowest;
        std::int32_t highest;
    } const cases[] = {
        {"5-10", 5, 9},
        {"7-7", 7, 7},
        {"7-8", 7, 7},
        // Written the other way round: the same coins.
        {"10-5", 5, 9},
        {"5--3", -3, 4},
        // A leading minus is a sign, not a range.
        {"-10", -10, -10},
        {"abc", 1, 1},
        {"", 1, 1},
        {"-", 1, 1},
        {"x-y", 1, 1},
        {"-5-10", 1, 1},
        {"2000000000--2000000000", -2000000000, -2000000000 + 2147483646},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at -1, so cases that draw no roll at all pass the check below.
        int asked = -1;
        auto lowest = [&](int n) {
            asked = n;
            return 0;
        };
        auto highest = [&](int n) {
            asked = n;
            return n - 1;
        };
        EXPECT_EQ(MoneyAmount(c.text, lowest), c.lowest);
        EXPECT_EQ(MoneyAmount(c.text, highest), c.highest);
        EXPECT_NE(asked, 0) << "never a roll below 0";
    }
}

TEST_F(WorldCommands, ChangeMoneyChangesThePartysMoneyAndSaysSo) {
    Sc().Party->Money = 10;
    // "abc" counts as the default 1, so 10+1-20 leaves -9. A single coin is reported in the
    // singular and twenty in the plural, and gain and loss each have their own wording.
    Run("CHANGEMONEY(abc);CHANGEMONEY(-20);");
    EXPECT_EQ(Sc().Party->Money, -9);
    EXPECT_EQ(Text(), (Lines{"Družina získala 1 stříbrný", "Družina přišla o 20 stříbrných"}));

    std::set<std::int32_t> seen;
    // Two hundred draws of 5-10 reach each of 5 to 9 and nothing else.
    for (int i = 0; i < 200; ++i) {
        Sc().Party->Money = 0;
        Run("CHANGEMONEY(5-10);");
        seen.insert(Sc().Party->Money);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{5, 6, 7, 8, 9}));
}

}  // namespace
}  // namespace ostrimar::test
