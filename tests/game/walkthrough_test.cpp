// Walkthroughs of the bundled game: the headless runner plays command
// scripts from tests/game/data with a fixed seed, and what it prints is
// compared whole with the expected transcript beside the script.
//
// After a deliberate change of the game, make a transcript again with
//   build/ostrimar-headless --seed 1 --dir SCRATCH tests/game/data/NAME.txt
// (SCRATCH holding a copy of games/ostrimar/ostrimar.vmr) and read it line by
// line before it replaces NAME.expected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/runner_fixture.h"
#include "scenario/cp1250.h"
#include "support/repo.h"

namespace ostrimar {
namespace {

constexpr std::uint32_t kSeed = 1;

using test::ReadFile;

std::string Data(const std::string& name) {
    return ReadFile(test::RepoRoot() / "tests" / "game" / "data" / name);
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Whole transcripts, reported at the first line that differs.
void ExpectSameTranscript(const std::string& expected, const std::string& actual,
                          const std::string& what) {
    std::vector<std::string> e = Lines(expected), a = Lines(actual);
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        std::string el = i < e.size() ? e[i] : "<end>";
        std::string al = i < a.size() ? a[i] : "<end>";
        if (el != al) {
            ADD_FAILURE() << what << ": line " << i + 1 << " differs\n  expected: " << el
                          << "\n  actual:   " << al;
            return;
        }
    }
}

// What follows the last "focus ..." line that `print focus` wrote.
std::string AfterLastFocusLine(const std::string& transcript) {
    std::size_t at = transcript.rfind("\nfocus ");
    if (at == std::string::npos) return {};
    std::size_t end = transcript.find('\n', at + 1);
    return end == std::string::npos ? std::string() : transcript.substr(end + 1);
}

class Walkthrough : public test::RunnerTest {
  protected:
    void SetUp() override { folder.WriteBytes("ostrimar.vmr", ReadFile(test::BundledGame())); }

    std::string PlayScript(const std::string& script) {
        auto r = Play(script, kSeed);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }
};

TEST_F(Walkthrough, TheWinningPathThroughTheMenusEndsWithTheLighthouseLit) {
    std::string out = PlayScript(Data("walkthrough_win.txt"));
    ExpectSameTranscript(Data("walkthrough_win.expected"), out, "walkthrough_win");
    // The essentials, so that a mistaken new transcript cannot hide them.
    EXPECT_NE(out.find("out Bořek odešel z družiny."), std::string::npos);
    EXPECT_NE(out.find("out Vesna se naučila kouzlo Racčí peří."), std::string::npos);
    // The fights tell who is out of the sabre's reach, and changing weapons costs the hero a turn.
    EXPECT_NE(out.find("šavlí na něj nedosáhneš - Bořkův prak a Vesnina kouzla ano."),
              std::string::npos);
    EXPECT_NE(out.find("dokud ho jeho mrtví kryjí, šavlí na něj nedosáhneš."), std::string::npos);
    EXPECT_NE(
        out.find("out *Na řadě Hrdina* {0}\nout Hrdina vezme do rukou krátký luk a založí šíp."),
        std::string::npos);
    EXPECT_NE(out.find("out KONEC - Ostrimar je zachráněn. Děkujeme za hru! {0}\nmenu systemmenu"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pozice1.sav"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "autosave.sav"));
}

TEST_F(Walkthrough, TheFloodedPassageDrownsThePartyAfterItsWarning) {
    std::string out = PlayScript(Data("walkthrough_drown.txt"));
    ExpectSameTranscript(Data("walkthrough_drown.expected"), out, "walkthrough_drown");
    std::size_t warning = out.find("out Voda v zatopené chodbě rychle stoupá");
    std::size_t drowned = out.find("out Příliv se valí chodbou");
    ASSERT_NE(warning, std::string::npos);
    ASSERT_NE(drowned, std::string::npos);
    EXPECT_LT(warning, drowned);
    EXPECT_NE(out.find("out KONEC HRY."), std::string::npos);
}

TEST_F(Walkthrough, ALostFightStartsAgainFromTheAutomaticSaveAndCanBeWon) {
    std::string out = PlayScript(Data("walkthrough_lost_fight.txt"));
    ExpectSameTranscript(Data("walkthrough_lost_fight.expected"), out, "walkthrough_lost_fight");
    std::size_t lost = out.find("menu prohravbojimenu");
    ASSERT_NE(lost, std::string::npos);
    // The fight begins again after the defeat, and ends won.
    EXPECT_NE(out.find("Boj začíná!", lost), std::string::npos);
    EXPECT_NE(out.find("out Poslední pašerák padl.", lost), std::string::npos);
}

TEST_F(Walkthrough, ASaveLoadedAfterALosingEndingContinuesAsTheUninterruptedGame) {
    std::string win = Data("walkthrough_win.txt");
    std::string marker = "\nprint focus\n";
    std::size_t at = win.find(marker);
    ASSERT_NE(at, std::string::npos) << "the winning path marks where a save may go";
    std::string interrupted =
        win.substr(0, at + 1) + Data("walkthrough_save_load.txt") + win.substr(at + 1);

    std::string out = PlayScript(interrupted);
    ExpectSameTranscript(Data("walkthrough_save_load.expected"), out, "walkthrough_save_load");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "pozice1.sav"));
    EXPECT_NE(out.find("out Poklekneš před Morvanem."), std::string::npos)
        << "the game was lost before the load";

    std::string tail = AfterLastFocusLine(out);
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail, AfterLastFocusLine(Data("walkthrough_win.expected")));
}

TEST_F(Walkthrough, TheGameWrittenInUtf8PlaysTheSameTranscripts) {
    // The twins are made here from the one bundled file: UTF-8 with CR LF, and
    // UTF-8 with its byte order mark and LF alone.
    const std::string game = ReadFile(test::BundledGame());
    std::string lf;
    for (char c : game)
        if (c != '\r') lf += c;
    const std::string twins[] = {Cp1250ToUtf8(game), "\xEF\xBB\xBF" + Cp1250ToUtf8(lf)};
    ASSERT_NE(twins[0], game);
    for (const std::string& twin : twins) {
        for (const char* name :
             {"walkthrough_win", "walkthrough_drown", "walkthrough_lost_fight"}) {
            SCOPED_TRACE(std::string(name) + (twin == twins[0] ? " in UTF-8" : " in UTF-8, LF"));
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
                std::filesystem::remove(entry.path());
            folder.WriteBytes("ostrimar.vmr", twin);
            EXPECT_EQ(PlayScript(Data(std::string(name) + ".txt")),
                      Data(std::string(name) + ".expected"));
        }
    }
}

}  // namespace
}  // namespace ostrimar
