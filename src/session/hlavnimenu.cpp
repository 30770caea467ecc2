/*
 * Drives the game's one on-screen menu. Each Show method clears the rows, records a lowercase menu
 * name, fills ItemIds with registry IDs and mirrors their display names into the engine's
 * MenuModel, so a row index in the list is an index into ItemIds. The one exception is the lone
 * Zpět row shown for an empty list. ConfirmChoice maps the selected row back to an object and
 * either runs its MenuAction script or acts on the current menu name, usually by setting Subject
 * and opening the matching item submenu; GoBack walks the reverse route to the parent menu.
 * Subject, the scenario menu and the source list's owner are held as weak pointers and locked
 * before use. SelectionHistory is a comma-separated stack of row numbers, pushed when a choice
 * changes the selection and popped on the way back.
 */
#include "session/hlavnimenu.h"

#include "scenario/engine_context.h"
#include "rules/attributes.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/kouzla.h"
#include "rules/postava.h"
#include "session/builtin_items.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "scenario/cykl_sett.h"
#include "platform/host.h"
#include "session/mainwindow.h"

namespace ostrimar {
namespace {

// Side selectors handed to Fight->ListCombatants when listing the party's side or the opposing
// side.
constexpr int kAllies = 1;
constexpr int kEnemies = 0;

// The current location as a location, or null (placeholder, or another kind).
std::shared_ptr<TOkno> Location(EngineContext& engine) {
    // The placeholder object is ruled out by its ID before the cast, so it never counts as a
    // location.
    ObjPtr here = engine.Scenario().CurrentLocation();
    if (here->Id == "SysObjectUnknown") return nullptr;
    return std::dynamic_pointer_cast<TOkno>(here);
}

// Returns 0 when there is no location, so the shop-only rows (Kup, Prodej) never appear away from
// a real location.
std::int32_t Shopping(EngineContext& engine) {
    auto here = Location(engine);
    return here ? here->Shopping : 0;
}

// Only the first character counts: "10" qualifies, "01" and "" do not.
bool BeginsWithOne(const std::string& value) { return !value.empty() && value.front() == '1'; }

// "Použij" is offered for an object with a Use script, unless it is equipment
// that is used only while worn.
bool OffersUse(const TObjekt& o) {
    // Equipment is excluded only when UseWearing is exactly "1"; any other value keeps the row.
    if (o.GetProperty("Use").empty()) return false;
    return !(o.GetKind() == kKindVybaveni && o.GetProperty("UseWearing") == "1");
}

void AppendAll(std::vector<std::string>& rows, const std::vector<std::string>& ids) {
    rows.insert(rows.end(), ids.begin(), ids.end());
}

// Slot 7, for example, is saved in pozice7.sav; LoadMenu and SaveMenu test these names for
// existence.
std::string SlotFile(int n) { return "pozice" + std::to_string(n) + ".sav"; }

}  // namespace

// Resolves the list the current rows were copied from: a character's Inventory or Equipment, or a
// location's Items. It returns a pointer into the live object, so edits through it change the game
// state. The result is null when the owner has expired, has the wrong class, or no source is set.
std::vector<std::string>* THlavniMenu::SourceList() const {
    ObjPtr owner = sourceOwner_.lock();
    if (!owner) return nullptr;
    switch (source_) {
        case Source::Inventory:
        case Source::Equipment:
            if (auto* p = dynamic_cast<TPostava*>(owner.get()))
                return source_ == Source::Inventory ? &p->Inventory : &p->Equipment;
            return nullptr;
        case Source::Items:
            if (auto* l = dynamic_cast<TOkno*>(owner.get())) return &l->Items;
            return nullptr;
        case Source::None:
            break;
    }
    return nullptr;
}

void THlavniMenu::SetSourceList(const ObjPtr& owner, Source which) {
    sourceOwner_ = owner;
    // A null owner forces Source::None, so a source kind is never recorded without an owner.
    source_ = owner ? which : Source::None;
}

// Both are emptied together to keep row indices of the model and ItemIds aligned.
void THlavniMenu::ClearMenu() {
    ItemIds.clear();
    engine_->Model().Menu().Clear();
}

// Both the stored and the compared names are lowercased, so "AvailMenu" and "availmenu" are the
// same menu.
void THlavniMenu::SetMenuName(std::string_view name) { MenuName = ToLower(name); }

bool THlavniMenu::IsMenu(std::string_view name) const { return MenuName == ToLower(name); }

void THlavniMenu::ShowItems() {
    MenuModel& list = engine_->Model().Menu();
    list.Clear();
    // An empty menu still shows one Zpět row but adds no ID for it; SelectedObject maps any row
    // past ItemIds back to SysMenuBack.
    if (ItemIds.empty()) list.Add(engine_->Scenario().Objects->Najdi("SysMenuBack")->GetName());
    for (const std::string& id : ItemIds) list.Add(engine_->Scenario().Objects->Najdi(id)->GetName());
}

// Returning to the main menu drops the event target, Subject and source list, so a later menu
// cannot act on an earlier choice.
void THlavniMenu::ShowMainMenu() {
    TScenario& sc = engine_->Scenario();
    ClearMenu();
    sc.EventParamId.clear();
    Subject.reset();
    SetSourceList(nullptr, Source::None);
    SetMenuName("MainMenu");
    std::size_t insertAt;
    if (sc.Fight->Running()) {
        ItemIds = {"BMMenuUtok",       "BMMenuKryt",       "MainMenuProstredi", "MainMenuAvail",
                   "MainMenuInventar", "MainMenuVybaveni", "MainMenuPostava"};
        // In a fight, Kouzlo goes third, after the attack and cover rows; otherwise it goes at
        // index 5 of the scenario's own main menu.
        insertAt = 2;
    } else {
        ItemIds = sc.MainMenuItems;
        insertAt = 5;
    }
    // Only an active character for whom IsSpellcaster holds gets the Kouzlo row.
    auto active = sc.ActiveCharacter();
    // A main menu shorter than the insertion point gets "Kouzlo" at its end.
    if (active && IsSpellcaster(*active))
        ItemIds.insert(ItemIds.begin() + static_cast<std::ptrdiff_t>(std::min(insertAt, ItemIds.size())),
                       "MainMenuKouzli");
    ShowItems();
    // The scenario cycle's timer runs while the main menu is up; the system menu stops it.
    sc.Cycle->StartTimer(engine_->Host());
}

// Continue and Save are offered only while a game is running, so the first system menu offers just
// new game, load, options and quit.
void THlavniMenu::ShowSystemMenu() {
    bool running = engine_->Scenario().GameRunning;
    ClearMenu();
    SetMenuName("SystemMenu");
    if (running) AddRow("SysMenuZpetdohry");
    AddRow("SysMenuNovahra");
    AddRow("SysMenuNacti");
    if (running) AddRow("SysMenuUloz");
    AddRow("SysMenuNastaveni");
    AddRow("SysMenuKonec");
    ShowItems();
    engine_->Scenario().Cycle->StopTimer(engine_->Host());
}

// With setName false, the rows are built for the given name while MenuName keeps the old one.
// ConfirmChoice and GoBack then still act as the previous menu.
void THlavniMenu::ShowMenu(std::string_view name, bool setName) {
    ClearMenu();
    if (setName) SetMenuName(name);
    BuildRows(ToLower(name));
    AddFallback("SysMenuBack");
    ShowItems();
}

// Dispatches on the lowercase name. An unknown name adds no rows. The item submenus add nothing
// and return early when Subject has expired.
void THlavniMenu::BuildRows(const std::string& name) {
    TScenario& sc = engine_->Scenario();
    TSeznamObjektu& reg = *sc.Objects;
    auto active = sc.ActiveCharacter();
    auto here = Location(*engine_);
    ObjPtr subject = Subject.lock();
    const bool fight = sc.Fight->Running();

    if (name == "inventorymenu" || name == "stuffmenu") {
        bool inventory = name == "inventorymenu";
        if (active) {
            AppendAll(ItemIds, inventory ? active->Inventory : active->Equipment);
            // The source list records which of the active character's lists the rows came from.
            SetSourceList(active, inventory ? Source::Inventory : Source::Equipment);
        }
        AddFallback("SysMenuNoObject");
    } else if (name == "inventoryitemmenu") {
        if (!subject) return;
        AddRow("MainMenuPopis");
        // The price row appears only when GetPrice(true) is positive. This inventory variant
        // passes 0 to WritePrice, where the shelf variant MainMenuCena passes 1.
        if (subject->GetPrice(true) > 0) AddRow("MainMenuCena2");
        if (OffersUse(*subject)) AddRow("MainMenuPouzij");
        if (subject->GetKind() == kKindVybaveni) AddRow("MainMenuOblekni");
        if (subject->GetKind() == kKindZbran) AddRow("MainMenuZvolZbran");
        // In a shop, selling replaces dropping. An item whose GetPrice(false) is not positive then
        // gets neither row.
        if (Shopping(*engine_) != 0) {
            if (subject->GetPrice(false) > 0) AddRow("MainMenuProdej");
        } else {
            AddRow("MainMenuPoloz");
        }
        AddRow("MainMenuPredej");
    } else if (name == "stuffitemmenu") {
        if (!subject) return;
        AddRow("MainMenuPopis");
        if (subject->GetPrice(true) > 0) AddRow("MainMenuCena2");
        // A worn item offers Použij whenever it has a Use script; UseWearing is not checked here.
        if (!subject->GetProperty("Use").empty()) AddRow("MainMenuPouzij");
        AddRow("MainMenuOdloz");
    } else if (name == "spellitemmenu") {
        AddRow("SSMenuZakouzli");
        AddRow("MainMenuPopis");
    } else if (name == "availmenu") {
        if (here) {
            for (const std::string& id : here->Items)
                if (!fight || reg.Najdi(id)->GetProperty("InvisibleInFight") != "1") AddRow(id);
            SetSourceList(here, Source::Items);
        }
        AddFallback("SysMenuNoObject");
    } else if (name == "usetomenu") {
        // Possible targets are the inventory first, then the location's items.
        if (active) AppendAll(ItemIds, active->Inventory);
        if (here) AppendAll(ItemIds, here->Items);
        AddFallback("SysMenuNoObject");
        engine_->Window().OutputLine(Cp("Použij na..."), false);
    } else if (name == "usespelltomenu") {
        // Applicable is lowercased, so "Enemy" lists only enemies in a fight. An unrecognised
        // value lists nobody, which leaves only the fallback. Outside a fight the value is
        // ignored, and allies plus the creatures present are listed.
        std::string applicable = subject ? ToLower(subject->GetProperty("Applicable")) : "";
        if (fight) {
            if (applicable == "ally" || applicable == "anybody") sc.Fight->ListCombatants(kAllies, ItemIds);
            if (applicable == "enemy" || applicable == "anybody")
                sc.Fight->ListCombatants(kEnemies, ItemIds);
        } else {
            sc.Fight->ListCombatants(kAllies, ItemIds);
            if (here) reg.CopyStrings(Kinds({kKindBytost}), here->Items, ItemIds);
        }
        AddFallback("SysMenuNoObject");
    } else if (name == "availitemmenu") {
        if (!subject) return;
        // A creature offers stats in a fight or the attack command outside one, plus its
        // description, and never price, take or use rows.
        if (subject->GetKind() == kKindBytost) {
            AddRow(fight ? "BMMenuEnemySett" : "MainMenuUtok");
            AddRow("MainMenuPopis");
            return;
        }
        AddRow("MainMenuPopis");
        if (subject->GetPrice(true) > 0) AddRow("MainMenuCena");
        const bool takeable = BeginsWithOne(subject->GetProperty("Takeable"));
        // Takeable goods in a shop are bought instead of taken. With Takeable "1" and a nonzero
        // Shopping, the row is Kup and Použij is withheld.
        const bool forSale = takeable && Shopping(*engine_) != 0;
        if (takeable) AddRow(forSale ? "MainMenuKup" : "MainMenuVezmi");
        if (!subject->GetProperty("Talk").empty()) AddRow("MainMenuPromluv");
        // Goods on a shop's shelf are used only once bought.
        if (OffersUse(*subject) && !forSale) AddRow("MainMenuPouzij");
    } else if (name == "pathsmenu") {
        if (here) AppendAll(ItemIds, here->Paths);
        AddFallback("SysMenuNoPath");
    } else if (name == "charactermenu") {
        // The bonus row appears only while the active character has unspent bonus points.
        if (active && active->BonusPoints > 0) AddRow("PCMenuBonus");
        for (const char* id : {"MainMenuPopisPostavy", "PCMenuZdravi", "PCMenuMana", "PCMenuStrelivo",
                               "PCMenuUroven", "PCMenuVlastnosti", "PCMenuBoj", "PCMenuUtok",
                               "PCMenuObrana", "PCMenuSeznamVlivu", "PCMenuFinance",
                               "PCMenuZmenStylBoje"})
            AddRow(id);
    } else if (name == "bonusmenu") {
        if (!active) return;
        const std::pair<const char*, const char*> bonuses[] = {{"STR", "BonMenuSila"},
                                                               {"DEX", "BonMenuObratnost"},
                                                               {"SPD", "BonMenuRychlost"},
                                                               {"INT", "BonMenuIntuice"}};
        // An attribute's row disappears once its base value reaches the table maximum for that
        // code.
        for (auto [code, id] : bonuses)
            if (active->GetBaseAttribute(code) < AttributeTableMaximum(code)) AddRow(id);
    } else if (name == "choosecharactermenu" || name == "givetomenu") {
        // Both menus list party members; ConfirmChoice decides whether a choice switches character
        // or receives the Subject item.
        for (const auto& m : sc.Party->Members()) AddRow(m.id);
        AddFallback("SysMenuNoObject");
    } else if (name == "spellsmenu") {
        if (active) AppendAll(ItemIds, active->Spells);
        AddFallback("SysMenuNoObject");
    } else if (name == "fightstylemenu") {
        ItemIds = {"FSMenuNormalni", "FSMenuBezhlavy", "FSMenuVzadu"};
    } else if (name == "choosetargetmenu" || name == "enemiesmenu") {
        sc.Fight->ListCombatants(kEnemies, ItemIds);
        AddFallback("SysMenuNoObject");
    } else if (name == "enemymenu") {
        ItemIds = {"BMMenuEnemySett", "MainMenuPopis"};
    } else if (name == "prohravbojimenu") {
        ItemIds = {"PBMenuReloadBoj", "SysMenuNovahra", "SysMenuNacti", "SysMenuKonec"};
    } else if (name == "loadmenu") {
        // SaveMode tells the slot rows whether they load or save. Loading lists only slots whose
        // file exists, so gaps are skipped.
        SaveMode = false;
        for (int n = 1; n <= kSlotCount; ++n)
            if (engine_->Host().FileExists(SlotFile(n))) AddRow("SysMenuSlot" + std::to_string(n));
    } else if (name == "savemenu") {
        SaveMode = true;
        // Slot 1 is always offered, and slot n only when slot n-1's file exists. With pozice1.sav
        // and pozice3.sav present, the rows are slots 1, 2 and 4.
        AddRow("SysMenuSlot1");
        for (int n = 2; n <= kSlotCount; ++n)
            if (engine_->Host().FileExists(SlotFile(n - 1))) AddRow("SysMenuSlot" + std::to_string(n));
    } else if (name == "wait") {
        AddRow("SysMenuPokracuj");
    }
}

// Only a TMenuPol for which IsSubmenu holds supplies rows and becomes CurrentScenarioMenu, which
// GoBack reads for UpperMenu. Any other ID leaves just the fallback and keeps the previous
// CurrentScenarioMenu.
void THlavniMenu::ShowScenarioMenu(std::string_view id) {
    ClearMenu();
    SetMenuName("user");
    ObjPtr o = engine_->Scenario().Objects->Najdi(id);
    auto menu = std::dynamic_pointer_cast<TMenuPol>(o);
    if (menu && menu->IsSubmenu()) {
        ItemIds = *menu->Items;
        CurrentScenarioMenu = menu;
    }
    AddFallback("SysMenuBack");
    ShowItems();
}

// With nothing selected, row 0 is selected first. In a fight, a creature row is resolved to the
// live combatant from its ID and row number rather than to the registry object.
ObjPtr THlavniMenu::SelectedObject() {
    MenuModel& list = engine_->Model().Menu();
    if (list.Selected() < 0) list.Select(0);
    int row = list.Selected();
    // The list shows "Zpět" for an empty menu without an entry in ItemIds.
    std::string id = row >= 0 && row < static_cast<int>(ItemIds.size()) ? ItemIds[static_cast<std::size_t>(row)]
                                                                       : std::string("SysMenuBack");
    TScenario& sc = engine_->Scenario();
    ObjPtr o = sc.Objects->Najdi(id);
    if (sc.Fight->Running() && o->GetKind() == kKindBytost) return sc.Fight->FindCombatant(o->Id, row);
    return o;
}

// Returns 0 for an empty history and -1 when the top entry is not a number.
int THlavniMenu::PeekSelection() const {
    if (SelectionHistory.empty()) return 0;
    return ParseIntOr(SelectionHistory.substr(0, SelectionHistory.find(',')), -1);
}

// Pushes onto the front: starting empty, pushing 1 then 3 gives "3,1,".
void THlavniMenu::PushSelection(int row) { SelectionHistory = std::to_string(row) + "," + SelectionHistory; }

// Pops the front entry and selects that row. For example, "3,1," selects row 3 and leaves "1,".
// Reaching the main menu discards the whole history.
void THlavniMenu::PopSelection() {
    if (!SelectionHistory.empty()) {
        std::size_t comma = SelectionHistory.find(',');
        std::string head = SelectionHistory.substr(0, comma);
        SelectionHistory.erase(0, comma == std::string::npos ? std::string::npos : comma + 1);
        engine_->Model().Menu().Select(ParseIntOr(head, -1));
        if (SelectionHistory == ",") SelectionHistory.clear();
    }
    if (IsMenu("MainMenu")) SelectionHistory.clear();
}

void THlavniMenu::ConfirmChoice() {
    WorkEntry entry(*engine_->Scenario().Cycle);
    // Scripts run below may empty the registry or end a fight; everything
    // used afterwards is held or looked up again.
    ObjPtr chosen = SelectedObject();
    MenuModel& list = engine_->Model().Menu();
    const int row = list.Selected();
    TScenario& sc = engine_->Scenario();

    // A MenuAction script takes precedence over the per-menu handling. Every built-in row has one,
    // so the branches below act only on objects listed as rows that lack it.
    if (chosen && !chosen->GetProperty("MenuAction").empty()) {
        chosen->DoAction("MenuAction");
    } else if (chosen) {
        // These are separate ifs, each reading MenuName afresh. A branch that opens another menu
        // changes what the later checks see, so a new branch must not test a name that an earlier
        // branch switches to.
        if (IsMenu("PathsMenu")) chosen->DoAction("OnEnter");
        if (IsMenu("UseToMenu")) {
            // The chosen target is published as the event parameter before the subject's script
            // runs, so that script can read it.
            sc.EventParamId = chosen->Id;
            if (ObjPtr s = Subject.lock()) s->DoAction("UseTo");
        }
        if (IsMenu("UseSpellToMenu")) {
            sc.EventParamId = chosen->Id;
            if (ObjPtr s = Subject.lock()) s->DoAction("UseSpellTo");
        }
        if (IsMenu("AvailMenu")) {
            Subject = chosen;
            ShowMenu("AvailItemMenu", true);
        }
        if (IsMenu("InventoryMenu")) {
            Subject = chosen;
            ShowMenu("InventoryItemMenu", true);
        }
        if (IsMenu("GiveToMenu")) {
            auto receiver = std::dynamic_pointer_cast<TPostava>(chosen);
            ObjPtr given = Subject.lock();
            // Only a character-kind receiver accepts the item. It is added to the receiver before
            // leaving the giver, and in a fight the gift ends the turn.
            if (receiver && receiver->GetKind() == kKindPostava && given) {
                receiver->AddToInventory(*given);
                if (auto giver = sc.ActiveCharacter()) giver->RemoveFromInventory(given->Id);
                if (sc.Fight->Running()) sc.Fight->NextTurn();
            }
            ShowMenu("InventoryMenu", true);
        }
        if (IsMenu("StuffMenu")) {
            Subject = chosen;
            ShowMenu("StuffItemMenu", true);
        }
        if (IsMenu("SpellsMenu")) {
            Subject = chosen;
            ShowMenu("SpellItemMenu", true);
        }
        if (IsMenu("ChooseCharacterMenu")) {
            sc.Party->SetActiveCharacter(chosen->Id);
            ShowMainMenu();
        }
        if (IsMenu("ChooseTargetMenu")) {
            auto target = std::dynamic_pointer_cast<TBytost>(chosen);
            // A failed attack prints a notice and stays in the target menu without using up the
            // turn.
            if (target && sc.Fight->CharacterAttacks(target)) {
                ShowMainMenu();
                sc.Fight->NextTurn();
            } else {
                engine_->Window().OutputLine(Cp("--cíl nenalezen--"), false);
            }
        }
        if (IsMenu("EnemiesMenu")) {
            Subject = chosen;
            ShowMenu("EnemyMenu", true);
        }
    }
    // When handling left a different selection, usually because a new list was shown, the chosen
    // row is pushed so GoBack can restore it.
    if (list.Selected() != row) PushSelection(row);
    engine_->Window().FocusNewOutput();
}

// Maps each menu to its parent. An unrecognised name returns without touching the selection
// history.
void THlavniMenu::GoBack() {
    auto is = [this](std::initializer_list<const char*> names) {
        for (const char* n : names)
            if (IsMenu(n)) return true;
        return false;
    };
    if (is({"CharacterMenu", "PathsMenu", "AvailMenu", "ChooseCharacterMenu", "InventoryMenu", "StuffMenu"})) {
        ShowMainMenu();
    } else if (is({"FightStyleMenu", "BonusMenu"})) {
        ShowMenu("CharacterMenu", true);
    } else if (is({"InventoryItemMenu"})) {
        ShowMenu("InventoryMenu", true);
    } else if (is({"StuffItemMenu"})) {
        ShowMenu("StuffMenu", true);
    } else if (is({"SpellItemMenu", "UseSpellToMenu"})) {
        ShowMenu("SpellsMenu", true);
    } else if (is({"AvailItemMenu"})) {
        ShowMenu("AvailMenu", true);
    } else if (is({"EnemyMenu"})) {
        ShowMenu("EnemiesMenu", true);
    } else if (is({"UseToMenu", "Wait", "SpellsMenu", "EnemiesMenu", "ChooseTargetMenu"})) {
        ShowMainMenu();
    } else if (is({"GiveToMenu"})) {
        ShowMenu("InventoryItemMenu", true);
    } else if (is({"SaveMenu", "LoadMenu"})) {
        ShowSystemMenu();
    } else if (is({"user"})) {
        // A scenario menu climbs through its UpperMenu property: empty returns to the main menu,
        // and a TMenuPol whose SubType is exactly "Menu" reopens as a scenario menu. Anything else
        // is treated as a built-in menu name.
        auto menu = CurrentScenarioMenu.lock();
        std::string upper = menu ? menu->GetProperty("UpperMenu") : std::string();
        if (upper.empty()) {
            ShowMainMenu();
        } else {
            auto target = std::dynamic_pointer_cast<TMenuPol>(engine_->Scenario().Objects->Najdi(upper));
            if (target && target->GetProperty("SubType") == "Menu")
                ShowScenarioMenu(upper);
            else
                ShowMenu(upper, true);
        }
    } else {
        return;
    }
    // Runs after the parent menu is shown, so the restored row is selected in the new list.
    PopSelection();
}

}  // namespace ostrimar
