// The authors' guide's example test of the bundled game
// (games/ostrimar/tests), run as an author runs it: the runner program with
// its golden transcript.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/fixture.h"
#include "support/repo.h"
#include "support/shell.h"

namespace ostrimar {
namespace {

using test::ReadFile;

using Ran = test::ShellRun;
using test::Q;

// Runs the headless runner through the shell with stderr discarded, so `out` holds only what it
// writes to stdout.
Ran Runner(const std::string& args) {
    return test::RunShell(std::string(OSTRIMAR_HEADLESS_PATH) + " " + args + " 2>/dev/null");
}

// The game is copied as ostrimar.vmr because the runner is given the scratch folder. A matching
// golden file gives status 0 and no output. In a copy, one money line is changed from 30 to 40;
// the run must then give status 1 and a diff with the golden line marked "-" and the played line
// marked "+".
TEST(GuideExample, TheFirstStepsTestOfTheBundledGamePassesAndAChangeShowsAsADiff) {
    test::TempFolder scratch;
    const std::filesystem::path tests = test::RepoRoot() / "games" / "ostrimar" / "tests";
    scratch.WriteBytes("ostrimar.vmr", ReadFile(test::BundledGame()));
    const std::string script = Q(tests / "first_steps.txt");

    const Ran passed = Runner("--dir " + Q(scratch.Path()) + " --golden " +
                              Q(tests / "first_steps.expected") + " " + script);
    EXPECT_EQ(passed.status, 0);
    EXPECT_EQ(passed.out, "");

    // The mayor's money told otherwise in the golden file: the diff names it.
    std::string golden = ReadFile(tests / "first_steps.expected");
    const std::string money = "out Družina získala 30 stříbrných {0}\n";
    ASSERT_NE(golden.find(money), std::string::npos);
    // This second find cannot miss, since the assertion above stopped the test if the line was
    // absent.
    golden.replace(golden.find(money), money.size(), "out Družina získala 40 stříbrných {0}\n");
    scratch.WriteBytes("changed.expected", golden);
    const Ran failed = Runner("--dir " + Q(scratch.Path()) + " --golden " +
                              Q(scratch.Path() / "changed.expected") + " " + script);
    EXPECT_EQ(failed.status, 1);
    EXPECT_NE(failed.out.find("\n-out Družina získala 40 stříbrných {0}\n+out Družina získala 30 "
                              "stříbrných {0}\n"),
              std::string::npos)
        << failed.out;
}

// The golden path and the script path are the same file, and --update-golden is set; the runner
// must refuse with status 2 and leave walk.txt byte for byte as written.
TEST(GuideExample, UpdatingTheGoldenFileNeverOverwritesTheScript) {
    test::TempFolder scratch;
    scratch.WriteBytes("ostrimar.vmr", ReadFile(test::BundledGame()));
    scratch.WriteBytes("walk.txt", "choose Nová hra\n");
    const Ran refused =
        Runner("--dir " + Q(scratch.Path()) + " --update-golden --golden " +
               Q(scratch.Path() / "walk.txt") + " " + Q(scratch.Path() / "walk.txt"));
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(scratch.ReadBytes("walk.txt"), "choose Nová hra\n");
}

// The script must appear whole between a fence line and a closing fence, so it has to end with a
// newline to match.
TEST(GuideExample, TheGuideShowsTheTestAsItIs) {
    const std::string guide = ReadFile(test::RepoRoot() / "docs" / "authoring.md");
    const std::string script =
        ReadFile(test::RepoRoot() / "games" / "ostrimar" / "tests" / "first_steps.txt");
    EXPECT_NE(guide.find("```\n" + script + "```\n"), std::string::npos)
        << "docs/authoring.md should show games/ostrimar/tests/first_steps.txt whole";
}

}  // namespace
}  // namespace ostrimar
