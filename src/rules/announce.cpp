/*
 * Passes a rules-layer line to the engine's output, either appended or after clearing the pane.
 */
#include "rules/announce.h"

#include "scenario/engine_context.h"

namespace ostrimar {

void Announce(EngineContext& engine, const std::string& cp1250Line) {
    engine.Output(cp1250Line, false);
}

void AnnounceAlone(EngineContext& engine, const std::string& cp1250Line) {
    engine.Output(cp1250Line, true);
}

}  // namespace ostrimar
