// The programs' command lines: --help and --version, refusals with status 2,
// and the headless runner's own options.
#include <gtest/gtest.h>

#include "ui/common/program_args.h"

namespace ostrimar::frontend {
namespace {

// The terminal program's name and one-line description; the usage, help and version texts are
// built from them.
const GameProgram kTui{"ostrimar-tui", "Plays in a terminal."};

// With no arguments the game runs and nothing is printed.
TEST(GameArgs, NoArgumentsPlays) {
    const ArgsVerdict v = ReadGameArgs(kTui, {});
    EXPECT_TRUE(v.run);
    EXPECT_EQ(v.out, "");
    EXPECT_EQ(v.err, "");
}

// Help output must start with the usage line and the description, found with rfind at position 0
// as a prefix test, and must name the default player folder.
TEST(GameArgs, HelpAndVersionEndWithStatusZero) {
    const ArgsVerdict help = ReadGameArgs(kTui, {"--help"});
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("usage: ostrimar-tui [--help | --version]\nPlays in a terminal.\n", 0),
              0u)
        << help.out;
    EXPECT_NE(help.out.find("~/.local/share/ostrimar/ostrimar"), std::string::npos);

    const ArgsVerdict version = ReadGameArgs(kTui, {"--version"});
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.status, 0);
    // The version line is the program's name, a space, OSTRIMAR_VERSION and a newline;
    // ProgramVersion gives the same value.
    EXPECT_EQ(version.out, std::string("ostrimar-tui ") + OSTRIMAR_VERSION + "\n");
    EXPECT_EQ(ProgramVersion(), OSTRIMAR_VERSION);
}

// Anything but one lone --help or --version is refused, an empty string and a short -h included:
// out stays empty and err holds one line naming the problem followed by the usage line.
TEST(GameArgs, EverythingElseIsRefusedWithStatusTwo) {
    const struct {
        std::vector<std::string> args;
        std::string firstLine;
    } cases[] = {
        {{"hra.vmr"}, "ostrimar-tui: unknown argument 'hra.vmr'"},
        {{"-h"}, "ostrimar-tui: unknown argument '-h'"},
        {{"--dir", "x"}, "ostrimar-tui: unknown argument '--dir'"},
        {{""}, "ostrimar-tui: unknown argument ''"},
        {{"--help", "extra"}, "ostrimar-tui: unknown argument 'extra'"},
        {{"--help", "--version"}, "ostrimar-tui: --help and --version stand alone"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstLine);
        const ArgsVerdict v = ReadGameArgs(kTui, c.args);
        EXPECT_FALSE(v.run);
        EXPECT_EQ(v.status, 2);
        EXPECT_EQ(v.out, "");
        EXPECT_EQ(v.err, c.firstLine + "\nusage: ostrimar-tui [--help | --version]\n");
    }
}

// The fields after script default in the struct, so a case lists values only up to the last one it
// sets; the defaults are seed 1, dir "." and script "-".
TEST(HeadlessArgs, DocumentedArgumentsAreRead) {
    const struct {
        std::vector<std::string> args;
        std::uint32_t seed;
        std::string dir, script;
        bool warnings = false;
        std::string golden = "";
        bool updateGolden = false;
        bool showClears = false;
    } cases[] = {
        {{}, 1, ".", "-"},
        {{"--seed", "42", "--dir", "game", "play.txt"}, 42, "game", "play.txt"},
        {{"play.txt", "--seed", " +7"}, 7, ".", "play.txt"},
        {{"-"}, 1, ".", "-"},
        {{"--seed", "-1"}, 4294967295u, ".", "-"},
        {{"--seed", "2147483647"}, 2147483647u, ".", "-"},
        {{"--dir", "--seed"}, 1, "--seed", "-"},
        {{"--warnings", "play.txt"}, 1, ".", "play.txt", true},
        {{"--golden", "play.expected", "play.txt"}, 1, ".", "play.txt", false, "play.expected"},
        {{"play.txt", "--update-golden", "--golden", "-"}, 1, ".", "play.txt", false, "-", true},
        {{"--show-clears"}, 1, ".", "-", false, "", false, true},
    };
    // The seed cases show the parsing: " +7" gives 7, "-1" wraps to 4294967295 and 2147483647 is
    // taken as is; "--dir --seed" shows that an option's value is the next argument whatever it
    // looks like.
    for (const auto& c : cases) {
        HeadlessArgs args;
        const ArgsVerdict v = ReadHeadlessArgs(c.args, args);
        EXPECT_TRUE(v.run) << v.err;
        EXPECT_EQ(args.seed, c.seed);
        EXPECT_EQ(args.dir, c.dir);
        EXPECT_EQ(args.script, c.script);
        EXPECT_EQ(args.warnings, c.warnings);
        EXPECT_EQ(args.golden, c.golden);
        EXPECT_EQ(args.updateGolden, c.updateGolden);
        EXPECT_EQ(args.showClears, c.showClears);
    }
}

// --help still wins after valid options before it; the usage runs over two lines, the second
// indented under the options.
TEST(HeadlessArgs, HelpAndVersionEndWithStatusZero) {
    HeadlessArgs args;
    const ArgsVerdict help = ReadHeadlessArgs({"--seed", "3", "--help"}, args);
    EXPECT_FALSE(help.run);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: ostrimar-headless [--seed N] [--dir DIR] [--warnings] "
                             "[--show-clears]\n                         [--golden FILE "
                             "[--update-golden]] [SCRIPT]\n",
                             0),
              0u);
    const ArgsVerdict version = ReadHeadlessArgs({"--version"}, args);
    EXPECT_FALSE(version.run);
    EXPECT_EQ(version.out, std::string("ostrimar-headless ") + OSTRIMAR_VERSION + "\n");
}

// A --seed value that is not a number gives only its one line, while a missing value, an unknown
// argument, a second script or --update-golden without --golden each add the usage after it.
TEST(HeadlessArgs, MistakesAreRefusedWithStatusTwo) {
    const std::string usage =
        "usage: ostrimar-headless [--seed N] [--dir DIR] [--warnings] [--show-clears]\n"
        "                         [--golden FILE [--update-golden]] [SCRIPT]\n";
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--seed", "x"}, "ostrimar-headless: --seed needs a number\n"},
        {{"--seed", "2147483648"}, "ostrimar-headless: --seed needs a number\n"},
        {{"--seed", ""}, "ostrimar-headless: --seed needs a number\n"},
        {{"--seed"}, "ostrimar-headless: --seed needs a value\n" + usage},
        {{"a.txt", "--dir"}, "ostrimar-headless: --dir needs a value\n" + usage},
        {{"--fast"}, "ostrimar-headless: unknown argument '--fast'\n" + usage},
        // Two scripts: the second would silently win.
        {{"a.txt", "b.txt"}, "ostrimar-headless: one script only, not also 'b.txt'\n" + usage},
        {{"-", "b.txt"}, "ostrimar-headless: one script only, not also 'b.txt'\n" + usage},
        {{"a.txt", "--golden"}, "ostrimar-headless: --golden needs a value\n" + usage},
        // Rewriting with nothing to rewrite would pass without checking anything.
        {{"--update-golden", "a.txt"},
         "ostrimar-headless: --update-golden needs --golden FILE\n" + usage},
    };
    for (const auto& c : cases) {
        HeadlessArgs args;
        const ArgsVerdict v = ReadHeadlessArgs(c.args, args);
        EXPECT_FALSE(v.run);
        EXPECT_EQ(v.status, 2);
        EXPECT_EQ(v.err, c.err);
    }
}

}  // namespace
}  // namespace ostrimar::frontend
