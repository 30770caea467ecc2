#include "script/commands.h"

#include "engine.h"
#include "scenario/cp1250.h"
#include "script/vyhodnoceni.h"
#include "ui/hlavnimenu.h"

namespace ostrimar {
namespace {

TVyhodnoceni& Interp(CommandCall& c) {
    return c.engine.Interpreter();
}

// Run and game end.

bool CmdWait(CommandCall& c) {
    // The held-back lines wait for the wait menu's "Pokračuj".
    c.engine.Menu().ShowMenu("wait", true);
    return true;
}

bool CmdLose(CommandCall& c) {
    Interp(c).EndState = kEndLost;
    return true;
}

bool CmdWin(CommandCall& c) {
    Interp(c).EndState = kEndWon;
    return true;
}

bool CmdSystemActionEndGame(CommandCall& c) {
    Interp(c).EndState = kEndProgram;
    return true;
}

bool CmdNoAction(CommandCall& c) {
    Interp(c).NoAction = true;
    return true;
}

// System, saved games and menus.

bool CmdSystemActionKeyPressed(CommandCall& c) {
    c.engine.Menu().ShowMainMenu();
    Interp(c).Resume();
    return true;
}

// Creatures and fights.

bool CmdGoFight(CommandCall& c) {
    Interp(c).FightPending = true;
    return true;
}

}  // namespace

const std::vector<CommandSpec>& BuiltinCommands() {
    static const std::vector<CommandSpec> commands = {
        // World and state: ADD, REM, REMALL, ADDCS, REMCS, EXCH, TRANS,
        // ADDCHAR, REMCHAR, ADDPOINT, REMPOINT, ADDPOL, REMPOL, SET, READ,
        // RUNACTION, RUNDELAYEDACTION, GO, CLEAR, RESETFIRST, CHANGEMONEY,
        // CYKLUS, DOACTION.

        // Run and game end.
        {"WAIT", CmdWait},
        {"LOSE", CmdLose},
        {"WIN", CmdWin},
        {"SYSTEMACTIONENDGAME", CmdSystemActionEndGame},
        {"NOACTION", CmdNoAction},
        // System, saved games and menus: SYSTEMACTIONOPTIONS,
        // SYSTEMACTIONNEWGAME, SYSTEMACTIONLOADGAME, SYSTEMACTIONSAVEGAME,
        // SYSTEMACTIONSLOT, LOADGAME, SAVEGAME, SYSTEMACTIONCONTINUEGAME,
        // STANDARDACTIONBACK, then SYSTEMACTIONKEYPRESSED; after it
        // MAINACTIONSYSTEMMENU, MENUSET, MENUITEMSET, SETSTATE.
        {"SYSTEMACTIONKEYPRESSED", CmdSystemActionKeyPressed},
        // Output: WRITENAME, WRITEATTRIB, WRITENEXTLEVEL, WRITEINFLUENCELIST,
        // WRITECLASS, WRITEMONEY, WRITEAMMO, WRITEPRICE, WRITEWEAPONSTRING,
        // WRITEFIGHTSTYLE.

        // Creatures and fights; after GOFIGHT: KRYT, NEXTFIGHTROUND,
        // SETFIGHTSTYLE, ADDVLIV, REMVLIV, ADDSPELL, REMSPELL, SETATTRIB,
        // CHANGEATTRIB, CHANGEATTRIBFIGHT, HARM, SETATTRIBALL,
        // CHANGEATTRIBALL, CHANGEATTRIBFIGHTALL, HARMALL, CHANGEAMMO, REMBONUS.
        {"GOFIGHT", CmdGoFight},
    };
    return commands;
}

CommandTable::CommandTable() {
    for (const CommandSpec& spec : BuiltinCommands()) Add(spec.name, spec.handler);
}

const CommandHandler* CommandTable::Find(std::string_view upperKeyword) const {
    auto it = index_.find(std::string(upperKeyword));
    return it == index_.end() ? nullptr : &entries_[it->second].handler;
}

void CommandTable::Add(std::string_view name, CommandHandler handler) {
    std::string upper = ToUpper(name);
    if (auto it = index_.find(upper); it != index_.end()) {
        entries_[it->second].handler = std::move(handler);
        return;
    }
    index_.emplace(upper, entries_.size());
    entries_.push_back({std::move(upper), std::move(handler)});
}

std::array<std::string, 4> SplitArguments(std::string_view text) {
    std::array<std::string, 4> args;
    for (std::size_t k = 0; k < 3; ++k) {
        std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            args[k] = std::string(text);
            return args;
        }
        args[k] = std::string(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    args[3] = std::string(text);
    return args;
}

}  // namespace ostrimar
