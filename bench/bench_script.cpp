// Running a long script: line selection by conditions, placeholders, plain
// text and the HALT/WAIT cuts. Reports script lines per second; the
// complexity run shows that the cost stays linear in the script's length.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "session/window_model.h"
#include "scenario/cp1250.h"
#include "scenario/scenario.h"
#include "script/vyhodnoceni.h"
#include "ui/headless/headless_host.h"

namespace {

using namespace ostrimar;

// The transcript of a benchmark would only grow; drop it.
using QuietHost = HeadlessHost;

constexpr const char* kWorld = R"(<NewObject><ID>dum</ID><Type>okno</Type><Name>Dům</Name>
<PathsOnStart>les#zahrada</PathsOnStart><ItemsOnStart>klic#lampa</ItemsOnStart></NewObject>
<NewObject><ID>pepa</ID><Type>postava</Type><Name>Pepa</Name><ItemsOnStart>mec</ItemsOnStart></NewObject>)";

// Every line has a condition; about half are selected. A third carry
// placeholders, the rest plain narrative text with a few statements.
std::string MakeScript(int lines, const char* cutLine) {
    static const char* conditions[] = {
        "[P01=1|C02v3;IN(A,klic)]",
        "[!(P03=1|S01='dobrý den')]",
        "[INCS(A,les);MINMONEY(5)]",
        "[C04m10,T02v5]",
        "[ELSE|LAST]",
        "[ISPOINT(most)|PST(50)]",
    };
    std::string script;
    for (int i = 0; i < lines; ++i) {
        if (cutLine && i == lines / 2) {
            script += Cp(cutLine);
            script += "\r\n";
        }
        script += Cp(conditions[i % 6]);
        if (i % 3 == 0)
            script += Cp(" Řádek " + std::to_string(i) + ": @D.name; stojí v @A.name;u.\r\n");
        else
            script += Cp(" Bylo ticho; nikdo nepřišel. Řádek " + std::to_string(i) + ".\r\n");
    }
    return script;
}

struct World {
    World() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ostrimar-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        std::ofstream(folder / "hra.vmr", std::ios::binary) << Cp(kWorld);
        host = std::make_unique<QuietHost>(folder);
        engine = std::make_unique<Engine>(*host);
        engine->Scenario().LoadScenario();
        engine->Scenario().Citace[2] = 4;
    }
    ~World() {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    std::unique_ptr<QuietHost> host;
    std::unique_ptr<Engine> engine;
};

void RunScript(benchmark::State& state, const char* cutLine) {
    World world;
    const int lines = static_cast<int>(state.range(0));
    const std::string script = MakeScript(lines, cutLine);
    TVyhodnoceni& interpreter = world.engine->Interpreter();
    for (auto _ : state) {
        interpreter.LoadScript("Use", script, false);
        interpreter.Execute(true);
        interpreter.Resume();
        benchmark::DoNotOptimize(world.engine->Model().Text().LineCount());
        // The transcript would grow with every run.
        world.engine->Model().ClearTranscript();
    }
    state.SetComplexityN(lines);
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(lines) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_ScriptWithConditionsAndPlaceholders(benchmark::State& state) {
    RunScript(state, nullptr);
}
BENCHMARK(BM_ScriptWithConditionsAndPlaceholders)
    ->Arg(2000)
    ->RangeMultiplier(4)
    ->Range(500, 32000)
    ->Complexity(benchmark::oN);

// A WAIT in the middle: the rest is held back and resumed; an early HALT
// cuts most of the script away. Both cuts must stay linear.
void BM_ScriptCutByWait(benchmark::State& state) {
    RunScript(state, "Počkej. WAIT;");
}
BENCHMARK(BM_ScriptCutByWait)
    ->Arg(2000)
    ->RangeMultiplier(4)
    ->Range(500, 32000)
    ->Complexity(benchmark::oN);

void BM_ScriptCutByHalt(benchmark::State& state) {
    RunScript(state, "Dost. HALT;");
}
BENCHMARK(BM_ScriptCutByHalt)
    ->Arg(2000)
    ->RangeMultiplier(4)
    ->Range(500, 32000)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
