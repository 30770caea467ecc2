#include "ui/hlavnimenu.h"

#include "engine.h"
#include "scenario/cp1250.h"
#include "ui/host.h"

namespace ostrimar {

void THlavniMenu::SetMenuName(std::string_view name) {
    MenuName = ToLower(name);
}

bool THlavniMenu::IsMenu(std::string_view name) const {
    return MenuName == ToLower(name);
}

int THlavniMenu::PeekSelection() const {
    return engine_->Host().MenuSelected();
}

// The rows of the menus come with the full controller; until then the
// operations keep the menu name and the cycle timer right.

void THlavniMenu::ShowMainMenu() {}

void THlavniMenu::ShowSystemMenu() {
    SetMenuName("SystemMenu");
    // The game clock stands still in the system menu.
    engine_->Host().SetTimerEnabled(false);
}

void THlavniMenu::ShowMenu(std::string_view name, bool setName) {
    if (setName) SetMenuName(name);
}

void THlavniMenu::ConfirmChoice() {}

void THlavniMenu::GoBack() {}

}  // namespace ostrimar
