// ostrimar-headless [--seed N] [--dir DIR] [--warnings] [SCRIPT]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "ui/common/program_args.h"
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
    std::ifstream file;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "ostrimar-headless: cannot read " << script << "\n";
            return 2;
        }
    }
    ostrimar::HeadlessRunner runner(dir, args.seed, std::cout, std::cerr);
    const char* wanted = std::getenv("OSTRIMAR_WARNINGS");
    if (args.warnings || (wanted && std::string(wanted) == "1")) runner.EnableWarnings();
    return runner.Run(script == "-" ? std::cin : file);
}
