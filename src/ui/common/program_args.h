// What the programs read from their command line: --help and --version for
// all, and the headless runner's own options.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostrimar::frontend {

// The version every program reports, set by the build.
std::string_view ProgramVersion();

// The arguments after the program's name.
std::vector<std::string> ArgsOf(int argc, char** argv);

// What to do after reading the arguments: go on, or print `out` on standard
// output and `err` on standard error and end with `status`.
struct ArgsVerdict {
    bool run = true;
    int status = 0;
    std::string out;
    std::string err;
};

// Prints the verdict's texts; returns its status.
int Finish(const ArgsVerdict& verdict);

// A program that plays the game: it takes --help or --version alone and
// refuses everything else.
struct GameProgram {
    std::string_view name;     // as typed: "ostrimar"
    std::string_view purpose;  // one sentence for --help
};
ArgsVerdict ReadGameArgs(const GameProgram& program, const std::vector<std::string>& args);

// ostrimar-headless [--seed N] [--dir DIR] [--warnings] [--show-clears]
//                   [--golden FILE [--update-golden]] [SCRIPT]
struct HeadlessArgs {
    std::uint32_t seed = 1;
    std::string dir = ".";
    std::string script = "-";   // standard input
    bool warnings = false;      // the author's mistakes to standard error
    bool showClears = false;    // a "clear" line where the text pane is emptied
    std::string golden;         // the transcript is compared with this file
    bool updateGolden = false;  // ... or written to it
};
ArgsVerdict ReadHeadlessArgs(const std::vector<std::string>& args, HeadlessArgs& into);

}  // namespace ostrimar::frontend
