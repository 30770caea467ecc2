// Commands that change the world and the game state: what lies where, the
// paths, the party, the registers and points, scenario menus, the current
// location and the money, and the commands that start other actions.
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "platform/host.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/cp1250.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/commands.h"
#include "script/cykl.h"
#include "script/numbers.h"
#include "script/vyhodnoceni.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"

namespace ostrimar {
namespace {

using IdList = std::vector<std::string>;

TScenario& Sc(CommandCall& c) {
    return c.engine.Scenario();
}
const std::string& Arg(CommandCall& c, int i) {
    return c.args[static_cast<std::size_t>(i)];
}

// The objects of a location, or null for anything else (the placeholder included).
IdList* LocationItems(const ObjPtr& o) {
    auto* okno = o && o->GetKind() == kKindOkno ? dynamic_cast<TOkno*>(o.get()) : nullptr;
    return okno ? &okno->Items : nullptr;
}

TOkno* AsLocation(const ObjPtr& o) {
    return o && o->GetKind() == kKindOkno ? dynamic_cast<TOkno*>(o.get()) : nullptr;
}

// "A", "B" or a location ID, as ADDCS and REMCS name a location.
ObjPtr NamedLocation(CommandCall& c, const std::string& name) {
    if (name == "A") return Sc(c).CurrentLocation();
    if (name == "B") return Sc(c).PreviousLocation();
    return Sc(c).Objects->Najdi(name);
}

enum class ListUse { Add, Remove, Transfer };

// The lists a container argument names: none, one, or for REM(AC,...) two.
// The pointers are good only until the next script runs.
std::vector<IdList*> ContainerLists(CommandCall& c, const std::string& container, ListUse use) {
    TScenario& sc = Sc(c);
    std::vector<IdList*> lists;
    auto add = [&lists](IdList* list) {
        if (list) lists.push_back(list);
    };
    auto inventory = [&sc]() -> IdList* {
        auto character = sc.ActiveCharacter();
        return character ? &character->Inventory : nullptr;
    };
    if (container == "A") {
        add(LocationItems(sc.CurrentLocation()));
    } else if (container == "B") {
        add(LocationItems(sc.PreviousLocation()));
    } else if (container == "C") {
        add(inventory());
    } else if (container == "L") {
        add(c.engine.Menu().SourceList());
    } else if (container == "AC" && use == ListUse::Remove) {
        add(LocationItems(sc.CurrentLocation()));
        add(inventory());
    } else if (container == "D" && use == ListUse::Add) {
        add(inventory());
    } else if (container == "D" && use == ListUse::Remove) {
        // The whole party; the caller asks the party.
    } else {
        ObjPtr o = sc.Objects->Najdi(container);
        add(LocationItems(o));
        if (use != ListUse::Transfer && o->GetKind() == kKindPostava)
            if (auto* p = dynamic_cast<TPostava*>(o.get())) add(&p->Inventory);
    }
    return lists;
}

void RemoveFirst(IdList& list, std::string_view id) {
    if (int i = IndexOfId(list, id); i >= 0) list.erase(list.begin() + i);
}

// What REM and REMALL share once their lists are done: a creature taken
// off the location in a fight dies there, and the menu about an item that
// was taken away closes.
void AfterRemoval(CommandCall& c) {
    const std::string& container = Arg(c, 0);
    const std::string& id = Arg(c, 1);
    TScenario& sc = Sc(c);
    if (container == "A" && sc.Fight->Running()) {
        // Silently: the combatant of that ID dies without a message.
        sc.Fight->KillCombatant(id);
    }
    THlavniMenu& menu = c.engine.Menu();
    if (ObjPtr subject = menu.Subject.lock(); subject && subject->Id == id) menu.GoBack();
}

bool Remove(CommandCall& c, bool all) {
    const std::string& container = Arg(c, 0);
    const std::string& id = Arg(c, 1);
    std::vector<IdList*> lists = ContainerLists(c, container, ListUse::Remove);
    for (IdList* list : lists) {
        if (all || id == "*")
            list->clear();
        else
            RemoveFirst(*list, id);
    }
    bool recognised = !lists.empty();
    if (container == "D") {
        Sc(c).Party->PartyRemoveItem(all ? std::string_view("*") : std::string_view(id));
        recognised = true;
    }
    AfterRemoval(c);
    return recognised;
}

// Counters are 8 bits and timers 32 bits; both wrap around instead of
// overflowing.
template <typename T>
T Changed(T value, char op, std::int32_t number) {
    using U = std::make_unsigned_t<T>;
    U v = static_cast<U>(value);
    U n = static_cast<U>(number);
    if (op == '+') return static_cast<T>(static_cast<U>(v + n));
    if (op == '-') return static_cast<T>(static_cast<U>(v - n));
    return static_cast<T>(n);
}

bool Set(CommandCall& c) {
    TScenario& sc = Sc(c);
    const std::string& reg = Arg(c, 0);
    std::string value = Arg(c, 1);
    std::optional<int> index = RegisterIndex(reg);
    // The first character of a value that is no digit is the operator, for
    // text as well: «SET(S01,Ahoj);» stores «hoj».
    char op = 0;
    if (!value.empty() && (value.front() < '0' || value.front() > '9')) {
        op = value.front();
        value.erase(0, 1);
    }
    std::optional<std::int32_t> number = NonNegativeNumber(value);

    if (!index) {
        if (ToUpper(reg) != "MAX" || !number) return false;
        sc.MaxItems = Changed(sc.MaxItems, op, *number);
        return true;
    }
    const int i = *index;
    switch (UpperByte(static_cast<unsigned char>(reg.front()))) {
        case 'P':
            if (i < kSwitchCount) sc.Prepinace[static_cast<std::size_t>(i)] = value == "1";
            break;
        case 'C':
            if (number && i < kCounterCount) {
                auto& counter = sc.Citace[static_cast<std::size_t>(i)];
                counter = Changed(counter, op, *number);
            }
            break;
        case 'T':
            if (number && i < kTimerCount) {
                auto& timer = sc.Timery[static_cast<std::size_t>(i)];
                timer = Changed(timer, op, *number);
            }
            break;
        case 'S':
            if (i < kStringCount) {
                std::string text = value;
                if (!Arg(c, 2).empty()) text += "," + Arg(c, 2);
                if (!Arg(c, 3).empty()) text += "," + Arg(c, 3);
                sc.Stringy[static_cast<std::size_t>(i)] = TrimOnce(text, MakeSet("\"'"));
            }
            break;
        default:
            break;
    }
    return true;
}

bool Read(CommandCall& c) {
    const std::string& reg = Arg(c, 0);
    if (reg.empty() || (reg.front() != 'S' && reg.front() != 's')) return false;
    std::optional<int> index = RegisterIndex(reg);
    if (!index || *index >= kStringCount) return false;
    // The dialog is modal, but the cycle may tick inside it and run scripts.
    std::string typed = c.engine.Window().AskText();
    static const CharSet kDropped = MakeSet(" \"'(),[]");
    Sc(c).Stringy[static_cast<std::size_t>(*index)] = RemoveChars(typed, kDropped);
    return true;
}

// Longest run of RUNACTION statements in a row, nested ones included.
constexpr std::int32_t kRunActionSeries = 100;

bool RunActionCommand(CommandCall& c) {
    std::int32_t& count = Sc(c).Cycle->RunActionCount;
    if (count >= kRunActionSeries) return true;
    ++count;
    ObjPtr o = Sc(c).Objects->Najdi(Arg(c, 0));
    o->RunAction("Use", false);
    return true;
}

const CommandEntry kWorldCommands[] = {
    // What lies where.
    {"ADD", "CI",
     [](CommandCall& c) {
         std::vector<IdList*> lists = ContainerLists(c, Arg(c, 0), ListUse::Add);
         for (IdList* list : lists) list->push_back(Arg(c, 1));
         // Reinforcements: a creature placed here while a fight runs joins it.
         TScenario& sc = Sc(c);
         if (sc.Fight->Running()) {
             ObjPtr item = sc.Objects->Najdi(Arg(c, 1));
             if (item->IsOfKind(Kinds({kKindBytost}))) sc.Fight->AddCombatant(item->Id, item);
         }
         return !lists.empty();
     }},
    {"REM", "C*", [](CommandCall& c) { return Remove(c, false); }},
    {"REMALL", "C", [](CommandCall& c) { return Remove(c, true); }},
    {"ADDCS", "LI",
     [](CommandCall& c) {
         ObjPtr o = NamedLocation(c, Arg(c, 0));
         TOkno* location = AsLocation(o);
         if (!location) return false;
         if (!ContainsId(location->Paths, Arg(c, 1))) location->Paths.push_back(Arg(c, 1));
         return true;
     }},
    {"REMCS", "LI",
     [](CommandCall& c) {
         ObjPtr o = NamedLocation(c, Arg(c, 0));
         TOkno* location = AsLocation(o);
         if (!location) return false;
         RemoveFirst(location->Paths, Arg(c, 1));
         return true;
     }},
    {"EXCH", "II",
     [](CommandCall& c) {
         TScenario& sc = Sc(c);
         const std::string& oldId = Arg(c, 0);
         if (sc.Party->PartyOwnsItem(oldId)) {
             sc.Party->PartyReplaceItem(oldId, Arg(c, 1));
         } else if (IdList* items = LocationItems(sc.CurrentLocation());
                    items && ContainsId(*items, oldId)) {
             RemoveFirst(*items, oldId);
             items->push_back(Arg(c, 1));
         }
         return true;
     }},
    {"TRANS", "CC",
     [](CommandCall& c) {
         std::vector<IdList*> from = ContainerLists(c, Arg(c, 0), ListUse::Transfer);
         std::vector<IdList*> to = ContainerLists(c, Arg(c, 1), ListUse::Transfer);
         if (from.empty() || to.empty() || from.front() == to.front()) return false;
         to.front()->insert(to.front()->end(), from.front()->begin(), from.front()->end());
         from.front()->clear();
         return true;
     }},

    // The party.
    {"ADDCHAR", "I",
     [](CommandCall& c) {
         ObjPtr o = Sc(c).Objects->Najdi(Arg(c, 0));
         auto character = std::dynamic_pointer_cast<TPostava>(o);
         if (character && o->GetKind() == kKindPostava) Sc(c).Party->AddMember(o->Id, character);
         return true;
     }},
    {"REMCHAR", "I",
     [](CommandCall& c) {
         Sc(c).Party->RemoveMember(Arg(c, 0));
         return true;
     }},

    // Visited points and scenario menus.
    {"ADDPOINT", "",
     [](CommandCall& c) {
         std::string point = ToLower(Arg(c, 0));
         IdList& points = Sc(c).ProvedeneBody;
         if (std::find(points.begin(), points.end(), point) == points.end())
             points.push_back(point);
         return true;
     }},
    {"REMPOINT", "",
     [](CommandCall& c) {
         std::string point = ToLower(Arg(c, 0));
         IdList& points = Sc(c).ProvedeneBody;
         if (auto it = std::find(points.begin(), points.end(), point); it != points.end())
             points.erase(it);
         return true;
     }},
    {"ADDPOL", "MI",
     [](CommandCall& c) {
         ObjPtr o = Sc(c).Objects->Najdi(Arg(c, 0));
         if (auto* menu = dynamic_cast<TMenuPol*>(o.get())) menu->AddItem(Arg(c, 1), Arg(c, 2));
         return true;
     }},
    {"REMPOL", "MI",
     [](CommandCall& c) {
         ObjPtr o = Sc(c).Objects->Najdi(Arg(c, 0));
         if (auto* menu = dynamic_cast<TMenuPol*>(o.get()))
             menu->RemoveItem(Arg(c, 1), Arg(c, 2) == "1");
         return true;
     }},

    // Registers.
    {"SET", "", Set},
    {"READ", "", Read},

    // Other actions.
    {"RUNACTION", "I", RunActionCommand},
    {"RUNDELAYEDACTION", "I",
     [](CommandCall& c) {
         if (!Sc(c).Cycle->AddDelayedAction(Arg(c, 0), NumberArg(Arg(c, 1), 1000)))
             c.engine.Warn("too many delayed actions wait, RUNDELAYEDACTION(" + Arg(c, 0) +
                           ") is dropped");
         return true;
     }},

    // The current location, the registers, the money and the cycle.
    {"GO", "G",
     [](CommandCall& c) {
         TScenario& sc = Sc(c);
         ObjPtr target = Arg(c, 0) == "B" ? sc.PreviousLocation() : sc.Objects->Najdi(Arg(c, 0));
         sc.PredchOkno = sc.AktOkno;
         sc.AktOkno = target->Id;
         return true;
     }},
    {"CLEAR", "",
     [](CommandCall& c) {
         Sc(c).ClearRegisters(false);
         return true;
     }},
    {"RESETFIRST", "I",
     [](CommandCall& c) {
         Sc(c).Objects->Najdi(Arg(c, 0))->UnmarkUsed(Arg(c, 1));
         return true;
     }},
    {"CHANGEMONEY", "",
     [](CommandCall& c) {
         IHost& host = c.engine.Host();
         std::int32_t amount =
             MoneyAmount(Arg(c, 0), [&host](int n) { return host.RandomBelow(n); });
         Sc(c).Party->ChangeMoney(amount);
         return true;
     }},
    {"CYKLUS", "",
     [](CommandCall& c) {
         Sc(c).Cycle->CyklusActive = Arg(c, 0) == "1";
         return true;
     }},
    {"DOACTION", "R",
     [](CommandCall& c) {
         // Held here: the action may empty the registry that owns the object.
         ObjPtr o = Sc(c).Objects->NajdiKonst(Arg(c, 0));
         if (o && o->Id != "SysObjectUnknown") o->DoAction(Arg(c, 1));
         return true;
     }},
};

}  // namespace

void AppendWorldCommands(std::vector<CommandEntry>& table) {
    table.insert(table.end(), std::begin(kWorldCommands), std::end(kWorldCommands));
}

}  // namespace ostrimar
