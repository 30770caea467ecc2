// The authors' tool, run as a program.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>

#include "scenario/scenario.h"
#include "support/fixture.h"

namespace ostrimar {
namespace {

using test::Cp1250File;
using test::TempFolder;

struct ToolRun {
    int status;
    std::string out;
};

ToolRun Vmr(const std::string& args) {
    std::string cmd = std::string(VMR_TOOL_PATH) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::string Q(const std::filesystem::path& p) {
    return "'" + p.string() + "'";
}

class VmrTest : public ::testing::Test {
  protected:
    TempFolder folder;
    std::string Stats(const std::string& name) {
        ToolRun r = Vmr("stats " + Q(folder.Path() / name));
        EXPECT_EQ(r.status, 0) << r.out;
        return r.out;
    }
};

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

const char* const kExpected =
    "objects 8\nkind okno 2\nkind predmet 1\nkind postava 1\nkind bytost 2\nkind other 2\n"
    "start sin\nstartchar hrdina\ncoins 25\nmaxitems 99\ncycle-interval 500\ncycle-active 1\n";

TEST_F(VmrTest, StatsCountsObjectsAndSettingsHoweverTheFileIsWritten) {
    folder.WriteBytes("plain.vmr", Cp1250File(kScenario));
    folder.WriteBytes("rooted.vmr", Cp1250File(std::string("<?XML VERSION=\"1.0\"?>\n<vemra>\n") +
                                               kScenario + "</vemra>"));
    EXPECT_EQ(Stats("plain.vmr"), kExpected);
    EXPECT_EQ(Stats("rooted.vmr"), kExpected);
    ASSERT_EQ(
        Vmr("scramble " + Q(folder.Path() / "plain.vmr") + " " + Q(folder.Path() / "s.vmr")).status,
        0);
    EXPECT_NE(folder.ReadBytes("s.vmr"), folder.ReadBytes("plain.vmr"));
    EXPECT_EQ(Stats("s.vmr"), kExpected);
}

TEST_F(VmrTest, StatsOfAnEmptyScenario) {
    folder.WriteBytes("empty.vmr", "");
    EXPECT_EQ(Stats("empty.vmr"),
              "objects 0\nstart \nstartchar \ncoins 0\nmaxitems 99\ncycle-interval "
              "1000\ncycle-active 0\n");
}

TEST_F(VmrTest, StatsOfAMissingFileFailsClearly) {
    ToolRun r = Vmr("stats " + Q(folder.Path() / "none.vmr"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find("none.vmr"), std::string::npos);
    EXPECT_EQ(Vmr("frobnicate").status, 2);
}

TEST_F(VmrTest, ScramblingThenUnscramblingGivesTheFileBackByteForByte) {
    std::string all;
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
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "o.vmr"));
}

}  // namespace
}  // namespace ostrimar
