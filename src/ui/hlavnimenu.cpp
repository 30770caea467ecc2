#include "ui/hlavnimenu.h"

#include "engine.h"
#include "ui/host.h"

namespace ostrimar {

int THlavniMenu::PeekSelection() const {
    return engine_->Host().MenuSelected();
}

void THlavniMenu::ShowMainMenu() {}

}  // namespace ostrimar
