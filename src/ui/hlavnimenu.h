// The menu controller: which menu is shown and what it is about.
#pragma once

#include <memory>

#include "scenario/objekt.h"

namespace ostrimar {

class THlavniMenu {
  public:
    explicit THlavniMenu(Engine* engine) : engine_(engine) {}

    // The object the current item menu is about; checked, never dangling.
    std::weak_ptr<TObjekt> Subject;

    // The selected row of the menu list, -1 for none.
    int PeekSelection() const;
    void ShowMainMenu();

  private:
    Engine* engine_;
};

}  // namespace ostrimar
