#include "ui/common/warnings.h"

#include <cstdlib>
#include <string>

#include "scenario/cp1250.h"
#include "scenario/engine_context.h"

namespace ostrimar::frontend {

bool WarningsAsked() {
    const char* w = std::getenv("OSTRIMAR_WARNINGS");
    return w && std::string(w) == "1";
}

void SendWarnings(EngineContext& engine, std::ostream& out) {
    engine.onWarning = [&out](const std::string& line) {
        // Flushed at once: a terminal program's screen or the game's own
        // output may follow on the same terminal.
        out << "warning: " << Cp1250ToUtf8(line) << std::endl;
    };
}

}  // namespace ostrimar::frontend
