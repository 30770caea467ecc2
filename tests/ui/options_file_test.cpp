// The options file "ostrimar.cfg": read at start-up and on Storno, written on OK.
#include <gtest/gtest.h>

#include "support/fixture.h"
#include "session/options.h"

namespace ostrimar::test {
namespace {

using Lines = std::vector<std::string>;

class OptionsFile : public EngineTest {
  protected:
    // Gives the tests the engine's own option store, the one that Restart reloads from the folder.
    OptionStore& Store() { return engine->Options(); }
};

TEST_F(OptionsFile, WithoutAFileTheDefaultsHold) {
    // With no file, Load returns false, the store keeps the default lines, and no file is created.
    EXPECT_FALSE(Store().Load(*host));
    EXPECT_EQ(Store().Lines(), DefaultOptionLines());
    // The switch fields are in the order AutoFocus, Select, ShortFightOutput, as the saved file
    // below shows.
    EXPECT_EQ(Store().Switches(), (OptionSwitches{true, true, false}));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "ostrimar.cfg"));
}

TEST_F(OptionsFile, StartUpTakesTheFileAsItIs) {
    struct Case {
        const char* name;
        std::string bytes;
        Lines lines;
        OptionSwitches switches;
    } const cases[] = {
        {"one line turns the missing options off", "AutoFocus=0\r\n", {"AutoFocus=0"}, {}},
        {"any order",
         "ShortFightOutput=1\r\nSelect=0\r\nAutoFocus=1\r\n",
         {"ShortFightOutput=1", "Select=0", "AutoFocus=1"},
         {true, false, true}},
        {"only 1 is on, names without case, lines without = name nothing",
         "nesmysl\r\n=1\r\nAutoFocus=ano\r\nselect=1\r\nShortFightOutput= 1\r\n",
         {"nesmysl", "=1", "AutoFocus=ano", "select=1", "ShortFightOutput= 1"},
         {false, true, false}},
        {"the first of two lines wins", "Select=0\r\nSelect=1\r\n", {"Select=0", "Select=1"}, {}},
        {"bare LF, lone CR and no final break",
         "AutoFocus=1\nSelect=1\rShortFightOutput=1",
         {"AutoFocus=1", "Select=1", "ShortFightOutput=1"},
         {true, true, true}},
        {"an empty file turns everything off", "", {}, {}},
    };
    // Each case writes raw bytes and restarts. The store keeps every line verbatim, while the
    // switches follow the name-lookup rules.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folder.WriteBytes("ostrimar.cfg", c.bytes);
        Restart();
        EXPECT_EQ(Store().Lines(), c.lines);
        EXPECT_EQ(Store().Switches(), c.switches);
    }
}

TEST_F(OptionsFile, SavingWritesExactlyTheThreeOptionsInOrder) {
    folder.WriteBytes("ostrimar.cfg", "Hlasitost=5\r\nShortFightOutput=1\r\n");
    Restart();
    // Unknown lines such as Hlasitost are dropped. The file gets exactly three CRLF lines, and the
    // store's lines are replaced to match.
    EXPECT_TRUE(Store().Save(*host, {true, false, true}));
    EXPECT_EQ(folder.ReadBytes("ostrimar.cfg"),
              "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=1\r\n");
    EXPECT_EQ(Store().Lines(), (Lines{"AutoFocus=1", "Select=0", "ShortFightOutput=1"}));
    EXPECT_FALSE(Store().IsOn("Select"));

    // The next start of the program finds what was saved.
    Restart();
    EXPECT_EQ(Store().Switches(), (OptionSwitches{true, false, true}));
    // No temporary file is left beside it.
    int files = 0;
    // Counting the folder's entries shows that only ostrimar.cfg remains after the save.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder.Path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(OptionsFile, LoadingAgainPutsTheFileBackOverTheStore) {
    folder.WriteBytes("ostrimar.cfg", "AutoFocus=1\r\nSelect=1\r\nShortFightOutput=0\r\n");
    Restart();
    // The in-memory change to Select is undone by Load, which puts the file's Select=1 back.
    Store().SetOption("Select", "0");
    EXPECT_TRUE(Store().Load(*host));
    EXPECT_TRUE(Store().IsOn("Select"));
}

TEST_F(OptionsFile, AFailedWriteKeepsTheChoiceForThisRun) {
    // A folder in the file's place cannot be replaced by the new file.
    std::filesystem::create_directory(folder.Path() / "ostrimar.cfg");
    EXPECT_FALSE(Store().Save(*host, {false, false, true}));
    EXPECT_EQ(Store().Switches(), (OptionSwitches{false, false, true}));
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "ostrimar.cfg"));
}

}  // namespace
}  // namespace ostrimar::test
