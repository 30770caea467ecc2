// vmr: the scenario authors' tool.
//
//   vmr scramble IN OUT     write IN as a scrambled scenario file OUT
//   vmr unscramble IN OUT   turn a scrambled scenario file back into plain text
//   vmr stats FILE          load FILE as a new game does and print what it holds

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/engine.h"
#include "rules/druzina.h"
#include "scenario/cp1250.h"
#include "scenario/scenario.h"
#include "script/cykl.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

namespace {

int Usage() {
    std::cerr << "usage: vmr scramble IN OUT\n"
                 "       vmr unscramble IN OUT\n"
                 "       vmr stats FILE\n";
    return 2;
}

bool ReadAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = std::move(ss).str();
    return !in.bad();
}

bool WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

int Scramble(const std::string& in, const std::string& out, bool decode) {
    std::string bytes;
    if (!ReadAll(in, bytes)) {
        std::cerr << "vmr: cannot read " << in << "\n";
        return 1;
    }
    if (decode) {
        std::size_t end = bytes.find_first_of("\r\n");
        std::string_view first = std::string_view(bytes).substr(0, end);
        if (first.find(kScrambleMarker) == std::string_view::npos) {
            std::cerr << "vmr: " << in << " is not a scrambled scenario file\n";
            return 1;
        }
        if (end == std::string::npos) {
            bytes.clear();
        } else {
            if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
            bytes.erase(0, end + 1);
        }
        ScrambleText(bytes, kScrambleKey1, kScrambleKey2, true);
    } else {
        ScrambleText(bytes, kScrambleKey1, kScrambleKey2, false);
        bytes.insert(0, std::string(kScrambleMarker) + " soubor\r\n");
    }
    if (!WriteAll(out, bytes)) {
        std::cerr << "vmr: cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

int Stats(const std::string& file) {
    std::filesystem::path path(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "vmr: " << file << ": no such scenario file\n";
        return 1;
    }
    std::filesystem::path folder = path.parent_path();
    HeadlessHost host(folder.empty() ? std::filesystem::path(".") : folder);
    Engine engine(host);
    TScenario& sc = engine.Scenario();
    sc.ScenarioFileName = path.filename().string();
    sc.ClearAll();
    sc.LoadScenario();
    const LoadSummary& sum = sc.LastLoad;
    std::cout << "objects " << sum.objects << "\n";
    for (int k = kKindObjekt; k <= kKindOther; ++k)
        if (sum.kinds[static_cast<std::size_t>(k)] > 0)
            std::cout << "kind " << KindWord(k) << " " << sum.kinds[static_cast<std::size_t>(k)]
                      << "\n";
    std::cout << "start " << Cp1250ToUtf8(sc.ScenarioStart) << "\n"
              << "startchar " << Cp1250ToUtf8(sc.ScenarioStartChar) << "\n"
              << "coins " << sc.Party->Money << "\n"
              << "maxitems " << sc.MaxItems << "\n"
              << "cycle-interval " << sc.Cycle->CyklusInterval << "\n"
              << "cycle-active " << (sc.Cycle->CyklusActive ? 1 : 0) << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string cmd = argv[1];
    if (cmd == "scramble" && argc == 4) return Scramble(argv[2], argv[3], false);
    if (cmd == "unscramble" && argc == 4) return Scramble(argv[2], argv[3], true);
    if (cmd == "stats" && argc == 3) return Stats(argv[2]);
    return Usage();
}
