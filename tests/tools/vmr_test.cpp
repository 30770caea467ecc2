// The authors' tool, run as a program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>

#include "scenario/scenario.h"
#include "support/fixture.h"
#include "support/repo.h"
#include "support/shell.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::TempFolder;

using ToolRun = test::ShellRun;
using test::Q;

using test::Vmr;

// Each test gets a fresh TempFolder, and every path passed to the tool is quoted with Q before it
// goes into the shell command line.
class VmrTest : public ::testing::Test {
  protected:
    TempFolder folder;
    // Runs the tool's stats command on a file in the folder and returns its output. A non-zero
    // exit is recorded as a non-fatal failure, so the caller still compares the returned text and
    // both mismatches are shown.
    std::string Stats(const std::string& name) {
        ToolRun r = Vmr("stats " + Q(folder.Path() / name));
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out;
    }
};

// Eight NewObject entries. The types differ in case (okno and OKNO), one ID is repeated (vlk), one
// entry has no ID and one has no Type, so the expected counts show how each of these is treated.
const char* const kScenario =
    "<ScenarioName>Malá hra</ScenarioName>\n"
    "<CoinsOnStart>25</CoinsOnStart>\n"
    "<CyklusInterval>500</CyklusInterval><CyklusActive>1</CyklusActive>\n"
    "<NewObject><ID>sin</ID><Type>okno</Type><PathsOnStart>dvur</PathsOnStart></NewObject>\n"
    "<NewObject><ID>dvur</ID><Type>OKNO</Type></NewObject>\n"
    "<NewObject><ID>hrdina</ID><Type>postava</Type></NewObject>\n"
    "<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>\n"
    "<NewObject><ID>vlk</ID><Type>bytost</Type></NewObject>\n"
    "<NewObject><Type>predmet</Type><Name>bez ID</Name></NewObject>\n"
    "<NewObject><ID>truhla</ID><Type>nabytek</Type></NewObject>\n"
    "<NewObject><ID>x</ID></NewObject>\n";

// Worked from kScenario: okno 2 counts okno and OKNO together, bytost 2 counts both vlk entries,
// and other 2 counts nabytek plus the entry with no Type. maxitems 99 does not appear in the
// scenario, so it is a value the tool reports without being told.
const char* const kExpected =
    "objects 8\nkind okno 2\nkind predmet 1\nkind postava 1\nkind bytost 2\nkind other 2\n"
    "start sin\nstartchar hrdina\ncoins 25\nmaxitems 99\ncycle-interval 500\ncycle-active 1\n";

TEST_F(VmrTest, StatsCountsObjectsAndSettingsHoweverTheFileIsWritten) {
    folder.WriteBytes("plain.vmr", Cp1250File(kScenario));
    // Same scenario wrapped in an upper-case XML declaration and a vemra root element. The stats
    // must come out the same as for the unwrapped file.
    folder.WriteBytes("rooted.vmr", Cp1250File(std::string("<?XML VERSION=\"1.0\"?>\n<vemra>\n") +
                                               kScenario + "</vemra>"));
    EXPECT_EQ(Stats("plain.vmr"), kExpected);
    EXPECT_EQ(Stats("rooted.vmr"), kExpected);
    ASSERT_EQ(
        Vmr("scramble " + Q(folder.Path() / "plain.vmr") + " " + Q(folder.Path() / "s.vmr")).status,
        0);
    // Scrambling must actually change the bytes, yet the scrambled file must still give the same
    // stats as the plain one.
    EXPECT_NE(folder.ReadBytes("s.vmr"), folder.ReadBytes("plain.vmr"));
    EXPECT_EQ(Stats("s.vmr"), kExpected);
}

TEST_F(VmrTest, StatsOfAnEmptyScenario) {
    // An empty file is not an error. The expected output shows the values reported when nothing is
    // set, for example cycle-interval 1000 and cycle-active 0.
    folder.WriteBytes("empty.vmr", "");
    EXPECT_EQ(Stats("empty.vmr"),
              "objects 0\nstart \nstartchar \ncoins 0\nmaxitems 99\ncycle-interval "
              "1000\ncycle-active 0\n");
}

TEST_F(VmrTest, StatsOfAMissingFileFailsClearly) {
    ToolRun r = Vmr("stats " + Q(folder.Path() / "none.vmr"));
    // A missing input exits with 1 and names the file in the output. An unknown command such as
    // frobnicate exits with 2 instead.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("none.vmr"), std::string::npos);
    EXPECT_EQ(Vmr("frobnicate").status, 2);
}

TEST_F(VmrTest, ScramblingThenUnscramblingGivesTheFileBackByteForByte) {
    std::string all;
    // Every byte value 0 to 255, repeated three times (768 bytes), so the round trip is checked on
    // content that is not text at all.
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
    for (const std::string& bytes :
         {Cp1250File(kScenario), all, std::string(), std::string("a\rb\n\r\nc"),
          std::string("no final line break"), std::string("\r\n\r\n")}) {
        folder.WriteBytes("in.vmr", bytes);
        auto in = Q(folder.Path() / "in.vmr"), mid = Q(folder.Path() / "mid.vmr"),
             out = Q(folder.Path() / "out.vmr");
        ASSERT_EQ(Vmr("scramble " + in + " " + mid).status, 0);
        ASSERT_EQ(Vmr("unscramble " + mid + " " + out).status, 0);
        EXPECT_EQ(folder.ReadBytes("out.vmr"), bytes);
    }
}

TEST_F(VmrTest, UnscrambleRefusesAPlainFile) {
    folder.WriteBytes("plain.vmr", Cp1250File(kScenario));
    ToolRun r =
        Vmr("unscramble " + Q(folder.Path() / "plain.vmr") + " " + Q(folder.Path() / "o.vmr"));
    EXPECT_EQ(r.status, 1);
    // The refused command must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "o.vmr"));
}

TEST_F(VmrTest, ScrambleRefusesAScrambledFileAndScramblesUtf8AsCodePage1250) {
    folder.WriteBytes("plain.vmr", Cp1250File(kScenario));
    auto plain = Q(folder.Path() / "plain.vmr"), once = Q(folder.Path() / "once.vmr"),
         twice = Q(folder.Path() / "twice.vmr");
    ASSERT_EQ(Vmr("scramble " + plain + " " + once).status, 0);
    // Scrambled again, the marker line would hide the whole file from the loader.
    ToolRun again = Vmr("scramble " + once + " " + twice);
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.out.find("is already scrambled"), std::string::npos) << again.out;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "twice.vmr"));

    // The same game written in UTF-8 gives the same scrambled file.
    folder.WriteBytes("utf8.vmr", "\xEF\xBB\xBF" + Cp1250ToUtf8(Cp1250File(kScenario)));
    ASSERT_EQ(Vmr("scramble " + Q(folder.Path() / "utf8.vmr") + " " + twice).status, 0);
    EXPECT_EQ(folder.ReadBytes("twice.vmr"), folder.ReadBytes("once.vmr"));
    // What code page 1250 cannot hold is refused at its place.
    folder.WriteBytes("arrow.vmr", "<NewObject><ID>a</ID>\n<Name>Sever → jih</Name></NewObject>");
    ToolRun arrow =
        Vmr("scramble " + Q(folder.Path() / "arrow.vmr") + " " + Q(folder.Path() / "arrow-s.vmr"));
    EXPECT_EQ(arrow.status, 1);
    EXPECT_NE(arrow.out.find("arrow.vmr:2:13: U+2192 has no place in code page 1250"),
              std::string::npos)
        << arrow.out;
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "arrow-s.vmr"));
}

TEST_F(VmrTest, ConvertWritesTheOtherFormAndLosesNothingUnlessAskedTo) {
    // The declaration names windows-1250 here and UTF-8 in the converted form. Conversion must
    // rewrite that declaration along with the text and keep the CRLF after it.
    const std::string cp1250 =
        "<?xml version=\"1.0\" encoding=\"windows-1250\"?>\r\n" + Cp1250File(kScenario);
    const std::string utf8 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + Cp1250ToUtf8(Cp1250File(kScenario));
    folder.WriteBytes("game.vmr", cp1250);
    auto game = Q(folder.Path() / "game.vmr"), u = Q(folder.Path() / "u.vmr"),
         back = Q(folder.Path() / "back.vmr");
    ASSERT_EQ(Vmr("convert " + game + " " + u).status, 0);
    EXPECT_EQ(folder.ReadBytes("u.vmr"), utf8);
    ASSERT_EQ(Vmr("convert " + u + " " + back).status, 0);
    EXPECT_EQ(folder.ReadBytes("back.vmr"), cp1250);
    // Both load as the same game.
    EXPECT_EQ(Stats("u.vmr"), Stats("game.vmr"));
    // --to names the form; a file already in it is written as it is.
    ASSERT_EQ(Vmr("convert --to cp1250 " + game + " " + back).status, 0);
    EXPECT_EQ(folder.ReadBytes("back.vmr"), cp1250);

    const struct {
        std::string bytes;
        std::vector<std::string> told;  // on standard error, after the folder
        std::string written;            // with --replace
    } lossy[] = {
        {"<Name>Sever → jih</Name>\r\n<Look>😀</Look>",
         {"/f.vmr:1:13: U+2192 has no place in code page 1250\n",
          "/f.vmr:2:7: U+1F600 has no place in code page 1250\n"},
         "<Name>Sever ? jih</Name>\r\n<Look>?</Look>"},
        {"<Name>A\x81</Name>\n<Look>\x98</Look>",
         {"/f.vmr:1:8: byte 0x81 is no character of code page 1250\n",
          "/f.vmr:2:7: byte 0x98 is no character of code page 1250\n"},
         "<Name>A\xEF\xBF\xBD</Name>\n<Look>\xEF\xBF\xBD</Look>"},
    };
    for (const auto& c : lossy) {
        SCOPED_TRACE(c.bytes);
        folder.WriteBytes("f.vmr", c.bytes);
        // Removed first so that the exists check below tests this case's refusal, not a file
        // written by the previous case's --replace run.
        std::filesystem::remove(folder.Path() / "o.vmr");
        auto f = Q(folder.Path() / "f.vmr"), o = Q(folder.Path() / "o.vmr");
        ToolRun refused = Vmr("convert " + f + " " + o);
        EXPECT_EQ(refused.status, 1);
        for (const std::string& told : c.told)
            EXPECT_NE(refused.out.find(told), std::string::npos) << refused.out;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "o.vmr"));
        // With --replace the same input converts successfully, and each unrepresentable character
        // becomes the substitute shown in the written field.
        EXPECT_EQ(Vmr("convert --replace " + f + " " + o).status, 0);
        EXPECT_EQ(folder.ReadBytes("o.vmr"), c.written);
    }

    // A scrambled file is code page 1250 by definition.
    ASSERT_EQ(Vmr("scramble " + game + " " + Q(folder.Path() / "s.vmr")).status, 0);
    // Converting a scrambled file is refused, and the message tells the user to unscramble it
    // first.
    ToolRun scrambled = Vmr("convert " + Q(folder.Path() / "s.vmr") + " " + u);
    EXPECT_EQ(scrambled.status, 1);
    EXPECT_NE(scrambled.out.find("unscramble it first"), std::string::npos) << scrambled.out;
}

}  // namespace
}  // namespace ostrimar
