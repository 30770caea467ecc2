// Commands that end or suspend a run or the game, drive the menus and the
// save slots, and append values to the statement's text.
#include "rules/druzina.h"
#include "rules/money.h"
#include "rules/postava.h"
#include "rules/vliv.h"
#include "scenario/cp1250.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "script/command_refs.h"
#include "script/commands.h"
#include "script/numbers.h"
#include "script/vyhodnoceni.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/savegame.h"

namespace ostrimar {
namespace {

TVyhodnoceni& Interp(CommandCall& c) {
    return c.engine.Interpreter();
}
THlavniMenu& Menu(CommandCall& c) {
    return c.engine.Menu();
}

int SlotArg(CommandCall& c) {
    // SYSTEMACTIONSLOT, LOADGAME and SAVEGAME all read the slot number from a1.
    return NumberArg(c.args[0], 0);
}

// AppendRunCommands copies these entries into the dispatch table; the array supplies only their
// starting values.
const CommandEntry kRunCommands[] = {
    // Run and game end.
    {"WAIT", "",
     [](CommandCall& c) {
         // The held-back lines wait for the wait menu's "Pokračuj".
         Menu(c).ShowMenu("wait", true);
         return true;
     }},
    {"LOSE", "",
     [](CommandCall& c) {
         // LOSE, WIN and SYSTEMACTIONENDGAME only record an end state on the interpreter; nothing
         // here stops the run.
         Interp(c).EndState = kEndLost;
         return true;
     }},
    {"WIN", "",
     [](CommandCall& c) {
         Interp(c).EndState = kEndWon;
         return true;
     }},
    {"SYSTEMACTIONENDGAME", "",
     [](CommandCall& c) {
         Interp(c).EndState = kEndProgram;
         return true;
     }},
    {"NOACTION", "",
     [](CommandCall& c) {
         // Nothing here sets NoAction back to false.
         Interp(c).NoAction = true;
         return true;
     }},

    // System, saved games and menus.
    {"SYSTEMACTIONOPTIONS", "",
     [](CommandCall& c) {
         c.engine.Window().ShowOptions();
         return true;
     }},
    {"SYSTEMACTIONNEWGAME", "",
     [](CommandCall& c) {
         c.engine.Scenario().NewGame();
         return true;
     }},
    {"SYSTEMACTIONLOADGAME", "",
     [](CommandCall& c) {
         Menu(c).ShowMenu("loadmenu", true);
         return true;
     }},
    {"SYSTEMACTIONSAVEGAME", "",
     [](CommandCall& c) {
         Menu(c).ShowMenu("savemenu", true);
         return true;
     }},
    {"SYSTEMACTIONSLOT", "",
     [](CommandCall& c) {
         // SaveMode is left as it was, so UseSlot sees the mode set before. LOADGAME and SAVEGAME
         // set the mode themselves first.
         UseSlot(c.engine, SlotArg(c));
         return true;
     }},
    {"LOADGAME", "",
     [](CommandCall& c) {
         Menu(c).SaveMode = false;
         UseSlot(c.engine, SlotArg(c));
         return true;
     }},
    {"SAVEGAME", "",
     [](CommandCall& c) {
         Menu(c).SaveMode = true;
         UseSlot(c.engine, SlotArg(c));
         return true;
     }},
    {"SYSTEMACTIONCONTINUEGAME", "",
     [](CommandCall& c) {
         Menu(c).ShowMainMenu();
         return true;
     }},
    {"STANDARDACTIONBACK", "",
     [](CommandCall& c) {
         Menu(c).GoBack();
         return true;
     }},
    {"SYSTEMACTIONKEYPRESSED", "",
     [](CommandCall& c) {
         Menu(c).ShowMainMenu();
         // The main menu is restored before the interpreter resumes.
         Interp(c).Resume();
         return true;
     }},
    {"MAINACTIONSYSTEMMENU", "",
     [](CommandCall& c) {
         Menu(c).ShowSystemMenu();
         return true;
     }},
    {"MENUSET", "N",
     [](CommandCall& c) {
         // "main" in any case selects the main menu; any other name is passed on as written.
         if (ToLower(c.args[0]) == "main")
             Menu(c).ShowMainMenu();
         else
             Menu(c).ShowMenu(c.args[0], true);
         return true;
     }},
    {"MENUITEMSET", "M",
     [](CommandCall& c) {
         Menu(c).ShowScenarioMenu(c.args[0]);
         return true;
     }},
    {"SETSTATE", "N",
     [](CommandCall& c) {
         Menu(c).SetMenuName(c.args[0]);
         return true;
     }},

    // Output: values appended to the statement's own text.
    {"WRITENAME", "R",
     [](CommandCall& c) {
         // A null reference writes nothing; a found object's name is padded with a blank on both
         // sides.
         if (ObjPtr o = Ref(c, 0)) c.text += " " + o->GetName() + " ";
         return true;
     }},
    {"WRITEATTRIB", "Ra",
     [](CommandCall& c) {
         // Only creature instances have attributes to write, so a creature of the scenario outside
         // a fight writes nothing.
         if (TBytost* b = Creature(Ref(c, 0)))
             c.text += " " + std::to_string(b->GetAttribute(c.args[1]));
         return true;
     }},
    {"WRITENEXTLEVEL", "R",
     [](CommandCall& c) {
         if (TPostava* p = Character(Ref(c, 0)))
             c.text += " " + std::to_string(p->NextLevelExperience());
         return true;
     }},
    {"WRITEINFLUENCELIST", "R",
     [](CommandCall& c) {
         TPostava* p = Character(Ref(c, 0));
         if (!p) return true;
         std::string list;
         for (const InfluenceEntry& e : p->Influences) {
             if (!list.empty()) list += ",";
             // Names are joined by commas without blanks. An entry with no instance falls back to
             // its id.
             list += e.instance ? e.instance->GetName() : e.id;
         }
         // An empty list writes the fixed text from Cp instead, with no leading blank.
         c.text += list.empty() ? Cp("žádný vliv") : list;
         return true;
     }},
    {"WRITECLASS", "R",
     [](CommandCall& c) {
         ObjPtr o = Ref(c, 0);
         // The class is written only for a creature instance, with no leading blank.
         if (Creature(o)) c.text += o->GetProperty("Class");
         return true;
     }},
    {"WRITEMONEY", "",
     [](CommandCall& c) {
         // WRITEMONEY takes no argument and always writes the party's money.
         c.text += MoneyText(c.engine.Scenario().Party->Money);
         return true;
     }},
    {"WRITEAMMO", "R",
     [](CommandCall& c) {
         if (TPostava* p = Character(Ref(c, 0)))
             c.text += " " + std::to_string(c.args[1] == "sipy" ? p->Arrows : p->Stones);
         return true;
     }},
    {"WRITEPRICE", "R",
     [](CommandCall& c) {
         // Any a2 other than exactly "0", an empty one included, passes true to GetPrice.
         if (ObjPtr o = Ref(c, 0)) c.text += MoneyText(o->GetPrice(c.args[1] != "0"));
         return true;
     }},
    {"WRITEWEAPONSTRING", "R",
     [](CommandCall& c) {
         if (TBytost* b = Creature(Ref(c, 0))) c.text += " " + b->GetAttackSpec();
         return true;
     }},
    {"WRITEFIGHTSTYLE", "R",
     [](CommandCall& c) {
         if (TPostava* p = Character(Ref(c, 0))) c.text += " " + p->FightStyleName();
         return true;
     }},
};

}  // namespace

void AppendRunCommands(std::vector<CommandEntry>& table) {
    // These commands go after whatever the table already holds. BuiltinCommands appends them after
    // the world commands and before the fight commands.
    table.insert(table.end(), std::begin(kRunCommands), std::end(kRunCommands));
}

}  // namespace ostrimar
