/*
 * Checks the party status pane. ShowPartyStatus writes one line per party member, each built by
 * PartyStatusLine, in place of whatever the pane held. It then moves the focus to the status pane
 * and sets its selection. Before each test the fixture writes a three-character scenario into a
 * temporary folder and loads it, so Party and Member read the scenario the engine has just loaded.
 */
#include "rules/status.h"

#include <gtest/gtest.h>

#include "rules_fixture.h"
#include "session/mainwindow.h"

namespace ostrimar {
namespace {

using test::Texts;

// Runs a bare engine over a headless host. Members are looked up in the loaded scenario, and the
// status pane is read back as UTF-8 so it can be compared with literal text.
class PartyStatus : public ::testing::Test {
  protected:
    test::TempFolder folder;
    HeadlessHost host{folder.Path(), 1};
    Engine engine{host};

    void SetUp() override {
        // Adam starts with a sword and two influences, Bára has Sex a and stays back, and Cyril
        // fights headlong. Adam is already in the party after loading, since his line comes first
        // although only the other two are added.
        folder.WriteBytes("ostrimar.vmr", test::Cp1250File(R"(
<NewObject><ID>pozehnani</ID><Type>vliv</Type><Name>Požehnání</Name></NewObject>
<NewObject><ID>kletba</ID><Type>vliv</Type><Name>Kletba</Name></NewObject>
<NewObject><ID>mec</ID><Type>zbran</Type><Name>Meč</Name></NewObject>
<NewObject><ID>adam</ID><Type>postava</Type><Name>Adam</Name><StuffOnStart>mec</StuffOnStart>
<AttributesOnStart>HPT30,MHP40,MMP0,LEV2,EXP1500</AttributesOnStart>
<InfluencesOnStart>pozehnani#kletba</InfluencesOnStart></NewObject>
<NewObject><ID>bara</ID><Type>postava</Type><Name>Bára</Name><Sex>a</Sex><AttackStyle>vzadu</AttackStyle>
<AttributesOnStart>MMP20,MPT5</AttributesOnStart></NewObject>
<NewObject><ID>cyril</ID><Type>postava</Type><Name>Cyril</Name><AttackStyle>bezhlavy</AttackStyle>
</NewObject>)"));
        engine.Scenario().ScenarioFileName = "ostrimar.vmr";
        engine.Scenario().LoadScenario();
    }
    TDruzina& Party() { return *engine.Scenario().Party; }
    std::shared_ptr<TPostava> Member(const std::string& id) {
        return engine.Scenario().Objects->NajdiPostavu(id);
    }
    Texts StatusPane() {
        Texts out;
        for (const std::string& line : engine.Model().Status().Lines())
            out.push_back(Cp1250ToUtf8(line));
        return out;
    }
};

// A member's line holds the name, a state word for a dead member (in the form that follows Bára's
// Sex), the attack style by name, the weapon or žádná, and the named influences. Cyril's bonus
// points put *Nová úroveň* where the level and experience would be.
TEST_F(PartyStatus, OneLineTellsHowEachMemberFares) {
    Party().AddMember("bara");
    Party().AddMember("cyril");
    Member("bara")->Dead = true;
    Member("cyril")->BonusPoints = 3;
    // Restored from a saved game: a name only, never listed.
    Member("adam")->Influences.push_back({"ulozeny", nullptr});
    // The old text must vanish, because the expected pane holds only the three member lines.
    engine.Model().Status().AppendLine("old");
    ShowPartyStatus(engine, false);
    EXPECT_EQ(StatusPane(), (Texts{
                                "Adam 30/40 úroveň 2 (1500), boj: Normální, zbraň: Meč, "
                                "vliv: Požehnání, Kletba",
                                "Bára vyřazena 5/20 úroveň 1 (0), boj: Drží se vzadu, zbraň: žádná",
                                "Cyril 1/100 0/100 *Nová úroveň*, boj: Bezhlavý, zbraň: žádná",
                            }));
    EXPECT_EQ(engine.Model().Focus(), Pane::Status);
    // The caret at the start, nothing selected.
    EXPECT_EQ(engine.Model().Status().SelStart(), 0);
    EXPECT_EQ(engine.Model().Status().SelLength(), 0);
}

TEST_F(PartyStatus, AnExpiredOrNamelessInfluenceIsNotListed) {
    auto adam = Member("adam");
    // The first entry is both expired and renamed, so only Kletba is left to list.
    adam->Influences.front().expired = true;
    adam->Influences.front().id = "NoInfluence";
    EXPECT_EQ(Cp1250ToUtf8(PartyStatusLine(*adam)),
              "Adam 30/40 úroveň 2 (1500), boj: Normální, zbraň: Meč, vliv: Kletba");
    // With no influence left to list, the whole vliv part is dropped rather than left empty.
    adam->Influences.clear();
    adam->Influences.push_back({"ulozeny", nullptr});
    EXPECT_EQ(Cp1250ToUtf8(PartyStatusLine(*adam)),
              "Adam 30/40 úroveň 2 (1500), boj: Normální, zbraň: Meč");
}

TEST_F(PartyStatus, AnEmptyPartyStillGetsThePane) {
    Party().Clear();
    engine.Model().Status().AppendLine("old");
    // With true the selection spans the pane's full length, which here is nothing.
    ShowPartyStatus(engine, true);
    EXPECT_TRUE(StatusPane().empty());
    EXPECT_EQ(engine.Model().Focus(), Pane::Status);
    EXPECT_EQ(engine.Model().Status().SelStart(), 0);
    EXPECT_EQ(engine.Model().Status().SelLength(), engine.Model().Status().Length());
}

}  // namespace
}  // namespace ostrimar
