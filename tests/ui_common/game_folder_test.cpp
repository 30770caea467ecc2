// Which folder a game program plays in, and how the player's folder is
// prepared: created, the bundled scenario copied in, nothing replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "ui/common/game_folder.h"

namespace ostrimar::frontend {
namespace {
namespace fs = std::filesystem;

// Each test builds a fresh tree under the temp directory, named with a random_device number:
// share/games/ostrimar holding a bundled ostrimar.vmr, a bin folder beside it and an empty cwd;
// TearDown removes the whole tree.
class GameFolderTest : public ::testing::Test {
  protected:
    fs::path root;
    fs::path bundled;

    void SetUp() override {
        std::random_device rd;
        root = fs::temp_directory_path() / ("ostrimar-folder-test-" + std::to_string(rd()));
        fs::create_directories(root / "share" / "games" / "ostrimar");
        bundled = root / "share" / "games" / "ostrimar" / "ostrimar.vmr";
        Write(bundled, "bundled");
        fs::create_directories(root / "bin");
        fs::create_directories(root / "cwd");
    }
    void TearDown() override { fs::remove_all(root); }

    // Both helpers use binary mode so contents compare byte for byte.
    static void Write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // An environment with no data home and a home under root that does not exist yet, so tests can
    // see whether preparing creates it.
    FolderEnv Home() const { return {"", (root / "home").string()}; }
};

// PlayerFolder appends ostrimar/ostrimar to the data home, or to home plus .local/share when the
// data home is empty or relative; a trailing slash changes nothing, and without an absolute value
// of either it gives nullopt.
TEST_F(GameFolderTest, PlayerFolderFollowsTheDataHome) {
    const struct {
        FolderEnv env;
        std::optional<fs::path> folder;
    } cases[] = {
        {{"/data", "/home/hana"}, "/data/ostrimar/ostrimar"},
        {{"/data/", "/home/hana"}, "/data/ostrimar/ostrimar"},
        {{"", "/home/hana"}, "/home/hana/.local/share/ostrimar/ostrimar"},
        // A relative data home is ignored, as the base directory rules ask.
        {{"data", "/home/hana"}, "/home/hana/.local/share/ostrimar/ostrimar"},
        {{"", ""}, std::nullopt},
        {{"data", "home"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env.xdgDataHome + " | " + c.env.home);
        EXPECT_EQ(PlayerFolder(c.env), c.folder);
    }
}

// The relative share path is taken from the program's folder:
// bin/../share/games/ostrimar/ostrimar.vmr comes back normalized; where no scenario lies there, or
// with an empty program path, the result is nullopt.
TEST_F(GameFolderTest, BundledScenarioIsFoundBesideTheProgram) {
    EXPECT_EQ(BundledScenario(root / "bin" / "ostrimar-tui", "../share/games/ostrimar"),
              bundled.lexically_normal());
    // Run from a build folder: no game installed beside it.
    EXPECT_EQ(BundledScenario(root / "cwd" / "ostrimar-tui", "../share/games/nothing"),
              std::nullopt);
    EXPECT_EQ(BundledScenario({}, "../share/games/ostrimar"), std::nullopt);
}

// A scenario under either name in the current folder makes that folder the game folder with
// nothing to copy, and preparing neither creates the player's folder nor touches the file.
TEST_F(GameFolderTest, AScenarioInTheCurrentFolderIsPlayedThere) {
    for (const char* name : {"ostrimar.vmr", "hra.vmr"}) {
        SCOPED_TRACE(name);
        // The folder is made again for each case so the previous case's file does not count.
        fs::remove_all(root / "cwd");
        fs::create_directories(root / "cwd");
        Write(root / "cwd" / name, "mine");
        const FolderChoice c = ChooseGameFolder(root / "cwd", bundled, Home());
        EXPECT_EQ(c.folder, root / "cwd");
        EXPECT_EQ(c.bundled, std::nullopt);
        EXPECT_EQ(PrepareGameFolder(c), std::nullopt);
        EXPECT_FALSE(fs::exists(root / "home"));
        EXPECT_EQ(Read(root / "cwd" / name), "mine");
    }
}

// A directory named like the scenario does not count, so the choice falls through to the player's
// folder under home.
TEST_F(GameFolderTest, AFolderNamedLikeAScenarioIsNoScenario) {
    fs::create_directories(root / "cwd" / "ostrimar.vmr");
    EXPECT_FALSE(HoldsScenario(root / "cwd"));
    EXPECT_EQ(ChooseGameFolder(root / "cwd", bundled, Home()).folder,
              root / "home" / ".local" / "share" / "ostrimar" / "ostrimar");
}

// With no bundled scenario the current folder is kept even though it holds none, and nothing is
// created.
TEST_F(GameFolderTest, WithoutABundledGameTheCurrentFolderStays) {
    const FolderChoice c = ChooseGameFolder(root / "cwd", std::nullopt, Home());
    EXPECT_EQ(c.folder, root / "cwd");
    EXPECT_EQ(PrepareGameFolder(c), std::nullopt);
    EXPECT_FALSE(fs::exists(root / "home"));
}

// Preparing creates the player's folder and copies in the bundled scenario, leaving exactly one
// entry and an empty current folder.
TEST_F(GameFolderTest, TheFirstStartCreatesThePlayerFolderAndCopiesTheScenario) {
    const FolderChoice c = ChooseGameFolder(root / "cwd", bundled, Home());
    const fs::path player = root / "home" / ".local" / "share" / "ostrimar" / "ostrimar";
    ASSERT_EQ(c.folder, player);
    ASSERT_EQ(c.bundled, bundled);
    EXPECT_EQ(PrepareGameFolder(c), std::nullopt);
    EXPECT_EQ(Read(player / "ostrimar.vmr"), "bundled");
    // Only the scenario: no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(player), fs::directory_iterator()), 1);
    // Folders it made are the player's alone.
    for (const fs::path& made : {player, player.parent_path(), root / "home"}) {
        // stat gives the raw mode bits; each folder checked here must come out as 0700.
        struct stat st {};
        ASSERT_EQ(stat(made.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << made;
    }
    // The current folder is left alone.
    EXPECT_TRUE(fs::is_empty(root / "cwd"));
}

// Preparing over an existing player folder keeps the scenario the player changed, the saves and
// the options.
TEST_F(GameFolderTest, ThePlayersFilesAreNeverReplaced) {
    const fs::path player = root / "data" / "ostrimar" / "ostrimar";
    fs::create_directories(player);
    // root/data is set to 0750 beforehand so the test can see that an existing folder's rights are
    // left unchanged.
    fs::permissions(root / "data",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec,
                    fs::perm_options::replace);
    Write(player / "ostrimar.vmr", "changed by the player");
    Write(player / "pozice1.sav", "save");
    Write(player / "ostrimar.cfg", "options");
    const FolderChoice c = ChooseGameFolder(root / "cwd", bundled, {(root / "data").string(), ""});
    ASSERT_EQ(c.folder, player);
    EXPECT_EQ(PrepareGameFolder(c), std::nullopt);
    EXPECT_EQ(Read(player / "ostrimar.vmr"), "changed by the player");
    EXPECT_EQ(Read(player / "pozice1.sav"), "save");
    EXPECT_EQ(Read(player / "ostrimar.cfg"), "options");
    // An existing folder keeps its rights.
    EXPECT_EQ(fs::status(root / "data").permissions(),
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);

    // Saves but no scenario: the scenario comes back, the saves stay.
    fs::remove(player / "ostrimar.vmr");
    // A second prepare with the same choice copies back only the missing scenario.
    EXPECT_EQ(PrepareGameFolder(c), std::nullopt);
    EXPECT_EQ(Read(player / "ostrimar.vmr"), "bundled");
    EXPECT_EQ(Read(player / "pozice1.sav"), "save");
}

TEST_F(GameFolderTest, FailuresAreReported) {
    // Nowhere to put the player's folder.
    const FolderChoice homeless = ChooseGameFolder(root / "cwd", bundled, {"", ""});
    // With neither variable usable, the choice carries an error and an empty folder.
    EXPECT_NE(homeless.error, "");
    EXPECT_TRUE(homeless.folder.empty());

    // A file where the folder should be.
    Write(root / "blocked", "x");
    // A data home that is a plain file: choosing succeeds, preparing fails with a message that
    // contains the path.
    const FolderChoice blocked =
        ChooseGameFolder(root / "cwd", bundled, {(root / "blocked").string(), ""});
    const auto error = PrepareGameFolder(blocked);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find(root.string()), std::string::npos) << *error;

    // The bundled game vanished after it was found.
    FolderChoice gone = ChooseGameFolder(root / "cwd", bundled, Home());
    // The bundled path is replaced with one that does not exist: preparing reports an error and
    // leaves the player's folder, already created, empty.
    gone.bundled = root / "missing.vmr";
    ASSERT_TRUE(PrepareGameFolder(gone).has_value());
    EXPECT_FALSE(fs::exists(gone.folder / "ostrimar.vmr"));
    EXPECT_TRUE(fs::is_empty(gone.folder));
}

}  // namespace
}  // namespace ostrimar::frontend
