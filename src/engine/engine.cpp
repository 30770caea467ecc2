/*
 * Builds the window model, main window, interpreter, scenario, menu controller and option store in
 * a fixed order, owning each through a unique_ptr with a plain pointer beside it for the
 * accessors. The rest of the file answers the upward calls of the lower layers by forwarding each
 * one to the subsystem that holds the state: the interpreter's refusal flag and caster, the
 * scenario's party and fight, the menu controller, the window's output and the options. These
 * forwards dereference the stored pointers without checks, so they hold only between construction
 * and destruction, and the option calls only after the constructor's last step.
 */
#include "engine/engine.h"

#include <utility>

#include "platform/host.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/cykl.h"
#include "script/vyhodnoceni.h"
#include "session/actions.h"
#include "session/builtin_items.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/options.h"
#include "session/savegame.h"
#include "session/window_model.h"

namespace ostrimar {

Engine::Engine(IHost& host) {
    host_ = &host;
    modelOwner_ = std::make_unique<WindowModel>();
    model_ = modelOwner_.get();
    // The callback captures this engine, so it must be cleared before the engine is gone; the
    // destructor does that last.
    model_->onChange = [this] { host_->ModelChanged(); };
    windowOwner_ = std::make_unique<MainWindow>(*this, *model_);
    window_ = windowOwner_.get();
    interpreterOwner_ = std::make_unique<TVyhodnoceni>(this);
    interpreter_ = interpreterOwner_.get();
    scenarioOwner_ = std::make_unique<TScenario>(this);
    scenario_ = scenarioOwner_.get();
    // Party and fight are made before ClearAll, and ClearPartyAndFight below dereferences both
    // without a check.
    scenario_->Party = std::make_shared<TDruzina>(this);
    scenario_->Fight = std::make_shared<TBoj>(this);
    scenario_->ClearAll();
    // The scenario file name is only chosen here: "ostrimar.vmr" when the host has it, otherwise
    // "hra.vmr".
    scenario_->ScenarioFileName = host.FileExists("ostrimar.vmr") ? "ostrimar.vmr" : "hra.vmr";
    menuOwner_ = std::make_unique<THlavniMenu>(this);
    menu_ = menuOwner_.get();
    menu_->ShowSystemMenu();
    // The dialogs come after the window, so nothing above may read an option.
    // The options dialog reads the options file as it is created.
    optionsOwner_ = std::make_unique<OptionStore>();
    options_ = optionsOwner_.get();
    options_->Load(host);
}

// The members still alive after this body (options, window, model) are destroyed after it in
// reverse declaration order.
Engine::~Engine() {
    scenarioOwner_.reset();
    scenario_ = nullptr;
    menuOwner_.reset();
    menu_ = nullptr;
    interpreterOwner_.reset();
    interpreter_ = nullptr;
    // From here on, a change to the model reaches no host through this engine.
    model_->onChange = nullptr;
}

void Engine::TimerTick() {
    // A tick that arrives while a tick runs (a modal dialog opened by the
    // cycle script) is skipped rather than nested without bound.
    if (ticking_) return;
    ticking_ = true;
    // Held for the whole tick, so it is released only after the cycle script's work ends.
    WorkEntry entry(*Scenario().Cycle);
    ostrimar::TimerTick(*this);
    ticking_ = false;
}

void Engine::RunScript(TObjekt& object, const std::string& action, bool clearText) {
    // Only the warnings read it; a nested run names itself and the outer
    // run's place comes back after it.
    ScriptPlace outer = std::exchange(place_, ScriptPlace{object.Id, action});
    Interpreter().RunAction(object, action, clearText);
    place_ = std::move(outer);
}

void Engine::DoStandardAction(TObjekt& object, const std::string& name) {
    ostrimar::DoStandardAction(*this, object, name);
}

bool Engine::ActionRefused() {
    return Interpreter().NoAction;
}

void Engine::SetActionRefused(bool refused) {
    Interpreter().NoAction = refused;
}

// Maps "D" to the active character, "S1" to the menu's subject and "W" to the caster; any other
// constant gives null. An expired subject or caster also gives null, because lock() fails.
ObjPtr Engine::ReferenceObject(std::string_view constant) {
    if (constant == "D") return Scenario().Party->GetActiveCharacter();
    if (constant == "S1") return Menu().Subject.lock();
    if (constant == "W") return Interpreter().Caster.lock();
    return nullptr;
}

// Outside a fight the creature stands for itself; in a fight its combatant is looked up by Id
// together with the menu's current selection, so a null creature must not reach that branch.
ObjPtr Engine::CombatantFor(const ObjPtr& creature) {
    TBoj& fight = *Scenario().Fight;
    if (!fight.Running()) return creature;
    return fight.FindCombatant(creature->Id, Menu().PeekSelection());
}

void Engine::SetCaster(const std::shared_ptr<TBytost>& caster) {
    Interpreter().Caster = caster;
}

void Engine::AddBuiltinMenuItems(TSeznamObjektu& registry) {
    ostrimar::AddBuiltinMenuItems(registry, this);
}

// Only the lower-case type "postava" yields a rules object; every other type gives null.
ObjPtr Engine::NewRulesObject(std::string_view lowerType) {
    if (lowerType == "postava") return std::make_shared<TPostava>(this);
    return nullptr;
}

void Engine::ClearPartyAndFight() {
    Scenario().Party->Clear();
    Scenario().Fight->ClearCombatants();
}

void Engine::SetPartyMoney(int coins) {
    Scenario().Party->Money = coins;
}

// The active character is set before weapons are refreshed, so the refresh runs with that
// character in place.
void Engine::StartParty(const std::string& startCharacterId) {
    TDruzina& party = *Scenario().Party;
    party.SetActiveCharacter(startCharacterId);
    party.RefreshWeapons();
}

std::shared_ptr<TPostava> Engine::ActiveCharacter() {
    return Scenario().Party->GetActiveCharacter();
}

// False for any object that is not a TPostava, since it has no inventory to search.
bool Engine::CharacterHolds(TObjekt& character, std::string_view itemId) {
    auto* p = dynamic_cast<TPostava*>(&character);
    return p && ContainsId(p->Inventory, itemId);
}

bool Engine::PartyOwnsItem(std::string_view itemId) {
    return Scenario().Party->PartyOwnsItem(itemId);
}

void Engine::Output(const std::string& line, bool clearFirst) {
    Window().OutputLine(line, clearFirst);
}

void Engine::ShowMainMenu() {
    Menu().ShowMainMenu();
}

void Engine::ShowMenu(std::string_view name) {
    Menu().ShowMenu(name, true);
}

bool Engine::MenuIs(std::string_view name) {
    return Menu().IsMenu(name);
}

bool Engine::OptionOn(std::string_view name) {
    return Options().IsOn(name);
}

void Engine::BeginFightTurnOutput() {
    Window().BeginFightTurnOutput();
}

bool Engine::SaveGame(const std::string& fileName) {
    return ostrimar::SaveGame(*this, fileName);
}

}  // namespace ostrimar
