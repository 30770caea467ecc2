// The one engine object as the layers below the top see it. It hands out
// the long-lived parts of a game (each layer uses only those whose headers
// it may include: its own and those below), and it carries the few calls
// that must go up: game data runs scripts and standard actions, the rules
// write to the player and start the fight's turn output, and so on. The
// engine at the top implements them; nothing here names a higher layer.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

namespace ostrimar {

class IHost;
class TScenario;
class TObjekt;
class TSeznamObjektu;
class TBytost;
class TPostava;
class TVyhodnoceni;
class THlavniMenu;
class MainWindow;
class OptionStore;
class WindowModel;
using ObjPtr = std::shared_ptr<TObjekt>;

class EngineContext {
  public:
    virtual ~EngineContext() = default;

    IHost& Host() { return *host_; }
    TScenario& Scenario() { return *scenario_; }
    TVyhodnoceni& Interpreter() { return *interpreter_; }
    THlavniMenu& Menu() { return *menu_; }
    MainWindow& Window() { return *window_; }
    WindowModel& Model() { return *model_; }
    OptionStore& Options() { return *options_; }

    // The diagnostic log "report.txt"; a build-time switch, off.
    void LogReport(std::string_view text);

    // Playtest warnings for the scenario's author: an ID that names nothing,
    // a statement that is no command. Silent unless a front-end listens
    // before the scenario is loaded; the text is cp1250 and names the place
    // in the file (FILE:LINE:COLUMN) and the script that ran into it. A
    // warning is told once for each place.
    std::function<void(const std::string&)> onWarning;
    void Warn(std::string_view what);

    // Where the running script is: its object and action, and the line of
    // the script and the column in that line (both from 0) of the statement
    // at work; line -1 while no line is at work.
    struct ScriptPlace {
        std::string objectId;
        std::string action;
        int line = -1;
        int column = 0;
    };
    ScriptPlace& Place() { return place_; }

    // Game data: an object's property run as a script, and the standard
    // action of that name (which runs the script of the same name).
    virtual void RunScript(TObjekt& object, const std::string& action, bool clearText) = 0;
    virtual void DoStandardAction(TObjekt& object, const std::string& name) = 0;
    // A script's refusal (NOACTION) of the action that ran it.
    virtual bool ActionRefused() = 0;
    virtual void SetActionRefused(bool refused) = 0;

    // The reference constants the registry cannot resolve alone: D (the
    // active character), S1 (the menu's subject), W (the caster); null when
    // there is none.
    virtual ObjPtr ReferenceObject(std::string_view constant) = 0;
    // During a fight a creature found by ID stands for its combatant.
    virtual ObjPtr CombatantFor(const ObjPtr& creature) = 0;
    virtual void SetCaster(const std::shared_ptr<TBytost>& caster) = 0;

    // What a new registry and a new game need from the layers above.
    virtual void AddBuiltinMenuItems(TSeznamObjektu& registry) = 0;
    // A scenario object of a kind the rules own (a player character); null
    // for the kinds game data builds itself.
    virtual ObjPtr NewRulesObject(std::string_view lowerType) = 0;
    virtual void ClearPartyAndFight() = 0;
    virtual void SetPartyMoney(int coins) = 0;
    // The start character becomes active and the party's weapons are read.
    virtual void StartParty(const std::string& startCharacterId) = 0;
    virtual std::shared_ptr<TPostava> ActiveCharacter() = 0;
    // Whether a character's inventory (or any member's, for the party) holds an item.
    virtual bool CharacterHolds(TObjekt& character, std::string_view itemId) = 0;
    virtual bool PartyOwnsItem(std::string_view itemId) = 0;

    // What the rules show and ask.
    virtual void Output(const std::string& line, bool clearFirst) = 0;
    virtual void ShowMainMenu() = 0;
    virtual void ShowMenu(std::string_view name) = 0;
    virtual bool MenuIs(std::string_view name) = 0;
    virtual bool OptionOn(std::string_view name) = 0;
    // A party member's fight turn begins: the fight's text starts here.
    virtual void BeginFightTurnOutput() = 0;
    virtual bool SaveGame(const std::string& fileName) = 0;

  protected:
    ScriptPlace place_;
    // The places already warned about, with their warning.
    std::unordered_set<std::string> warned_;
    IHost* host_ = nullptr;
    TScenario* scenario_ = nullptr;
    TVyhodnoceni* interpreter_ = nullptr;
    THlavniMenu* menu_ = nullptr;
    MainWindow* window_ = nullptr;
    WindowModel* model_ = nullptr;
    OptionStore* options_ = nullptr;
};

}  // namespace ostrimar
