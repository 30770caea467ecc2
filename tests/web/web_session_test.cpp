// The web page's engine without a browser: the clock that a background tab
// cannot make jump, one dialog at a time, the model as the page reads it,
// and the check of a file the player opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/engine.h"
#include "rules/boj.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "session/window_model.h"
#include "support/fixture.h"
#include "support/two_wolves.h"
#include "ui/web/web_session.h"

namespace ostrimar::web {
namespace {

// The guard asks the name (READ).
const char* const kGame = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.#Strážný se ptá: Jak se jmenuješ?#READ(S01);Vítej.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)";

constexpr std::int64_t kStart = 1'700'000'000'000;

TEST(WebHost, TheClockNeverJumpsNorBurstsAfterTheTabWasAway) {
    test::TempFolder folder;
    WebHost host(folder.Path(), 1, kStart);
    int ticks = 0;
    host.onTick = [&] { ++ticks; };
    host.SetTimerEnabled(true);
    // Steady 20 ms steps tick once each and move the clock by as much.
    for (int i = 0; i < 50; ++i) host.Advance(20);
    EXPECT_EQ(ticks, 50);
    EXPECT_EQ(host.NowMs(), kStart + 1000);
    // Ten minutes in the background arrive as one step: at most 100 ms of it counts.
    host.Advance(10 * 60 * 1000);
    EXPECT_EQ(ticks, 55);
    EXPECT_EQ(host.NowMs(), kStart + 1100);
    // A clock that went back gives nothing, and without the timer nothing ticks.
    host.Advance(-5000);
    host.SetTimerEnabled(false);
    host.Advance(60);
    EXPECT_EQ(ticks, 55);
    EXPECT_EQ(host.NowMs(), kStart + 1160);
}

TEST(WebHost, AQuestionAskedWhileADialogIsOpenGetsTheEmptyAnswerAtOnce) {
    test::TempFolder folder;
    WebHost host(folder.Path(), 1, kStart);
    int asked = 0;
    std::string nested = "unset";
    bool nestedClose = true;
    host.inputText = [&](const std::string&) {
        ++asked;
        nested = host.InputText();
        nestedClose = host.AskCloseQuestion("?");
        return std::string("Jan");
    };
    EXPECT_EQ(host.InputText(), "Jan");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(nested, "");
    EXPECT_FALSE(nestedClose);
    EXPECT_FALSE(host.InDialog());
}

TEST(WebHost, AFileThatCannotBeWrittenSaysWhy) {
    test::TempFolder folder;
    WebHost host(folder.Path() / "missing", 1, kStart);
    std::vector<std::string> written;
    host.onFileWritten = [&](const std::string& name) { written.push_back(name); };
    EXPECT_FALSE(host.WriteFileAtomic("pozice1.sav", "x"));
    EXPECT_FALSE(host.LastWriteError().empty());
    WebHost good(folder.Path(), 1, kStart);
    good.onFileWritten = host.onFileWritten;
    EXPECT_TRUE(good.WriteFileAtomic("pozice1.sav", "x"));
    EXPECT_EQ(written, std::vector<std::string>{"pozice1.sav"});
}

class WebSessionTest : public ::testing::Test {
  protected:
    test::TempFolder folder;
    void SetUp() override { folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGame)); }
};

TEST_F(WebSessionTest, TheModelReachesThePageAsJsonAndKeysComeBack) {
    WebSession session(folder.Path(), 1, kStart);
    std::string json = session.ModelJson();
    EXPECT_NE(json.find(R"("rows":["Nová hra","Načti","Nastavení","Konec"],"selected":-1)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("focus":"menu")"), std::string::npos);
    EXPECT_NE(json.find(R"("timer":false,"closed":false)"), std::string::npos);

    std::string question;
    session.Host().inputText = [&](const std::string& q) {
        question = q;
        return Cp("Jan");
    };
    session.MoveInMenu(1);  // from no selection the first move selects "Nová hra"
    session.Key(0);
    // The dialog's description is the line the guard asked in.
    EXPECT_EQ(Cp1250ToUtf8(question), "Strážný se ptá: Jak se jmenuješ?");
    json = session.ModelJson();
    EXPECT_NE(json.find(R"("lines":["Začíná hra.","Strážný se ptá: Jak se jmenuješ?","Vítej."])"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("timer":true)"), std::string::npos);

    // Arrows, Home and End in the list; a tap selects a row; ";" shows the party.
    session.MoveInMenu(WebSession::kEnd);
    const int last = session.GetEngine().Model().Menu().Count() - 1;
    EXPECT_EQ(session.GetEngine().Model().Menu().Selected(), last);
    session.MoveInMenu(WebSession::kHome);
    EXPECT_EQ(session.GetEngine().Model().Menu().Selected(), 0);
    session.SelectRow(last);
    session.SelectRow(99);  // no such row: nothing changes
    EXPECT_EQ(session.GetEngine().Model().Menu().Selected(), last);
    session.Focus(1);
    session.Key(2);
    EXPECT_EQ(session.GetEngine().Model().Focus(), Pane::Status);
    EXPECT_NE(session.ModelJson().find(R"("focus":"status")"), std::string::npos);
    session.Key(42);  // no such key
}

TEST_F(WebSessionTest, OptionsAreKeptInTheGameFolder) {
    {
        WebSession session(folder.Path(), 1, kStart);
        session.Key(3);  // F4
        EXPECT_NE(session.ModelJson().find(R"("options":{"shown":true)"), std::string::npos);
        EXPECT_TRUE(session.OptionsOk(true, true, false));
        EXPECT_NE(
            session.ModelJson().find(
                R"("options":{"shown":false,"autoFocus":true,"select":true,"shortFightOutput":false})"),
            std::string::npos);
    }
    WebSession again(folder.Path(), 1, kStart);
    again.Key(3);
    EXPECT_NE(again.ModelJson().find(R"("autoFocus":true,"select":true)"), std::string::npos);
}

TEST_F(WebSessionTest, KonecAsksAndClosesOnlyOnYes) {
    WebSession session(folder.Path(), 1, kStart);
    std::vector<bool> answers = {false, true};
    session.Host().askClose = [&](const std::string& q) {
        EXPECT_EQ(Cp1250ToUtf8(q), "Opravdu chcete ukončit hru?");
        bool yes = answers.front();
        answers.erase(answers.begin());
        return yes;
    };
    session.RequestClose();
    EXPECT_FALSE(session.Host().Closed());
    session.RequestClose();
    EXPECT_TRUE(session.Host().Closed());
    EXPECT_NE(session.ModelJson().find(R"("closed":true)"), std::string::npos);
    session.Key(0);  // a closed game takes no keys
}

const char* const kGate = test::kTwoWolvesAtTheGate;

// The page puts the caret where the model says: after a fight, new text is
// selected from its start as before the first fight, not from where the
// fight's last turn began.
TEST_F(WebSessionTest, AfterAFightNewTextIsSelectedFromItsStart) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    WebSession session(folder.Path(), 1, kStart);
    Engine& engine = session.GetEngine();
    auto choose = [&](const char* row) {
        const auto& rows = engine.Model().Menu().Rows();
        const auto at = std::find(rows.begin(), rows.end(), Cp(row));
        ASSERT_NE(at, rows.end()) << row;
        session.Focus(1);  // the menu, as a tap on its row gives it
        session.SelectRow(static_cast<int>(at - rows.begin()));
        session.Key(0);  // Enter
    };
    choose("Nová hra");
    choose("V dohledu");
    choose("Vlk");
    choose("Zaútočit");
    // A blow may miss: the fight goes on until both wolves fall.
    for (int turn = 0; turn < 50 && engine.Scenario().Fight->Running(); ++turn) {
        choose("Zaútočit");
        choose("Vlk");
    }
    ASSERT_FALSE(engine.Scenario().Fight->Running());
    choose("Prostředí");
    const std::string json = session.ModelJson();
    EXPECT_NE(json.find(R"("text":{"lines":["Za branou je cesta."],"selStart":0,"selLength":19,)"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("focus":"text")"), std::string::npos) << json;
}

// Chooses a menu row by its text, as a tap and Enter do.
void Choose(WebSession& session, const char* row) {
    const auto& rows = session.GetEngine().Model().Menu().Rows();
    const auto at = std::find(rows.begin(), rows.end(), Cp(row));
    ASSERT_NE(at, rows.end()) << row;
    session.Focus(1);
    session.SelectRow(static_cast<int>(at - rows.begin()));
    session.Key(0);
}

std::string Line(const WebSession& session, const char* text) {
    const std::string json = session.ModelJson();
    return json.find(text) == std::string::npos ? json : text;
}

TEST(WebHost, AFailedWriteLeavesNoTemporaryFileAndTellsNoOne) {
    test::TempFolder folder;
    // A folder in the file's place: the renamed temporary file cannot replace it.
    std::filesystem::create_directory(folder.Path() / "pozice1.sav");
    WebHost host(folder.Path(), 1, kStart);
    std::vector<std::string> written;
    host.onFileWritten = [&](const std::string& name) { written.push_back(name); };
    EXPECT_FALSE(host.WriteFileAtomic("pozice1.sav", "x"));
    EXPECT_FALSE(host.LastWriteError().empty());
    EXPECT_TRUE(written.empty());
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename(), "pozice1.sav");

    // A file written again is replaced whole, and the page hears of each write.
    EXPECT_TRUE(host.WriteFileAtomic("pozice2.sav", "první, delší obsah"));
    EXPECT_TRUE(host.WriteFileAtomic("pozice2.sav", "druhý"));
    EXPECT_EQ(folder.ReadBytes("pozice2.sav"), "druhý");
    EXPECT_EQ(written, (std::vector<std::string>{"pozice2.sav", "pozice2.sav"}));
    EXPECT_FALSE(host.WriteFileAtomic("../venku.sav", "x"));
}

TEST_F(WebSessionTest, AGameLeftByAReloadContinuesFromTheResumeFile) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    const std::string file = "pokracovani.sav";
    {
        WebSession session(folder.Path(), 1, kStart);
        // At the start menu there is no game to keep.
        EXPECT_EQ(session.WriteResume(file), WebSession::ResumeFile::Remove);
        Choose(session, "Nová hra");
        EXPECT_EQ(session.WriteResume(file), WebSession::ResumeFile::Written);
    }
    {
        WebSession session(folder.Path(), 1, kStart);
        EXPECT_FALSE(session.Resume("chybi.sav"));
        ASSERT_TRUE(session.Resume(file));
        EXPECT_EQ(Line(session, "Hra pokračuje tam, kde jste ji opustili."),
                  "Hra pokračuje tam, kde jste ji opustili.");
        EXPECT_TRUE(session.GetEngine().Scenario().GameRunning);
        Choose(session, "V dohledu");
        Choose(session, "Vlk");
        Choose(session, "Zaútočit");
        ASSERT_TRUE(session.GetEngine().Scenario().Fight->Running());
        // In a fight the game kept is the automatic save made before it.
        EXPECT_EQ(session.WriteResume(file), WebSession::ResumeFile::Written);
        EXPECT_EQ(folder.ReadBytes(file), folder.ReadBytes("autosave.sav"));
        // Closed with Konec: the file is to go.
        session.Host().askClose = [](const std::string&) { return true; };
        session.RequestClose();
        ASSERT_TRUE(session.Host().Closed());
        EXPECT_EQ(session.WriteResume(file), WebSession::ResumeFile::Remove);
    }
}

TEST_F(WebSessionTest, AResumeFileIsNotWrittenInTheMiddleOfAQuestion) {
    WebSession session(folder.Path(), 1, kStart);
    std::optional<WebSession::ResumeFile> inside;
    session.Host().inputText = [&](const std::string&) {
        inside = session.WriteResume("pokracovani.sav");
        return Cp("Jan");
    };
    Choose(session, "Nová hra");
    ASSERT_TRUE(inside.has_value());
    EXPECT_EQ(*inside, WebSession::ResumeFile::Kept);
    EXPECT_FALSE(session.Host().FileExists("pokracovani.sav"));
    EXPECT_EQ(session.WriteResume("pokracovani.sav"), WebSession::ResumeFile::Written);
}

TEST_F(WebSessionTest, AnUploadedSaveNamesItsSlotAndLeavesTheOthers) {
    folder.WriteBytes("saves.cfg", Cp("Nádvoří 1.1.2026 10:0\r\n"));
    WebSession session(folder.Path(), 1, kStart);
    EXPECT_FALSE(session.LabelSlot(0, "x"));
    EXPECT_FALSE(session.LabelSlot(31, "x"));
    EXPECT_TRUE(session.LabelSlot(3, Cp("Nahraná hra 2.3.2026")));
    const auto labels = session.Host().ReadLines("saves.cfg");
    ASSERT_TRUE(labels.has_value());
    ASSERT_EQ(labels->size(), 30u);
    EXPECT_EQ((*labels)[0], Cp("Nádvoří 1.1.2026 10:0"));
    EXPECT_EQ((*labels)[1], "Pozice 2");
    EXPECT_EQ((*labels)[2], Cp("Nahraná hra 2.3.2026"));
    EXPECT_EQ(session.GetEngine().Scenario().Objects->Najdi("SysMenuSlot3")->GetName(),
              Cp("Nahraná hra 2.3.2026"));
}

TEST_F(WebSessionTest, ANewMenuShowsTheRowEnterActsOn) {
    WebSession session(folder.Path(), 1, kStart);
    const MenuModel& menu = session.GetEngine().Model().Menu();
    ASSERT_EQ(menu.Selected(), -1);
    session.SelectFirstRowOfNewMenu();
    EXPECT_EQ(menu.Selected(), 0);
    EXPECT_NE(session.ModelJson().find(R"("selected":0)"), std::string::npos);
    // A row the player chose stays chosen.
    session.MoveInMenu(WebSession::kEnd);
    session.SelectFirstRowOfNewMenu();
    EXPECT_EQ(menu.Selected(), menu.Count() - 1);
}

TEST(ScenarioProblem, NamesWhatIsWrongWithAFileThePlayerOpens) {
    std::ifstream in(std::string(OSTRIMAR_TEST_DATA) + "/../../games/ostrimar/ostrimar.vmr",
                     std::ios::binary);
    const std::string bundled{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(bundled.empty());
    const struct {
        std::string bytes;
        const char* problem;  // empty: playable
    } cases[] = {
        {bundled, ""},
        {test::Cp1250File(kGame), ""},
        {"", "soubor je prázdný"},
        {std::string("<NewObject>\0\x01\x02", 14), "není to textový soubor scénáře"},
        {"Milý deníčku, dnes jsem byl v lese.", "neobsahuje žádný objekt hry (<NewObject>)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScenarioProblem(c.bytes), c.problem) << c.bytes.substr(0, 40);
}

TEST(JsonText, EscapesWhatJsonMustAndSpeaksUtf8) {
    EXPECT_EQ(JsonText(Cp("Žluťoučký \"kůň\" \\ \t\x01")),
              "\"Žluťoučký \\\"kůň\\\" \\\\ \\t\\u0001\"");
}

}  // namespace
}  // namespace ostrimar::web
