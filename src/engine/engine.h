// One engine: the interpreter, the scenario, the menu controller, the window
// model and the option store that live for a whole run, and the host they
// talk to. It sits on top of every layer of the core and answers the calls
// the lower layers make upward, so several engines can live side by side in
// one test process and no layer needs a global.
#pragma once

#include <memory>
#include <string_view>

#include "scenario/engine_context.h"

namespace ostrimar {

class Engine final : public EngineContext {
  public:
    // Start-up: creates the singletons in order, shows the system menu, then
    // the option store. No scenario file is read.
    explicit Engine(IHost& host);
    // Frees the scenario, then the menu controller, then the interpreter.
    ~Engine() override;
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One tick of the 20 ms cycle timer; front-ends call it while the host's
    // timer is enabled.
    void TimerTick();

    void RunScript(TObjekt& object, const std::string& action, bool clearText) override;
    void DoStandardAction(TObjekt& object, const std::string& name) override;
    bool ActionRefused() override;
    void SetActionRefused(bool refused) override;
    ObjPtr ReferenceObject(std::string_view constant) override;
    ObjPtr CombatantFor(const ObjPtr& creature) override;
    void SetCaster(const std::shared_ptr<TBytost>& caster) override;
    void AddBuiltinMenuItems(TSeznamObjektu& registry) override;
    ObjPtr NewRulesObject(std::string_view lowerType) override;
    void ClearPartyAndFight() override;
    void SetPartyMoney(int coins) override;
    void StartParty(const std::string& startCharacterId) override;
    std::shared_ptr<TPostava> ActiveCharacter() override;
    bool CharacterHolds(TObjekt& character, std::string_view itemId) override;
    bool PartyOwnsItem(std::string_view itemId) override;
    void Output(const std::string& line, bool clearFirst) override;
    void ShowMainMenu() override;
    void ShowMenu(std::string_view name) override;
    bool MenuIs(std::string_view name) override;
    bool OptionOn(std::string_view name) override;
    void BeginFightTurnOutput() override;
    bool SaveGame(const std::string& fileName) override;

  private:
    std::unique_ptr<WindowModel> modelOwner_;
    std::unique_ptr<MainWindow> windowOwner_;
    std::unique_ptr<TVyhodnoceni> interpreterOwner_;
    std::unique_ptr<TScenario> scenarioOwner_;
    std::unique_ptr<THlavniMenu> menuOwner_;
    std::unique_ptr<OptionStore> optionsOwner_;
    bool ticking_ = false;
};

}  // namespace ostrimar
