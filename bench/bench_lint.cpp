// Lint speed: the generated 20,000-object, 10 MB scenario must lint in well
// under a second. Reports MB/s and the findings it made.
#include <benchmark/benchmark.h>

#include "bench/scenario_gen.h"
#include "lint/lint.h"

namespace {

void BM_LintScenario(benchmark::State& state) {
    const std::string text = ostrimar::bench::GenerateScenario(static_cast<int>(state.range(0)));
    std::size_t findings = 0;
    for (auto _ : state) {
        vmr::LintResult r = vmr::LintScenario(text);
        findings = r.findings.size();
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LintScenario)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
