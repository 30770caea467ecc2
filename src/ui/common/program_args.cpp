/*
 * Turns command-line words into an ArgsVerdict: a flag, an exit status, and text for standard
 * output and standard error, which Finish prints before returning the status. ReadGameArgs accepts
 * only nothing, a lone --help or a lone --version. ReadHeadlessArgs fills HeadlessArgs in place as
 * it scans, so fields read before a refusal stay set. Help and version give status 0, refusals
 * give status 2, and an accepted command line gives the default verdict. Compilation stops unless
 * the build defines OSTRIMAR_VERSION.
 */
#include "ui/common/program_args.h"

#include "scenario/strutil.h"

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>

#ifndef OSTRIMAR_VERSION
#error "the build sets OSTRIMAR_VERSION"
#endif

namespace ostrimar::frontend {
namespace {

// Restates the rule that ChooseGameFolder and PlayerFolder apply.
constexpr std::string_view kFolderRule =
    "Started in a folder that holds a scenario (ostrimar.vmr, else hra.vmr), it\n"
    "plays that one there and keeps the saved games and options there. Started\n"
    "anywhere else, it plays the bundled game \"Ostrimar\" in the player's own\n"
    "folder, $XDG_DATA_HOME/ostrimar/ostrimar (by default\n"
    "~/.local/share/ostrimar/ostrimar), copying the scenario in when it is\n"
    "missing.\n";

constexpr std::string_view kHeadlessUsage =
    "usage: ostrimar-headless [--seed N] [--dir DIR] [--warnings] [--show-clears]\n"
    "                         [--golden FILE [--update-golden]] [SCRIPT]\n";

std::string Version(std::string_view name) {
    return std::string(name) + " " + std::string(ProgramVersion()) + "\n";
}

// Status 2, with nothing on standard output, matches the exit status the headless help gives for
// malformed input.
ArgsVerdict Refuse(std::string err) {
    return {false, 2, {}, std::move(err)};
}

// A number as the scenario's numbers are read (optional blanks and sign,
// 32 bits); a negative seed wraps as it always did.
std::optional<std::uint32_t> ReadSeed(std::string_view text) {
    const std::optional<std::int32_t> value = ParseInt(text);
    if (!value) return std::nullopt;
    // The conversion wraps modulo 2^32: --seed -1 gives 4294967295.
    return static_cast<std::uint32_t>(*value);
}

}  // namespace

std::string_view ProgramVersion() {
    return OSTRIMAR_VERSION;
}

std::vector<std::string> ArgsOf(int argc, char** argv) {
    std::vector<std::string> args;
    // argv[0], the program name, is left out.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return args;
}

int Finish(const ArgsVerdict& verdict) {
    std::cout << verdict.out << std::flush;
    std::cerr << verdict.err << std::flush;
    return verdict.status;
}

ArgsVerdict ReadGameArgs(const GameProgram& program, const std::vector<std::string>& args) {
    const std::string name(program.name);
    const std::string usage = "usage: " + name + " [--help | --version]\n";
    // No arguments gives the default verdict, and the game starts.
    if (args.empty()) return {};
    if (args.size() == 1 && args[0] == "--help")
        return {false,
                0,
                usage + std::string(program.purpose) + "\n\n" + std::string(kFolderRule) +
                    "\n"
                    "  --help     show this help and end\n"
                    "  --version  show the version and end\n",
                {}};
    if (args.size() == 1 && args[0] == "--version") return {false, 0, Version(name), {}};
    // "--help --version" passes this loop and is refused below. "--help x" is refused at "x".
    for (const std::string& a : args)
        if (a != "--help" && a != "--version")
            return Refuse(name + ": unknown argument '" + a + "'\n" + usage);
    return Refuse(name + ": --help and --version stand alone\n" + usage);
}

ArgsVerdict ReadHeadlessArgs(const std::vector<std::string>& args, HeadlessArgs& into) {
    bool haveScript = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The next word is taken as the value whatever it looks like: "--dir --warnings" sets dir
        // to "--warnings".
        const bool hasValue = i + 1 < args.size();
        // Help answers at once wherever it stands, and the words after it go unread.
        if (a == "--help") {
            return {false,
                    0,
                    std::string(kHeadlessUsage) +
                        "Plays a scenario from a command script instead of the keyboard and\n"
                        "prints what happens.\n"
                        "\n"
                        "  --seed N         the seed of the dice (default 1)\n"
                        "  --dir DIR        the working folder with the scenario, saved games\n"
                        "                   and options (default: the current folder)\n"
                        "  SCRIPT           a file of commands; without it, or with -, standard\n"
                        "                   input\n"
                        "  --warnings       write the author's mistakes met while playing\n"
                        "                   (unknown IDs, statements that are no command) to\n"
                        "                   standard error\n"
                        "  --show-clears    a \"clear\" line wherever the text pane is emptied\n"
                        "  --golden FILE    compare the transcript with FILE instead of printing\n"
                        "                   it: a unified diff and exit status 1 when they differ\n"
                        "  --update-golden  write the transcript to the --golden FILE instead\n"
                        "  --help           show this help and end\n"
                        "  --version        show the version and end\n"
                        "\n"
                        "Exit status: 0 the script ran to its end, 1 an expectation failed or\n"
                        "the transcript differs, 2 a malformed command or a file that cannot\n"
                        "be read or written.\n",
                    {}};
        }
        if (a == "--version") return {false, 0, Version("ostrimar-headless"), {}};
        if (a == "--seed" && hasValue) {
            const auto seed = ReadSeed(args[++i]);
            if (!seed) return Refuse("ostrimar-headless: --seed needs a number\n");
            into.seed = *seed;
        } else if (a == "--dir" && hasValue) {
            into.dir = args[++i];
        } else if (a == "--warnings") {
            into.warnings = true;
        } else if (a == "--show-clears") {
            into.showClears = true;
        } else if (a == "--golden" && hasValue) {
            into.golden = args[++i];
        } else if (a == "--update-golden") {
            into.updateGolden = true;
        } else if (!haveScript && (a == "-" || a.empty() || a[0] != '-')) {
            into.script = a;
            haveScript = true;
        } else if (a == "--seed" || a == "--dir" || a == "--golden") {
            return Refuse("ostrimar-headless: " + a + " needs a value\n" +
                          std::string(kHeadlessUsage));
        } else if (haveScript && (a == "-" || a.empty() || a[0] != '-')) {
            return Refuse("ostrimar-headless: one script only, not also '" + a + "'\n" +
                          std::string(kHeadlessUsage));
        } else {
            return Refuse("ostrimar-headless: unknown argument '" + a + "'\n" +
                          std::string(kHeadlessUsage));
        }
    }
    // Checked after the loop, because --update-golden may come before --golden.
    if (into.updateGolden && into.golden.empty())
        return Refuse("ostrimar-headless: --update-golden needs --golden FILE\n" +
                      std::string(kHeadlessUsage));
    // Fields that no option set keep the values HeadlessArgs already held.
    return {};
}

}  // namespace ostrimar::frontend
