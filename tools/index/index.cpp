/*
 * Builds a cross-reference of one scenario: every ID with its definition and each place that names
 * it, the items each location holds at the start, the paths scripts open, and every switch,
 * counter, string, timer and point with the places that set and test it. Indexer::Run works in
 * passes: first it records definitions in file order, then it records location start items, which
 * fill the table HomeOf reads. Next come the scenario start references, and last it walks every
 * property, compiling scripts and splitting ID lists. Registers gather in a map keyed by kind and
 * name and are moved into the result at the end, so each Indexer serves one Run. UnpairedRegisters
 * turns that result into warnings, and the two formatters print it as text or JSON.
 */
#include "index/index.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/json_text.h"
#include "scenario/cp1250.h"
#include "scenario/objekt.h"
#include "scenario/reader.h"
#include "scenario/schema.h"
#include "script/commands.h"
#include "script/compiled.h"
#include "script/numbers.h"
#include "session/builtin_items.h"

namespace vmr {

namespace {

using ostrimar::Cp1250ToUtf8;
using ostrimar::ToLower;
using Obj = ostrimar::ObjectDef;
using Prop = ostrimar::PropertyDef;

using ostrimar::FindBuiltinCommand;

// The engine registers these itself; a scenario names them without defining them.
bool IsBuiltin(std::string_view id) {
    // Built on the first call only, with every built-in ID lower-cased, so the lookup ignores
    // case.
    static const std::unordered_set<std::string> ids = [] {
        std::unordered_set<std::string> set;
        for (const std::string& b : ostrimar::BuiltinItemIds()) set.insert(ToLower(b));
        return set;
    }();
    return ids.count(ToLower(id)) != 0;
}

// The pieces of a list value: one per line, or separated by commas too.
template <typename F>
void EachListed(std::string_view v, bool commas, F&& f) {
    // Each piece goes to f with its offset in v, and pieces are not trimmed. Empty pieces between
    // adjacent separators such as "\r\n" are skipped. For example, "a,b\r\nc" with commas gives
    // "a" at 0, "b" at 2 and "c" at 5.
    std::size_t i = 0;
    while (i < v.size()) {
        std::size_t e = v.find_first_of(commas ? "\r\n," : "\r\n", i);
        if (e == std::string_view::npos) e = v.size();
        if (e > i) f(v.substr(i, e - i), i);
        i = e + 1;
    }
}

// Walks one ScenarioRead and fills a WorldIndex. It keeps a reference to the read, so the read
// must outlive it.
class Indexer {
  public:
    explicit Indexer(const ostrimar::ScenarioRead& read) : read_(read) {}
    WorldIndex Run();

  private:
    // Turns a stream offset into line and column and converts the object ID, property and
    // description from CP1250 to UTF-8. A null object gives an empty object name.
    IndexPlace Place(std::size_t streamPos, const Obj* o, std::string_view property,
                     std::string how) const {
        ostrimar::SourcePosition p = read_.At(streamPos);
        return {p.line, p.column, o ? Cp1250ToUtf8(o->id) : std::string(), Cp1250ToUtf8(property),
                Cp1250ToUtf8(how)};
    }
    // Case-insensitive lookup of the first definition of an ID. It gives null when there is none,
    // and it is meaningful only after Run's first pass has filled byId_.
    const Obj* Find(std::string_view id) const {
        auto it = byId_.find(ToLower(id));
        return it == byId_.end() ? nullptr : it->second;
    }
    bool IsLocation(const Obj* o) const { return o && o->kind == ostrimar::kKindOkno; }
    void Use(std::string_view id, IndexPlace place);
    IndexedRegister& Register(IndexedRegister::Kind kind, int index, std::string point = {});
    void Script(const Obj& o, const Prop& p);
    void Line(const Obj& o, const Prop& p, const ostrimar::CompiledLine& line, std::size_t pos,
              std::string_view original);
    void Atom(const Obj& o, const Prop& p, const ostrimar::CompiledCondition::Atom& atom,
              std::size_t pos);
    void Statement(const Obj& o, const Prop& p, const ostrimar::CompiledLine& line,
                   const ostrimar::CompiledStatement& st, std::size_t pos,
                   std::string_view original);
    // The location a script's "A" stands for, when it can be told without playing.
    const Obj* HomeOf(const Obj& o) const;

    const ostrimar::ScenarioRead& read_;
    WorldIndex index_;
    std::unordered_map<std::string, const Obj*> byId_;  // lower-cased ID -> first object
    std::unordered_map<std::string, std::size_t> ids_;  // lower-cased ID -> entry
    // Keyed by kind, then name, so every place naming one register shares an entry. The map's
    // order is the order registers are printed.
    std::map<std::pair<int, std::string>, IndexedRegister> registers_;
    // Lower-cased item ID -> the locations it lies in at the start.
    std::unordered_map<std::string, std::vector<const Obj*>> lying_;
};

// Empty IDs are ignored. An ID seen here first gets an undefined entry, marked builtin when the
// engine provides it. ids_ stores positions in index_.ids, so entries keep the order they were
// first seen.
void Indexer::Use(std::string_view id, IndexPlace place) {
    if (id.empty()) return;
    std::string key = ToLower(id);
    auto it = ids_.find(key);
    if (it == ids_.end()) {
        IndexedId entry;
        entry.id = Cp1250ToUtf8(id);
        entry.builtin = IsBuiltin(id);
        it = ids_.emplace(key, index_.ids.size()).first;
        index_.ids.push_back(std::move(entry));
    }
    index_.ids[it->second].uses.push_back(std::move(place));
}

// Numbered registers are named by the kind's letter and two digits; for example, index 7 gives
// "07" after the letter. letters[kind] must follow the enum order, and callers keep the index
// below 100. Points use the lower-cased name they are given. The reference stays valid because
// std::map does not move entries on insert.
IndexedRegister& Indexer::Register(IndexedRegister::Kind kind, int index, std::string point) {
    static const char letters[] = "PCST";
    std::string name = kind == IndexedRegister::kPoint ? std::move(point) : std::string();
    if (kind != IndexedRegister::kPoint) {
        name = letters[kind];
        name += static_cast<char>('0' + index / 10);
        name += static_cast<char>('0' + index % 10);
    }
    IndexedRegister& r = registers_[{kind, name}];
    r.kind = kind;
    r.name = Cp1250ToUtf8(name);
    return r;
}

// A location is its own home. Any other object has a home only when it lies at the start in
// exactly one location; lying in none or in several gives null.
const Obj* Indexer::HomeOf(const Obj& o) const {
    if (IsLocation(&o)) return &o;
    auto it = lying_.find(ToLower(o.id));
    if (it != lying_.end() && it->second.size() == 1) return it->second.front();
    return nullptr;
}

void Indexer::Script(const Obj& o, const Prop& p) {
    // Each line's at is its offset within the value, so valueStart + at is its offset in the file
    // stream.
    const ostrimar::CompiledScript script = ostrimar::CompileScript(p.value);
    for (const ostrimar::CompiledScript::Line& line : script.lines) {
        const std::size_t pos = p.valueStart + line.at;
        if (!line.placeholders) {
            Line(o, p, *line.compiled, pos, line.compiled->text);
            continue;
        }
        // Placeholders are filled in while the game runs; digits written over
        // them keep the positions and name nothing.
        std::string text = line.text;
        // Only text before the first '&' is touched; with no '&', comment is npos and every '@' is
        // filled. Each '@' up to and including the next ';' (or the '@' alone when no ';' follows)
        // becomes '0's of the same length. For example, "@x;" becomes "000", so the offsets still
        // match line.text, which is passed on as original.
        const std::size_t comment = text.find('&');
        for (std::size_t at = text.find('@'); at != std::string::npos && at < comment;
             at = text.find('@', at + 1)) {
            std::size_t semi = text.find(';', at);
            std::size_t end = semi == std::string::npos ? at + 1 : semi + 1;
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(at),
                      text.begin() + static_cast<std::ptrdiff_t>(end), '0');
        }
        Line(o, p, ostrimar::CompileLine(std::move(text)), pos, line.text);
    }
}

void Indexer::Line(const Obj& o, const Prop& p, const ostrimar::CompiledLine& line, std::size_t pos,
                   std::string_view original) {
    // Atoms are indexed only when the condition is taken. Their offsets are relative to the
    // condition, which sits at conditionAt in the line.
    if (line.ConditionTaken())
        for (const auto& atom : line.condition.Atoms())
            Atom(o, p, atom, pos + line.conditionAt + atom.at);
    for (const ostrimar::CompiledStatement& st : line.statements)
        Statement(o, p, line, st, pos, original);
}

void Indexer::Atom(const Obj& o, const Prop& p, const ostrimar::CompiledCondition::Atom& atom,
                   std::size_t pos) {
    using Test = ostrimar::AtomTest;
    const std::size_t open = atom.text.find('(');
    // Points just past the atom's first '(', or at the atom's start when it has none.
    const std::size_t argPos = pos + (open == std::string::npos ? 0 : open + 1);
    auto use = [&](const std::string& id, std::size_t at, const char* how) {
        Use(id, Place(at, &o, p.name, how));
    };
    // These words stand for objects chosen at run time and are not IDs.
    auto reference = [&](const std::string& ref, std::size_t at, const char* how) {
        if (ref != "A" && ref != "B" && ref != "D" && ref != "S1" && ref != "W" && ref != "%1")
            use(ref, at, how);
    };
    for (const Test& t : atom.tests) {
        ForEachNamedIn(t, argPos,
                       [&](const std::string& name, std::size_t at, Named named, const char* how) {
                           if (named == Named::kReference)
                               reference(name, at, how);
                           else
                               use(name, at, how);
                       });
        // After the named arguments, some test kinds name one more ID or a register. The offsets 2
        // and 3 skip the written "A=", "B=" or "%1=".
        switch (t.kind) {
            case Test::kLocation:
                use(t.a, pos + 2, "A=");
                break;
            case Test::kPrevious:
                use(t.a, pos + 2, "B=");
                break;
            case Test::kEventParam:
                use(t.a, pos + 3, "%1=");
                break;
            case Test::kSwitch:
            case Test::kCounter:
            case Test::kString:
            case Test::kTimer: {
                auto kind = t.kind == Test::kSwitch    ? IndexedRegister::kSwitch
                            : t.kind == Test::kCounter ? IndexedRegister::kCounter
                            : t.kind == Test::kString  ? IndexedRegister::kString
                                                       : IndexedRegister::kTimer;
                // Switches and counters are numbered 0 to 99, strings and timers 0 to 19. Indexes
                // outside those ranges are not recorded.
                int limit = t.kind == Test::kSwitch || t.kind == Test::kCounter ? 100 : 20;
                if (t.index >= 0 && t.index < limit)
                    Register(kind, t.index).tests.push_back(Place(pos, &o, p.name, atom.text));
                break;
            }
            case Test::kIsPoint:
                if (!t.a.empty())
                    Register(IndexedRegister::kPoint, 0, ToLower(t.a))
                        .tests.push_back(Place(pos, &o, p.name, atom.text));
                break;
            default:
                break;
        }
    }
}

void Indexer::Statement(const Obj& o, const Prop& p, const ostrimar::CompiledLine& line,
                        const ostrimar::CompiledStatement& st, std::size_t pos,
                        std::string_view original) {
    // Only statements with arguments that name a built-in command are indexed.
    if (!st.hasArguments) return;
    const ostrimar::CommandEntry* command = FindBuiltinCommand(st.upper);
    if (!command) return;
    const std::string& upper = st.upper;
    // Where each argument begins in the line.
    const std::size_t body = line.bodyAt;
    const std::array<std::string, 4>& a = st.args;
    // written counts the arguments present: commas plus one, at most 4. Each argument starts one
    // past the end of the one before, the comma. For example, with body + argumentsAt = 14 and
    // arguments "X,YY", at is {14, 16, 19, 19}; at[3] does not advance because only 2 are written.
    const std::size_t written = std::min<std::size_t>(
        4, 1 + static_cast<std::size_t>(std::count(st.arguments.begin(), st.arguments.end(), ',')));
    std::array<std::size_t, 4> at{};
    at[0] = body + st.argumentsAt;
    for (std::size_t n = 1; n < 4; ++n)
        at[n] = n <= written ? at[n - 1] + a[n - 1].size() + 1 : at[n - 1];
    // An argument a placeholder builds is known only while the game runs.
    auto built = [&](std::size_t n) {
        return at[n] < original.size() &&
               original.substr(at[n], a[n].size()).find('@') != std::string_view::npos;
    };
    const std::string how = st.keyword + "(" + st.arguments + ")";

    // The signature has one letter per argument position. The switch decides whether that argument
    // names an ID, leaving out the special words each letter allows; any other letter names
    // nothing.
    std::string_view signature = command->signature;
    for (std::size_t n = 0; n < signature.size() && n < 4; ++n) {
        const std::string& v = a[n];
        if (v.empty() || built(n)) continue;
        bool id = false;
        switch (signature[n]) {
            case 'C':
                id = !(v == "A" || v == "B" || v == "C" || v == "D" || v == "L" || v == "AC");
                break;
            case 'R':
                id = !(v == "A" || v == "B" || v == "D" || v == "S1" || v == "W" || v == "%1");
                break;
            case 'I':
            case 'M':
                id = true;
                break;
            case '*':
                id = v != "*";
                break;
            case 'L':
                id = v != "A" && v != "B";
                break;
            case 'G':
                id = v != "B";
                break;
            default:
                break;
        }
        if (id) Use(v, Place(pos + at[n], &o, p.name, upper));
    }

    // SET drops one leading non-digit from the value before the number check, so "+5" counts as 5.
    // The first letter of the register, upper-cased by & ~0x20, picks the kind. Each set is placed
    // at the statement's keyword.
    if (upper == "SET" && !built(0)) {
        std::optional<int> index = ostrimar::RegisterIndex(a[0]);
        if (!index || a[0].empty()) return;
        std::string value = a[1];
        if (!value.empty() && (value.front() < '0' || value.front() > '9')) value.erase(0, 1);
        const bool number = ostrimar::NonNegativeNumber(value).has_value();
        IndexedRegister::Kind kind;
        switch (a[0].front() & ~0x20) {
            case 'P':
                kind = IndexedRegister::kSwitch;
                break;
            case 'C':
                // Without a number the counter is left as it is.
                if (!number) return;
                kind = IndexedRegister::kCounter;
                break;
            case 'S':
                kind = IndexedRegister::kString;
                break;
            case 'T':
                if (!number) return;
                kind = IndexedRegister::kTimer;
                break;
            default:
                return;
        }
        int limit =
            kind == IndexedRegister::kSwitch || kind == IndexedRegister::kCounter ? 100 : 20;
        if (*index < limit)
            Register(kind, *index)
                .sets.push_back(Place(pos + body + st.keywordAt, &o, p.name, how));
    } else if (upper == "READ" && !built(0)) {
        std::optional<int> index = ostrimar::RegisterIndex(a[0]);
        if (index && !a[0].empty() && (a[0].front() & ~0x20) == 'S' && *index < 20)
            Register(IndexedRegister::kString, *index)
                .sets.push_back(Place(pos + body + st.keywordAt, &o, p.name, how));
    } else if ((upper == "ADDPOINT" || upper == "REMPOINT") && !built(0) && !a[0].empty()) {
        IndexedRegister& r = Register(IndexedRegister::kPoint, 0, ToLower(a[0]));
        r.sets.push_back(Place(pos + body + st.keywordAt, &o, p.name, how));
        if (upper == "ADDPOINT") r.added = true;
    } else if (upper == "ADDCS" && !built(0) && !built(1) && !a[1].empty()) {
        const Obj* from = nullptr;
        if (a[0] == "A")
            from = HomeOf(o);
        else if (a[0] != "B" && IsLocation(Find(a[0])))
            from = Find(a[0]);
        if (!from) return;
        const Obj* to = Find(a[1]);
        std::string fromId = Cp1250ToUtf8(from->id), object = Cp1250ToUtf8(o.id),
                    action = Cp1250ToUtf8(p.name);
        if (IsLocation(to))
            index_.openedPaths.push_back({fromId, Cp1250ToUtf8(to->id), object, action});
        else
            index_.brokenPaths.push_back(
                {fromId, Cp1250ToUtf8(to ? std::string_view(to->id) : std::string_view(a[1])),
                 to ? std::string(ostrimar::KindWord(to->kind)) : std::string(), object, action});
    }
}

WorldIndex Indexer::Run() {
    // Counts every object read, duplicates included.
    index_.objects = static_cast<int>(read_.objects.size());
    // Definitions first, in file order: the engine finds the first object of an ID.
    for (const Obj& o : read_.objects) {
        std::string key = ToLower(o.id);
        // A duplicate ID does not replace the first one; it is recorded as a use of that ID.
        if (byId_.count(key)) {
            // A second definition is named where it stands: lint reports it.
            Use(o.id, Place(o.idPos, &o, "ID", "defined again"));
            continue;
        }
        byId_.emplace(key, &o);
        ids_.emplace(key, index_.ids.size());
        IndexedId entry;
        entry.id = Cp1250ToUtf8(o.id);
        entry.kind =
            o.kind == ostrimar::kKindOther ? "other" : std::string(ostrimar::KindWord(o.kind));
        entry.defined = true;
        entry.definition = Place(o.idPos, &o, "ID", "");
        index_.ids.push_back(std::move(entry));
    }
    for (const Obj& o : read_.objects) {
        // Only the first definition of each location ID lists start items. lying_ is filled here,
        // before any script is read, so HomeOf can use it.
        if (!IsLocation(&o) || Find(o.id) != &o) continue;
        IndexedLocation l;
        l.id = Cp1250ToUtf8(o.id);
        // Items are split by lines only, not by commas.
        EachListed(o.Value("ItemsOnStart"), false, [&](std::string_view id, std::size_t) {
            l.items.push_back(Cp1250ToUtf8(id));
            lying_[ToLower(id)].push_back(&o);
        });
        index_.locations.push_back(std::move(l));
    }
    // A start reference is recorded only when it was found (its position is not npos) and is not
    // empty.
    if (read_.startPos != std::string::npos && !read_.start.empty())
        Use(read_.start, Place(read_.startPos, nullptr, "ScenarioStart", ""));
    if (read_.startCharPos != std::string::npos && !read_.startChar.empty())
        Use(read_.startChar, Place(read_.startCharPos, nullptr, "ScenarioStartChar", ""));
    for (const Obj& o : read_.objects) {
        for (const Prop& p : o.props) {
            // A property with no schema entry is read as a script.
            const ostrimar::PropertySchema* info = ostrimar::FindPropertySchema(p.name);
            // A property the engine does not read is an author's own action.
            if (!info || info->value == ostrimar::ValueKind::kScript) {
                Script(o, p);
            } else if (info->value == ostrimar::ValueKind::kIdList ||
                       info->value == ostrimar::ValueKind::kIdListComma) {
                // PathsOnStart is checked only on a location's first definition. Every ID in it
                // that does not name a location is a broken path.
                const bool paths = p.name == "PathsOnStart" && IsLocation(&o) && Find(o.id) == &o;
                EachListed(
                    p.value, info->value == ostrimar::ValueKind::kIdListComma,
                    [&](std::string_view id, std::size_t i) {
                        Use(id, Place(p.valueStart + i, &o, p.name, ""));
                        const Obj* to = Find(id);
                        if (paths && !IsLocation(to))
                            index_.brokenPaths.push_back(
                                {Cp1250ToUtf8(o.id), Cp1250ToUtf8(to ? to->id : id),
                                 to ? std::string(ostrimar::KindWord(to->kind)) : std::string(), "",
                                 ""});
                    });
            } else if (p.name == "UpperMenu" && Find(p.value)) {
                Use(p.value, Place(p.valueStart, &o, p.name, ""));
            }
        }
    }
    // Registers move out in map order, so callers see them sorted by kind, then name.
    for (auto& [key, r] : registers_) index_.registers.push_back(std::move(r));
    return std::move(index_);
}

const char* KindName(IndexedRegister::Kind k) {
    switch (k) {
        case IndexedRegister::kSwitch:
            return "switch";
        case IndexedRegister::kCounter:
            return "counter";
        case IndexedRegister::kString:
            return "string";
        case IndexedRegister::kTimer:
            return "timer";
        case IndexedRegister::kPoint:
            return "point";
    }
    return "";
}

// Formats a place as "file:line:column".
std::string Where(const std::string& file, const IndexPlace& p) {
    return file + ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
}

// «obj / Use: ADD», «ScenarioStart».
std::string Context(const IndexPlace& p) {
    std::string s = p.object.empty() ? p.property : p.object + " / " + p.property;
    if (!p.how.empty()) s += ": " + p.how;
    return s;
}

// Every text field is escaped with JsonString.
std::string JsonPlace(const std::string& file, const IndexPlace& p) {
    using ostrimar::JsonString;
    return "{\"file\":" + JsonString(file) + ",\"line\":" + std::to_string(p.line) +
           ",\"column\":" + std::to_string(p.column) + ",\"object\":" + JsonString(p.object) +
           ",\"property\":" + JsonString(p.property) + ",\"how\":" + JsonString(p.how) + "}";
}

std::string JsonPlaces(const std::string& file, const std::vector<IndexPlace>& places) {
    std::string out = "[";
    for (std::size_t i = 0; i < places.size(); ++i)
        out += (i ? "," : "") + JsonPlace(file, places[i]);
    return out + "]";
}

}  // namespace

WorldIndex IndexScenario(const ostrimar::ScenarioRead& read) {
    return Indexer(read).Run();
}

// Reads the bytes in check mode and indexes the result.
WorldIndex IndexScenario(std::string_view fileBytes) {
    auto read = ostrimar::ReadScenario(std::string(fileBytes), ostrimar::ReadMode::kCheck);
    return IndexScenario(*read);
}

// A register tested but never set, or a point tested but never added even if it is removed, warns
// at its first test. The `always` text is indexed by kind and says what the test then yields. A
// register set but never tested warns at its first set.
std::vector<Finding> UnpairedRegisters(const WorldIndex& index) {
    std::vector<Finding> findings;
    for (const IndexedRegister& r : index.registers) {
        const bool point = r.kind == IndexedRegister::kPoint;
        const std::string name =
            point ? "point '" + r.name + "'" : std::string(KindName(r.kind)) + " " + r.name;
        // A register that has both sets and tests gives no finding.
        if (!r.tests.empty() && (point ? !r.added : r.sets.empty())) {
            static const std::array<const char*, 5> always = {
                "it is always off", "it is always 0", "it is always empty", "it is always 0",
                "ISPOINT is always false"};
            const IndexPlace& p = r.tests.front();
            findings.push_back({p.line, p.column, Severity::kWarning,
                                name +
                                    (point ? " is tested but never added (ADDPOINT): "
                                           : " is tested but never set (SET): ") +
                                    always[r.kind],
                                kUnpairedRegisterCheck});
        } else if (r.tests.empty() && !r.sets.empty()) {
            const IndexPlace& p = r.sets.front();
            findings.push_back({p.line, p.column, Severity::kWarning,
                                name + " is set but never tested: a mistyped name, or a step "
                                       "the game forgets",
                                kUnpairedRegisterCheck});
        }
    }
    return findings;
}

// Prints IDs in first-seen order, each with its definition or the reason it has none, and then its
// uses. Locations follow, then registers with their sets, tests and any missing side.
std::string FormatIndexText(const std::string& file, const WorldIndex& index) {
    std::string out = file + ": " + std::to_string(index.objects) + " objects\n\nIDs\n";
    for (const IndexedId& id : index.ids) {
        out += "  " + id.id;
        if (id.defined)
            out += " (" + id.kind + ") defined at " + Where(file, id.definition) + "\n";
        else if (id.builtin)
            out += " (built-in menu item)\n";
        else
            out += " (no object has this ID)\n";
        for (const IndexPlace& p : id.uses)
            out += "    " + Where(file, p) + "  " + Context(p) + "\n";
    }
    out += "\nObjects in each location at the start\n";
    for (const IndexedLocation& l : index.locations) {
        out += "  " + l.id + ":";
        if (l.items.empty()) out += " (nothing)";
        for (std::size_t i = 0; i < l.items.size(); ++i) out += (i ? ", " : " ") + l.items[i];
        out += "\n";
    }
    out += "\nSwitches, counters, strings, timers and points\n";
    for (const IndexedRegister& r : index.registers) {
        out += "  " + r.name + " (" + KindName(r.kind) + ")\n";
        for (const IndexPlace& p : r.sets)
            out += "    set     " + Where(file, p) + "  " + Context(p) + "\n";
        for (const IndexPlace& p : r.tests)
            out += "    tested  " + Where(file, p) + "  " + Context(p) + "\n";
        if (r.sets.empty()) out += "    never set\n";
        if (r.tests.empty()) out += "    never tested\n";
    }
    return out;
}

// For an undefined ID, "kind" and "defined" are null. Each array entry starts on a new line.
std::string FormatIndexJson(const std::string& file, const WorldIndex& index) {
    using ostrimar::JsonString;
    std::string out = "{\"file\":" + JsonString(file) +
                      ",\"objects\":" + std::to_string(index.objects) + ",\"ids\":[";
    for (std::size_t i = 0; i < index.ids.size(); ++i) {
        const IndexedId& id = index.ids[i];
        out += std::string(i ? "," : "") + "\n{\"id\":" + JsonString(id.id) +
               ",\"kind\":" + (id.defined ? JsonString(id.kind) : std::string("null")) +
               ",\"builtin\":" + (id.builtin ? "true" : "false") + ",\"defined\":" +
               (id.defined ? JsonPlace(file, id.definition) : std::string("null")) +
               ",\"uses\":" + JsonPlaces(file, id.uses) + "}";
    }
    out += "],\n\"locations\":[";
    for (std::size_t i = 0; i < index.locations.size(); ++i) {
        const IndexedLocation& l = index.locations[i];
        out += std::string(i ? "," : "") + "\n{\"id\":" + JsonString(l.id) + ",\"items\":[";
        for (std::size_t k = 0; k < l.items.size(); ++k)
            out += (k ? "," : "") + JsonString(l.items[k]);
        out += "]}";
    }
    out += "],\n\"registers\":[";
    for (std::size_t i = 0; i < index.registers.size(); ++i) {
        const IndexedRegister& r = index.registers[i];
        out += std::string(i ? "," : "") + "\n{\"name\":" + JsonString(r.name) +
               ",\"kind\":" + JsonString(KindName(r.kind)) +
               ",\"set\":" + JsonPlaces(file, r.sets) + ",\"tested\":" + JsonPlaces(file, r.tests) +
               "}";
    }
    return out + "]}\n";
}

}  // namespace vmr
