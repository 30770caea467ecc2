// One key press in a large game: Enter on a menu row whose script lists
// 1,000 items into the menu ("V dohledu" of a market holding 1,000 goods),
// from the key to a window model ready to draw. The scenario around it has
// N objects; four times as many may cost at most 4.5 times as long.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "bench/scenario_gen.h"
#include "engine/engine.h"
#include "scenario/scenario.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/window_model.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

namespace {

// The generated scenario plus a market with 1,000 of its goods and a menu
// row that shows them.
std::string MarketScenario(int objects) {
    std::string text = bench::GenerateScenario(objects);
    std::string goods;
    for (int i = 0; i < 1000; ++i) goods += (i ? "#vec" : "vec") + std::to_string(4 * i + 1);
    const std::string market =
        "<NewObject><ID>trh</ID><Type>okno</Type><Name>Trh</Name>#<ItemsOnStart>" + goods +
        "</ItemsOnStart></NewObject>\r\n"
        "<NewObject><ID>MenuTrh</ID><Type>menuitem</Type><Name>Trh</Name>"
        "<MenuAction>MenuSet(AvailMenu);</MenuAction></NewObject>\r\n";
    text.insert(text.rfind("</vemra>"), market);
    return text;
}

void BM_EnterListsAThousandItems(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    auto folder =
        std::filesystem::temp_directory_path() / ("ostrimar-bench-key-" + std::to_string(objects));
    std::filesystem::create_directories(folder);
    {
        std::ofstream out(folder / "ostrimar.vmr", std::ios::binary);
        out << MarketScenario(objects);
    }
    HeadlessHost host(folder);
    Engine engine(host);
    TScenario& sc = engine.Scenario();
    sc.NewGame();
    sc.AktOkno = "trh";
    sc.MainMenuItems = {"MenuTrh"};
    WindowModel& model = engine.Model();
    for (auto _ : state) {
        state.PauseTiming();
        engine.Menu().ShowMainMenu();
        model.SetFocus(Pane::Menu);
        model.Menu().Select(0);
        state.ResumeTiming();
        engine.Window().HandleKey(Pane::Menu, Key::Enter);
        benchmark::DoNotOptimize(model.Menu().Count());
    }
    if (model.Menu().Count() != 1000) state.SkipWithError("the market's goods were not listed");
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_EnterListsAThousandItems)->Arg(20000)->Arg(80000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
