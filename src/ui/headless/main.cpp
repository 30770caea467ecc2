// ostrimar-headless [--seed N] [--dir DIR] [SCRIPT]
#include <fstream>
#include <iostream>
#include <string>

#include "scenario/strutil.h"
#include "ui/headless/runner.h"

int main(int argc, char** argv) {
    std::uint32_t seed = 1;
    std::filesystem::path dir = ".";
    std::string script = "-";
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            auto n = ostrimar::ParseInt(argv[++i]);
            if (!n) {
                std::cerr << "ostrimar-headless: --seed needs a number\n";
                return 2;
            }
            seed = static_cast<std::uint32_t>(*n);
        } else if (a == "--dir" && i + 1 < argc) {
            dir = argv[++i];
        } else if (script == "-" && (a == "-" || a.empty() || a[0] != '-')) {
            script = a;
        } else {
            std::cerr << "usage: ostrimar-headless [--seed N] [--dir DIR] [SCRIPT]\n";
            return 2;
        }
    }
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
    ostrimar::HeadlessRunner runner(dir, seed, std::cout, std::cerr);
    return runner.Run(script == "-" ? std::cin : file);
}
