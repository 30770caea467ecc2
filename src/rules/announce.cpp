#include "rules/announce.h"

#include "engine.h"
#include "ui/mainwindow.h"

namespace ostrimar {

void Announce(Engine& engine, const std::string& cp1250Line) {
    engine.Window().OutputLine(cp1250Line, false);
}

void AnnounceAlone(Engine& engine, const std::string& cp1250Line) {
    engine.Window().OutputLine(cp1250Line, true);
}

}  // namespace ostrimar
