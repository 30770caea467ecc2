// Loading the generated 10 MB scenario (20,000 objects) as a new game loads
// it, timed with the plain clock so that the same program runs natively and
// as WebAssembly under node: bench/bench_load_web.sh runs both side by side.
//   bench_load_timing [OBJECTS] [ROUNDS]   prints the median time in ms
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bench/scenario_gen.h"
#include "engine/engine.h"
#include "scenario/scenario.h"
#include "ui/headless/headless_host.h"

using namespace ostrimar;

int main(int argc, char** argv) {
    const int objects = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ostrimar-load-timing-" + std::to_string(objects));
    std::filesystem::create_directories(folder);
    const std::string text = bench::GenerateScenario(objects);
    std::ofstream(folder / "ostrimar.vmr", std::ios::binary) << text;

    HeadlessHost host(folder);
    Engine engine(host);
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        engine.Scenario().LoadScenario();
        const auto end = std::chrono::steady_clock::now();
        if (engine.Scenario().LastLoad.objects != objects) {
            std::fprintf(stderr, "loaded %d objects, not %d\n", engine.Scenario().LastLoad.objects,
                         objects);
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.1f MB in %.2f ms (median of %d)\n", static_cast<double>(text.size()) / 1e6,
                ms[ms.size() / 2], rounds);
    std::filesystem::remove_all(folder);
    return 0;
}
