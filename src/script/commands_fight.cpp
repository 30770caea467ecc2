// Commands that start fights and act on creatures, one at a time or a whole
// group: cover, turns, fight styles, influences, spells, attributes, harm,
// ammunition and bonus points.
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "rules/boj.h"
#include "rules/kouzla.h"
#include "rules/postava.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/command_refs.h"
#include "script/commands.h"
#include "script/numbers.h"
#include "script/vyhodnoceni.h"
#include "session/hlavnimenu.h"

namespace ostrimar {
namespace {

TBoj& Fight(CommandCall& c) {
    // Dereferenced unchecked: every handler here expects the scenario to hold a fight object even
    // when no fight runs.
    return *c.engine.Scenario().Fight;
}

// A creature command: `act` runs only for a creature instance.
template <class Act>
CommandHandler OnCreature(Act act) {
    return [act](CommandCall& c) {
        // The handler always reports the statement as recognised, even when a1 names no creature
        // and nothing happens.
        ObjPtr o = Ref(c, 0);
        if (TBytost* b = Creature(o)) act(c, *b);
        return true;
    };
}

template <class Act>
CommandHandler OnCharacter(Act act) {
    return [act](CommandCall& c) {
        ObjPtr o = Ref(c, 0);
        // Same as OnCreature, but a combatant that is not a TPostava is skipped.
        if (TPostava* p = Character(o)) act(c, *p);
        return true;
    };
}

// A group command: `action` on the group named by a1, with `argument`.
CommandHandler OnGroup(std::string_view action) {
    return [action](CommandCall& c) {
        // The action is a captured string_view; the callers here pass literals, whose storage
        // lasts for the whole program.
        Fight(c).ApplyToGroup(action, c.args[0], c.args[1]);
        return true;
    };
}

const std::string& CodeOrHealth(const std::string& code) {
    static const std::string kHealth = "HPT";
    // An empty attribute code falls back to health. The static string lets both branches return a
    // reference.
    return code.empty() ? kHealth : code;
}

bool IsRunningCharacter(CommandCall& c, TBytost& b) {
    // True only for a player character during a running fight; KRYT and SETFIGHTSTYLE advance the
    // turn only in that case.
    return Fight(c).Running() && dynamic_cast<TPostava*>(&b);
}

std::vector<CommandEntry> FightCommands() {
    return {
        {"GOFIGHT", "",
         [](CommandCall& c) {
             // GOFIGHT only marks a fight as pending on the interpreter; nothing here starts it.
             c.engine.Interpreter().FightPending = true;
             return true;
         }},
        {"KRYT", "R", OnCreature([](CommandCall& c, TBytost& b) {
             b.TakeCover();
             if (IsRunningCharacter(c, b)) Fight(c).NextTurn();
         })},
        {"NEXTFIGHTROUND", "",
         [](CommandCall& c) {
             if (Fight(c).Running()) {
                 // Outside a running fight this command does nothing. Inside a fight, the main
                 // menu is shown before the turn advances.
                 c.engine.Menu().ShowMainMenu();
                 Fight(c).NextTurn();
             }
             return true;
         }},
        {"SETFIGHTSTYLE", "R", OnCreature([](CommandCall& c, TBytost& b) {
             // The cast cuts the style number to 8 bits, so 300 becomes 44.
             b.SetFightStyle(static_cast<std::uint8_t>(NumberArg(c.args[1], 0)), true);
             if (IsRunningCharacter(c, b)) Fight(c).NextTurn();
             // Unlike KRYT, this command shows the main menu whether or not a fight runs.
             c.engine.Menu().ShowMainMenu();
         })},
        {"ADDVLIV", "RI",
         OnCreature([](CommandCall& c, TBytost& b) { b.AddInfluence(c.args[1]); })},
        {"REMVLIV", "RI", OnCreature([](CommandCall& c, TBytost& b) {
             // Any a3 other than exactly "0" passes true, an empty a3 included.
             b.RemoveInfluence(c.args[1], c.args[2] != "0");
         })},
        {"ADDSPELL", "RI",
         OnCreature([](CommandCall& c, TBytost& b) { LearnSpell(b, c.args[1]); })},
        {"REMSPELL", "RI",
         OnCreature([](CommandCall& c, TBytost& b) { ForgetSpell(b, c.args[1]); })},
        {"SETATTRIB", "Rc",
         OnCreature([](CommandCall& c, TBytost& b) { b.SetAttributes(c.args[1], true); })},
        {"CHANGEATTRIB", "Rc",
         OnCreature([](CommandCall& c, TBytost& b) { b.AddFightModifier(c.args[1]); })},
        {"CHANGEATTRIBFIGHT", "Rc",
         OnCreature([](CommandCall& c, TBytost& b) { b.AddFightModifier(c.args[1]); })},
        {"HARM", "R-a", OnCreature([](CommandCall& c, TBytost& b) {
             b.Harm(c.args[1], CodeOrHealth(c.args[2]));
         })},
        {"SETATTRIBALL", "-c", OnGroup("setattrib")},
        {"CHANGEATTRIBALL", "-c", OnGroup("changeattrib")},
        {"CHANGEATTRIBFIGHTALL", "-c", OnGroup("changeattribfight")},
        {"HARMALL", "--a",
         [](CommandCall& c) {
             // The group form packs a2 and the attribute code into one argument joined by '#'. An
             // empty a3 with a2 "5" sends "5#HPT".
             Fight(c).ApplyToGroup("harm", c.args[0], c.args[1] + "#" + CodeOrHealth(c.args[2]));
             return true;
         }},
        {"CHANGEAMMO", "R", OnCharacter([](CommandCall& c, TPostava& p) {
             // Only "sipy", in any case, selects arrows; anything else, an empty a3 included,
             // changes stones.
             std::int32_t& count = ToLower(c.args[2]) == "sipy" ? p.Arrows : p.Stones;
             // Summing in 64 bits and then clamping keeps the count between 0 and INT32_MAX. With
             // 10 stones and a change of -25, the count becomes 0.
             std::int64_t changed = std::int64_t{count} + NumberArg(c.args[1], 0);
             count = static_cast<std::int32_t>(
                 std::clamp<std::int64_t>(changed, 0, std::numeric_limits<std::int32_t>::max()));
         })},
        {"REMBONUS", "R", OnCharacter([](CommandCall&, TPostava& p) {
             // Bonus points never go below zero; at zero, REMBONUS does nothing.
             if (p.BonusPoints > 0) --p.BonusPoints;
         })},
    };
}

}  // namespace

void AppendFightCommands(std::vector<CommandEntry>& table) {
    // The entries are moved out of the temporary vector, so no handler is copied.
    for (CommandEntry& command : FightCommands()) table.push_back(std::move(command));
}

}  // namespace ostrimar
