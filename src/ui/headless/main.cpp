// ostrimar-headless [--seed N] [--dir DIR] [--warnings] [--show-clears]
//                   [--golden FILE [--update-golden]] [SCRIPT]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ui/common/program_args.h"
#include "ui/headless/golden.h"
#include "ui/headless/runner.h"

int main(int argc, char** argv) {
    ostrimar::frontend::HeadlessArgs args;
    const auto verdict =
        ostrimar::frontend::ReadHeadlessArgs(ostrimar::frontend::ArgsOf(argc, argv), args);
    if (!verdict.run) return ostrimar::frontend::Finish(verdict);
    const std::filesystem::path dir = args.dir;
    const std::string& script = args.script;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "ostrimar-headless: " << dir.string() << " is not a folder\n";
        return 2;
    }
    // Rewriting the golden file must not overwrite the script it comes from.
    if (args.updateGolden && script != "-" &&
        std::filesystem::equivalent(args.golden, script, ec)) {
        std::cerr << "ostrimar-headless: --golden names the script itself\n";
        return 2;
    }
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "ostrimar-headless: cannot read " << script << "\n";
            return 2;
        }
    }
    // With a golden file the transcript is kept to be compared, not printed.
    std::ostringstream transcript;
    const bool golden = !args.golden.empty();
    ostrimar::HeadlessRunner runner(dir, args.seed, golden ? transcript : std::cout, std::cerr);
    const char* wanted = std::getenv("OSTRIMAR_WARNINGS");
    if (args.warnings || (wanted && std::string(wanted) == "1")) runner.EnableWarnings();
    if (args.showClears) runner.ShowClears();
    const int status = runner.Run(script == "-" ? std::cin : file);
    // A script stopped half-way leaves a transcript that proves nothing.
    if (!golden || status != 0) return status;
    return ostrimar::CheckGolden(transcript.str(), args.golden, args.updateGolden, std::cout,
                                 std::cerr);
}
