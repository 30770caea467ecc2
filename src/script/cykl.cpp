#include "script/cykl.h"

#include "scenario/cykl_sett.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/host.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"

namespace ostrimar {

namespace {

// An entry "id=ms": the ID before the first "=", the milliseconds after it
// (no number counts as 0).
std::string_view DelayedId(std::string_view entry) {
    return entry.substr(0, entry.find('='));
}

std::int32_t DelayedMs(std::string_view entry) {
    std::size_t eq = entry.find('=');
    return eq == std::string_view::npos ? 0 : ParseIntOr(entry.substr(eq + 1), 0);
}

}  // namespace

void ProcessDelayedActions(EngineContext& engine) {
    TScenario& sc = engine.Scenario();
    TCyklSett& cy = *sc.Cycle;
    const std::int64_t elapsed = ClockSpan(cy.MiliSecondsFromStart, cy.DelayedClock);
    // The time left stays within 32 bits, as a save holds it: a wait of
    // -2147483648 ms is due, and stays due.
    for (std::string& entry : cy.OdlozeneAkce) {
        std::int64_t left = std::max<std::int64_t>(DelayedMs(entry) - elapsed, INT32_MIN);
        entry = std::string(DelayedId(entry)) + "=" +
                std::to_string(std::min<std::int64_t>(left, INT32_MAX));
    }
    cy.DelayedClock = cy.MiliSecondsFromStart;

    // The scripts may schedule more, or empty the list with a new game:
    // entries are read by position, never through a held iterator.
    const std::size_t walked = cy.OdlozeneAkce.size();
    for (std::size_t i = 0; i < walked && i < cy.OdlozeneAkce.size(); ++i) {
        const std::string entry = cy.OdlozeneAkce[i];
        if (DelayedMs(entry) <= 0) sc.Objects->Najdi(DelayedId(entry))->RunAction("Use", false);
    }
    // In one pass: erasing entries one by one costs the square of a long list.
    std::erase_if(cy.OdlozeneAkce, [](const std::string& entry) { return DelayedMs(entry) <= 0; });
}

void TimerTick(EngineContext& engine) {
    TScenario& sc = engine.Scenario();
    TCyklSett& cy = *sc.Cycle;
    const std::int64_t now = engine.Host().NowMs();
    const std::int64_t gap = now >= cy.LastTick ? now - cy.LastTick : cy.LastTick - now;
    cy.MiliSecondsFromStart =
        ClockAdvanced(cy.MiliSecondsFromStart, std::min<std::int64_t>(gap, INT32_MAX));
    cy.LastTick = now;

    if (cy.CyklusActive &&
        ClockSpan(cy.MiliSecondsFromStart, cy.CyklusLastRun) >= cy.CyklusAktInterval) {
        cy.CyklusLastRun = cy.MiliSecondsFromStart;
        sc.RunGlobalAction("Cyklus");
    }
    ProcessDelayedActions(engine);

    if (ClockSpan(cy.MiliSecondsFromStart, cy.CyklusLastSecond) < 1000) return;
    cy.CyklusLastSecond = cy.MiliSecondsFromStart;
    cy.CyklusVterina = ClockAdvanced(cy.CyklusVterina, 1);
    // A running timer stops counting at the largest value it can hold.
    for (std::int32_t& t : sc.Timery)
        if (t > 0 && t < INT32_MAX) ++t;
    // Scripts of the creatures' influences may change the party or the
    // fight: each pass works on the members as they were when it began.
    std::vector<std::shared_ptr<TBytost>> creatures;
    for (int i = 0; i < sc.Party->Count(); ++i)
        if (auto m = sc.Party->MemberAt(i)) creatures.push_back(m);
    for (const auto& c : creatures) c->CycleTick();
    if (!sc.Fight->Running()) return;
    creatures.clear();
    for (const auto& c : sc.Fight->Combatants()) creatures.push_back(c.creature);
    for (const auto& c : creatures) c->CycleTick();
}

}  // namespace ostrimar
