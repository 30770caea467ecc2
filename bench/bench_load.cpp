// Loading speed: a generated scenario of N objects (about 500 bytes each,
// 20,000 objects make 10 MB) loaded as a new game loads it. Reports MB/s;
// a file four times larger must take at most five times as long. The same
// game written in UTF-8 measures the conversion at load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/scenario_gen.h"
#include "engine/engine.h"
#include "scenario/scenario.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

namespace {

void Load(benchmark::State& state, bool utf8) {
    const int objects = static_cast<int>(state.range(0));
    auto folder = std::filesystem::temp_directory_path() /
                  ("ostrimar-bench-" + std::to_string(objects) + (utf8 ? "-utf8" : ""));
    std::filesystem::create_directories(folder);
    const std::string game = bench::GenerateScenario(objects);
    const std::string text = utf8 ? Cp1250ToUtf8(game) : game;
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

void BM_LoadScenario(benchmark::State& state) {
    Load(state, false);
}

void BM_LoadScenarioUtf8(benchmark::State& state) {
    Load(state, true);
}

}  // namespace

BENCHMARK(BM_LoadScenario)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadScenarioUtf8)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
