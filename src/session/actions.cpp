// The standard actions on game objects: look at it, enter it, take or buy
// it, drop or sell it, put it on or take it off, use it, cast it, give it
// away. Each first runs the object's own script, which may refuse the
// built-in part with NOACTION; any other action name is just a script.
#include <cstdint>
#include <limits>

#include "session/actions.h"

#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/kouzla.h"
#include "rules/postava.h"
#include "scenario/engine_context.h"
#include "scenario/objekt.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"

namespace ostrimar {
namespace {

// Everything an action needs. `self` holds the object: its own script may
// start a new game, which empties the registry that owned it.
struct Action {
    EngineContext& engine;
    TObjekt& object;
    ObjPtr self;

    TScenario& Sc() { return engine.Scenario(); }
    THlavniMenu& Menu() { return engine.Menu(); }
    bool Refused() { return engine.ActionRefused(); }
    void Refuse(const char* utf8Message) {
        engine.Window().OutputLine(Cp(utf8Message), true);
        engine.SetActionRefused(true);
    }
    // Actions that use up a character's fight turn end with this.
    void AdvanceFight() {
        if (Sc().Fight->Running()) Sc().Fight->NextTurn();
    }
    // The current location when it is a location; its Items change.
    std::shared_ptr<TOkno> Here() {
        ObjPtr here = Sc().CurrentLocation();
        return here->GetKind() == kKindOkno ? std::dynamic_pointer_cast<TOkno>(here) : nullptr;
    }
    void ShowItemMenu(const char* menu) {
        Menu().Subject = self;
        Menu().ShowMenu(menu, true);
    }

    void Look(const std::string& name);
    void Enter();
    void TakeOrBuy(bool buying);
    void DropOrSell(bool selling);
    void Put();
    void Unput();
    void Use();
    void UseTo();
    void UseSpell();
    void CastSpell();
};

std::int32_t Negated(std::int32_t amount) {
    return amount == std::numeric_limits<std::int32_t>::min()
               ? std::numeric_limits<std::int32_t>::max()
               : -amount;
}

void Action::Look(const std::string& name) {
    // The property spelled as the caller spelled the action: the built-in
    // items pass "Look".
    object.RunAction(name, true);
    MainWindow& window = engine.Window();
    if (object.IsOfKind(Kinds({kKindZbran})))
        window.OutputLine(Cp("Útok: ") + object.GetProperty("WeaponAttack"), false);
    if (object.IsOfKind(Kinds({kKindKouzlo}))) {
        window.OutputLine(Cp("Potřebná mana: ") + object.GetProperty("Cost"), false);
        if (auto character = Sc().ActiveCharacter()) {
            int chance = SpellFailureChance(*character, &object);
            window.OutputLine(Cp("Pravděpodobnost selhání: ") + std::to_string(chance) + " %",
                              false);
        }
    }
}

void Action::Enter() {
    if (object.GetKind() != kKindOkno) return;
    // The main menu comes first: a refused walk leaves the party in it.
    Menu().ShowMainMenu();
    Sc().EventParamId = object.Id;
    Sc().CurrentLocation()->RunAction("OnExit", true);
    if (Refused()) return;
    Sc().PredchOkno = Sc().AktOkno;
    Sc().AktOkno = object.Id;
    object.RunAction("OnEnter", false);
}

void Action::TakeOrBuy(bool buying) {
    object.RunAction("Take", true);
    if (!object.IsOfKind(Kinds({kKindPredmet}))) return;
    // With nobody to carry it nothing is taken, and so nothing is paid.
    auto character = Sc().ActiveCharacter();
    if (!character) return;
    if (buying) {
        // Paid even when the Take script refused the item: a scenario sells
        // services that way.
        int price = object.GetPrice(true);
        if (price > Sc().Party->Money)
            Refuse("Nemáte dost peněz k provedení nákupu");
        else
            Sc().Party->ChangeMoney(Negated(price));
    }
    if (Refused()) return;
    character->AddToInventory(object);
    if (auto here = Here()) here->RemoveItem(object.Id);
    Menu().ShowMenu("AvailMenu", true);
    AdvanceFight();
}

void Action::DropOrSell(bool selling) {
    object.RunAction("Drop", true);
    if (selling && !object.MatchesType(Sc().CurrentLocation()->GetProperty("ShoppingType")))
        Refuse("Obchodník nemá o tento předmět zájem");
    // AfterDrop runs before the item moves and can still refuse it.
    if (!Refused()) object.RunAction("AfterDrop", false);
    if (Refused()) return;
    auto character = Sc().ActiveCharacter();
    // Somewhere that is no location has no floor and no merchant: the item
    // stays carried rather than vanish, and nothing is paid.
    auto here = Here();
    if (!character || !here) return;
    character->RemoveFromInventory(object.Id);
    here->Items.push_back(object.Id);
    if (selling) Sc().Party->ChangeMoney(object.GetPrice(false));
    Menu().ShowMenu("InventoryMenu", true);
}

void Action::Put() {
    object.RunAction("Put", true);
    if (!object.IsOfKind(Kinds({kKindZbran, kKindVybaveni})) || Refused()) return;
    auto character = Sc().ActiveCharacter();
    if (!character || !character->Equip(object, true)) return;
    character->RemoveFromInventory(object.Id);
    if (Sc().Fight->Running()) {
        Menu().ShowMainMenu();
        Sc().Fight->NextTurn();
    } else {
        Menu().ShowMenu("InventoryMenu", true);
    }
}

void Action::Unput() {
    object.RunAction("Unput", true);
    if (Refused()) return;
    auto character = Sc().ActiveCharacter();
    if (character && character->Unequip(object)) character->AddToInventory(object);
    Menu().ShowMenu("StuffMenu", true);
}

void Action::Use() {
    // Any "1" in UseTo, so «10» as well: the player picks a target first.
    if (object.GetProperty("UseTo").find('1') != std::string::npos) {
        ShowItemMenu("UseToMenu");
        return;
    }
    UseTo();
}

void Action::UseTo() {
    auto character = Sc().ActiveCharacter();
    if (character && character->CanUseItem(object, true)) object.RunAction("Use", true);
}

void Action::UseSpell() {
    std::string applicable = ToLower(object.GetProperty("Applicable"));
    if (!applicable.empty() &&
        std::string_view("enemy,ally,anybody").find(applicable) != std::string_view::npos) {
        ShowItemMenu("UseSpellToMenu");
        return;
    }
    // No target to choose: the spell goes off at once, at nobody in particular.
    Sc().EventParamId.clear();
    CastSpell();
}

void Action::CastSpell() {
    auto character = Sc().ActiveCharacter();
    if (!character || !CharacterCastSpell(engine, *character, self, true)) return;
    Menu().ShowMainMenu();
    AdvanceFight();
}

}  // namespace

void DoStandardAction(EngineContext& engine, TObjekt& object, const std::string& name) {
    Action act{engine, object, object.weak_from_this().lock()};
    auto is = [&name](std::string_view standard) { return EqualsIgnoreCase(name, standard); };
    if (is("Look")) {
        act.Look(name);
    } else if (is("OnEnter")) {
        act.Enter();
    } else if (is("Take") || is("Buy")) {
        act.TakeOrBuy(is("Buy"));
    } else if (is("Drop") || is("Sell")) {
        act.DropOrSell(is("Sell"));
    } else if (is("Put")) {
        act.Put();
    } else if (is("Unput")) {
        act.Unput();
    } else if (is("Use")) {
        act.Use();
    } else if (is("UseTo")) {
        act.UseTo();
    } else if (is("UseSpell")) {
        act.UseSpell();
    } else if (is("UseSpellTo")) {
        act.CastSpell();
    } else if (is("Give")) {
        // The menu controller moves the item once a character is chosen.
        act.ShowItemMenu("GiveToMenu");
    } else {
        // Talk, MenuAction, the global actions and every scenario action.
        object.RunAction(name, !engine.Scenario().Fight->Running());
    }
}

}  // namespace ostrimar
