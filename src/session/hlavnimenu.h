// The menu controller: which rows the menu list shows, what Enter on a row
// does and where Esc leads. Menus are rebuilt from the game state each time
// they are shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/objekt.h"

namespace ostrimar {

class THlavniMenu {
  public:
    explicit THlavniMenu(EngineContext* engine) : engine_(engine) {}

    // Name of the current menu, lower case.
    std::string MenuName;
    // Row indices of earlier menus, each followed by ",", the most recent first.
    std::string SelectionHistory;
    // The slot menus save (true) or load (false).
    bool SaveMode = false;
    // The object the current item menu is about. The references below are
    // checked handles: a new game, a loaded game or the end of a fight frees
    // their objects, and they must then read as empty.
    std::weak_ptr<TObjekt> Subject;
    std::weak_ptr<TMenuPol> CurrentScenarioMenu;
    // IDs of the shown rows in display order.
    std::vector<std::string> ItemIds;

    // The list the current object menu was built from (an inventory, the
    // used items, or a location's objects); null when there is none or its
    // owner is gone.
    std::vector<std::string>* SourceList() const;

    void ClearMenu();
    void SetMenuName(std::string_view name);
    bool IsMenu(std::string_view name) const;
    void ShowItems();
    void ShowMainMenu();
    void ShowSystemMenu();
    void ShowMenu(std::string_view name, bool setName);
    void ShowScenarioMenu(std::string_view id);
    ObjPtr SelectedObject();
    int PeekSelection() const;
    void PushSelection(int row);
    void PopSelection();
    // Enter and Esc in the menu list.
    void ConfirmChoice();
    void GoBack();

  private:
    enum class Source { None, Inventory, Equipment, Items };
    void SetSourceList(const ObjPtr& owner, Source which);
    void AddRow(std::string id) { ItemIds.push_back(std::move(id)); }
    void AddFallback(const char* id) {
        if (ItemIds.empty()) AddRow(id);
    }
    void BuildRows(const std::string& name);

    EngineContext* engine_;
    std::weak_ptr<TObjekt> sourceOwner_;
    Source source_ = Source::None;
};

}  // namespace ostrimar
