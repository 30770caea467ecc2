// The menu controller: which menu is shown and what it is about.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "scenario/objekt.h"

namespace ostrimar {

class THlavniMenu {
  public:
    explicit THlavniMenu(Engine* engine) : engine_(engine) {}

    // The object the current item menu is about; checked, never dangling.
    std::weak_ptr<TObjekt> Subject;
    // Name of the current menu, lower case.
    std::string MenuName;
    // Caret position in the text pane where the current fight turn's output begins.
    std::int32_t OutputMark = 0;

    void SetMenuName(std::string_view name);
    bool IsMenu(std::string_view name) const;

    // The selected row of the menu list, -1 for none.
    int PeekSelection() const;
    void ShowMainMenu();
    void ShowSystemMenu();
    void ShowMenu(std::string_view name, bool setName);
    // Enter and Esc in the menu list.
    void ConfirmChoice();
    void GoBack();

  private:
    Engine* engine_;
};

}  // namespace ostrimar
