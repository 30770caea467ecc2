// The playtest warnings of every program go through here: one form, one
// switch.
#pragma once

#include <ostream>

namespace ostrimar {
class EngineContext;
}

namespace ostrimar::frontend {

// Whether the author asked for the warnings: OSTRIMAR_WARNINGS=1.
bool WarningsAsked();

// Sends the engine's warnings to `out`, one line each, "warning: " and the
// warning in UTF-8. Set before the scenario loads, so that the warnings can
// name their place in the file.
void SendWarnings(EngineContext& engine, std::ostream& out);

}  // namespace ostrimar::frontend
