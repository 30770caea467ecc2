// Loading speed: a generated scenario of N objects (about 500 bytes each,
// 20,000 objects make 10 MB) loaded as a new game loads it. Reports MB/s;
// a file four times larger must take at most five times as long.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "engine.h"
#include "scenario/scenario.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

namespace {

std::string GenerateScenario(int objects) {
    std::string s =
        "<?xml version=\"1.0\"?>\r\n<vemra>\r\n<ScenarioStart>misto0</ScenarioStart>\r\n";
    for (int i = 0; i < objects; ++i) {
        std::string id = std::to_string(i);
        switch (i % 4) {
            case 0:
                s += "<NewObject><ID>misto" + id + "</ID><Type>okno</Type><Name>Místo " + id +
                     "</Name>#<PathsOnStart>misto" + std::to_string(i + 4) + "#misto" +
                     std::to_string(i > 4 ? i - 4 : 0) + "</PathsOnStart>#<ItemsOnStart>vec" +
                     std::to_string(i + 1) + "#tvor" + std::to_string(i + 2) + "</ItemsOnStart>#";
                break;
            case 1:
                s += "<NewObject><ID>vec" + id + "</ID><Type>predmet</Type><Name>Věc " + id +
                     "</Name>#<Price>12</Price>#";
                break;
            case 2:
                s += "<NewObject><ID>tvor" + id + "</ID><Type>bytost</Type><Name>Tvor " + id +
                     "</Name>#<AttributesOnStart>STR12,DEX10,HPT30,MHP30</AttributesOnStart>#";
                break;
            default:
                s += "<NewObject><ID>osoba" + id + "</ID><Type>objekt</Type><Name>Osoba " + id +
                     "</Name>#";
                break;
        }
        s += "<Look>[P01=1] Popis objektu, který se mění podle přepínače.#"
             "[ELSE] Obyčejný popis objektu; nic zvláštního tu není.#"
             "Další řádek textu, aby objekt měl zhruba pět set bajtů.#"
             "[FIRST] Když se na to díváš poprvé, všimneš si drobností, které ti později "
             "už nepřijdou zajímavé.</Look>#"
             "<Use>SET(C01,+1); Použil jsi to.</Use></NewObject>\r\n";
    }
    s += "</vemra>\r\n";
    return s;
}

void BM_LoadScenario(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    auto folder =
        std::filesystem::temp_directory_path() / ("ostrimar-bench-" + std::to_string(objects));
    std::filesystem::create_directories(folder);
    const std::string text = GenerateScenario(objects);
    {
        std::ofstream out(folder / "ostrimar.vmr", std::ios::binary);
        out << text;
    }
    HeadlessHost host(folder);
    Engine engine(host);
    for (auto _ : state) {
        engine.Scenario().LoadScenario();
        benchmark::DoNotOptimize(engine.Scenario().LastLoad.objects);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_LoadScenario)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
