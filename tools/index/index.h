// vmr index: where each ID of a scenario is defined and named, what lies in
// each location at the start, and where each register and point is set and
// tested. Lint's warning about registers used one way only and the map's
// labelled paths are read from the same index.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lint/lint.h"
#include "script/compiled.h"

namespace ostrimar {
struct ScenarioRead;
}

namespace vmr {

// A place in the file and what stands there. Texts are UTF-8.
struct IndexPlace {
    int line = 1;
    int column = 1;
    std::string object;    // whose property it is in; empty for a top-level setting
    std::string property;  // "PathsOnStart", "Use", "ScenarioStart"...
    std::string how;       // the command, the condition or the list: "ADD", "IN(", "A="...
};

struct IndexedId {
    std::string id;    // as defined, or as first written when no object has it
    std::string kind;  // the kind word; empty when no object has the ID
    bool defined = false;
    bool builtin = false;  // a built-in menu item the scenario does not define
    IndexPlace definition;
    std::vector<IndexPlace> uses;  // in file order
};

struct IndexedRegister {
    enum Kind { kSwitch, kCounter, kString, kTimer, kPoint };
    Kind kind = kSwitch;
    std::string name;               // "P05", "C12", "S03", "T01", or the point's name in lower case
    std::vector<IndexPlace> sets;   // SET, READ, ADDPOINT, REMPOINT
    std::vector<IndexPlace> tests;  // conditions
    // Whether a point is ever added (REMPOINT alone never makes ISPOINT true).
    bool added = false;
};

struct IndexedLocation {
    std::string id;
    std::vector<std::string> items;  // ItemsOnStart, as written
};

// A path a script opens with ADDCS, from a location it can be told from: an
// explicit location, the location whose script it is, or the one location
// the object lies in at the start.
struct OpenedPath {
    std::string from, to;
    std::string object, action;  // who opens it
};

// A path that leads to no location: an ID no object has, or an object of
// another kind. Written in PathsOnStart, or opened by a script.
struct BrokenPath {
    std::string from, to;
    std::string kind;            // the target's kind word; empty when no object has the ID
    std::string object, action;  // empty for a written path
};

struct WorldIndex {
    int objects = 0;
    std::vector<IndexedId> ids;  // defined ones in file order, then the others by first use
    std::vector<IndexedLocation> locations;
    std::vector<IndexedRegister> registers;  // switches, counters, strings, timers, points
    std::vector<OpenedPath> openedPaths;
    std::vector<BrokenPath> brokenPaths;
};

// What one condition test names, for lint and the index alike: an ID, a
// reference that may be an ID, or the container or location that IN and INCS
// take first (not reported when it is one of their letters).
enum class Named { kId, kReference, kPlace };
template <typename F>
void ForEachNamedIn(const ostrimar::AtomTest& t, std::size_t argPos, F&& f) {
    using Test = ostrimar::AtomTest;
    const std::size_t secondPos = argPos + t.a.size() + 1;
    switch (t.kind) {
        case Test::kIn:
            if (!(t.a == "A" || t.a == "B" || t.a == "C" || t.a == "D"))
                f(t.a, argPos, Named::kPlace, "IN");
            f(t.b, secondPos, Named::kId, "IN");
            break;
        case Test::kIncs:
            if (!(t.a == "A" || t.a == "B")) f(t.a, argPos, Named::kPlace, "INCS");
            f(t.b, secondPos, Named::kId, "INCS");
            break;
        case Test::kIndr:
            f(t.a, argPos, Named::kReference, "INDR");
            break;
        case Test::kIsVliv:
            f(t.a, argPos, Named::kReference, "ISVLIV");
            f(t.b, secondPos, Named::kId, "ISVLIV");
            break;
        case Test::kIsClass:
            f(t.a, argPos, Named::kReference, "ISCLASS");
            break;
        case Test::kIsAttr:
            f(t.a, argPos, Named::kReference, "ISATTR");
            break;
        default:
            break;
    }
}

WorldIndex IndexScenario(std::string_view fileBytes);
WorldIndex IndexScenario(const ostrimar::ScenarioRead& read);

// Lint's check: a register or point tested but never set (at its first
// test), or set but never tested (at its first set).
inline constexpr const char* kUnpairedRegisterCheck = "unpaired-register";
std::vector<Finding> UnpairedRegisters(const WorldIndex& index);

// `file` is written as given in front of each place.
std::string FormatIndexText(const std::string& file, const WorldIndex& index);
std::string FormatIndexJson(const std::string& file, const WorldIndex& index);

}  // namespace vmr
