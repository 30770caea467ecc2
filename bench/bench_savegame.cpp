// Saving and loading a game of a scenario with N objects (the load re-reads
// the scenario file, as loading a saved game does). Both must stay well
// under 100 ms at 20,000 objects and grow linearly.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/scenario_gen.h"
#include "engine/engine.h"
#include "session/savegame.h"
#include "scenario/scenario.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

namespace {

struct Game {
    std::filesystem::path folder;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Engine> engine;

    explicit Game(int objects) {
        folder = std::filesystem::temp_directory_path() / ("ostrimar-bench-save-" + std::to_string(objects));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "ostrimar.vmr", std::ios::binary) << bench::GenerateScenario(objects);
        host = std::make_unique<HeadlessHost>(folder);
        engine = std::make_unique<Engine>(*host);
        engine->Scenario().ScenarioFileName = "ostrimar.vmr";
        engine->Scenario().LoadScenario();
    }
    ~Game() {
        engine.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_SaveGame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SaveGame(*game.engine, "pozice1.sav"));
}

void BM_LoadGame(benchmark::State& state) {
    Game game(static_cast<int>(state.range(0)));
    SaveGame(*game.engine, "pozice1.sav");
    for (auto _ : state) benchmark::DoNotOptimize(LoadGame(*game.engine, "pozice1.sav"));
}

}  // namespace

BENCHMARK(BM_SaveGame)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGame)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
