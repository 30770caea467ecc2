// One round of a fight of 20 creatures, ten on each side, each carrying
// three influences that change its attributes: every attack reads attack,
// defence and damage attributes through the influences' modifiers.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "rules/boj.h"
#include "scenario/cp1250.h"
#include "scenario/scenario.h"
#include "session/window_model.h"
#include "ui/headless/headless_host.h"

namespace {

using namespace ostrimar;

constexpr int kCreatures = 20;
constexpr std::int32_t kHealth = 30000;

// Builds the scenario text: three influences, an arena window that starts holding every creature,
// and the creatures themselves, each starting under all three influences.
std::string Arena() {
    std::string s =
        "<NewObject><ID>sila</ID><Type>vliv</Type><Name>Síla</Name>"
        "<IfUsing>STR+2,ATT+3</IfUsing></NewObject>\r\n"
        "<NewObject><ID>stit</ID><Type>vliv</Type><Name>Štít</Name>"
        "<IfUsing>DEF+4,DBL+1</IfUsing></NewObject>\r\n"
        "<NewObject><ID>unava</ID><Type>vliv</Type><Name>Únava</Name>"
        "<IfUsing>DEX-1,SPD-2</IfUsing></NewObject>\r\n"
        "<NewObject><ID>arena</ID><Type>okno</Type><Name>Aréna</Name><ItemsOnStart>";
    // Joins the IDs with '#' and no leading separator, as tvor0#tvor1#...#tvor19.
    for (int i = 0; i < kCreatures; ++i) s += (i ? "#tvor" : "tvor") + std::to_string(i);
    s += "</ItemsOnStart></NewObject>\r\n";
    for (int i = 0; i < kCreatures; ++i) {
        // Odd indices are Ally and even ones Enemy, so the twenty creatures split ten against ten;
        // health and its maximum both start at kHealth.
        s += "<NewObject><ID>tvor" + std::to_string(i) + "</ID><Type>bytost</Type><Name>Tvor " +
             std::to_string(i) + "</Name><Aliance>" + (i % 2 ? "Ally" : "Enemy") +
             "</Aliance><AttributesOnStart>STR12,DEX10,SPD10,ATT20,DEF10,HPT" +
             std::to_string(kHealth) + ",MHP" + std::to_string(kHealth) +
             "</AttributesOnStart><Damage>1K6+1</Damage>"
             "<InfluencesOnStart>sila#stit#unava</InfluencesOnStart></NewObject>\r\n";
    }
    return "<ScenarioStart>arena</ScenarioStart>\r\n" + s;
}

void BM_FightRoundOfTwentyWithThreeInfluencesEach(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ostrimar-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a fresh folder name; without a folder the
    // benchmark cannot go on.
    if (!mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path folder = pattern;
    // No ostrimar.vmr exists in the fresh folder, so the engine falls back to this hra.vmr.
    std::ofstream(folder / "hra.vmr", std::ios::binary) << Cp(Arena());
    {
        // The block destroys the engine and host before the folder is removed below.
        HeadlessHost host(folder);
        Engine engine(host);
        engine.Scenario().LoadScenario();
        TScenario& sc = engine.Scenario();
        sc.AktOkno = "arena";
        TBoj& fight = *sc.Fight;
        for (int i = 0; i < kCreatures; ++i) fight.AddCombatant("tvor" + std::to_string(i));
        fight.SetRunning(true);
        for (auto _ : state) {
            for (int i = 0; i < kCreatures; ++i) {
                // Each creature acts once per iteration, so one iteration is one full round.
                fight.TurnIndex = i;
                fight.CreatureTurn();
            }
            // Nobody dies, and the text does not pile up.
            for (const TBoj::Combatant& c : fight.Combatants())
                c.creature->Attributes.Hpt = kHealth;
            engine.Model().ClearTranscript();
            engine.Model().Text().Clear();
        }
        // kIsRate divides the iteration count by the elapsed time, giving rounds per second.
        state.counters["rounds/s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
    }
    // The error_code overload reports a failed removal instead of throwing.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FightRoundOfTwentyWithThreeInfluencesEach);

}  // namespace

BENCHMARK_MAIN();
