/*
 * Lints a scenario file: the reader parses it in check mode, and a Linter walks the result and
 * reports each finding with its line, column, severity, check name and a UTF-8 message. Run first
 * takes over the reader's diagnostics, then collects the property names DOACTION runs and indexes
 * the objects by lower-cased ID, which every later lookup depends on. CheckObjects checks each
 * property's value or script, and while scripts are checked CheckStatement records facts in member
 * tables: map roots and edges, fights, added items, escapes, creature commands and path commands.
 * The whole-game checks run after that and read those tables; then the world index adds its
 * unpaired-register findings, and all findings are sorted by position.
 */
#include "lint/lint.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "index/index.h"
#include "rules/attributes.h"
#include "scenario/cp1250.h"
#include "scenario/objekt.h"
#include "scenario/reader.h"
#include "scenario/schema.h"
#include "scenario/strutil.h"
#include "script/commands.h"
#include "script/compiled.h"
#include "script/placeholders.h"
#include "session/builtin_items.h"

namespace vmr {

using ostrimar::ToLower;
using ostrimar::ToUpper;

// A name here is the `check` string that a finding of that kind carries. The vector is a
// function-local static, built on the first call; later calls return the same vector, so a caller
// may keep the reference. The last entry takes its name from the world index's header constant.
const std::vector<CheckInfo>& Checks() {
    static const std::vector<CheckInfo> checks = {
        {"unclosed-element", "an element whose end tag is missing: the load stops there"},
        {"misplaced-end-tag",
         "an end tag without its start tag, or an object not closed before the next"},
        {"text-outside-element", "text that belongs to no element and is ignored"},
        {"tag-typo", "a tag name that differs from a known one only by case or a typo"},
        {"unknown-tag", "a top-level tag the loader ignores"},
        {"root-line", "the root <vemra> and the last line it drops"},
        {"unknown-property", "a property that objects of this kind do not use"},
        {"unknown-type", "a Type that is almost a kind word"},
        {"duplicate-property", "a property given twice: only the first counts"},
        {"not-a-number", "a value that must be a whole number and is not"},
        {"bad-dice", "damage terms or dice that do not parse"},
        {"bad-attribute-change", "attribute changes that do not parse"},
        {"wrong-kind", "an ID in a list or command that names an object of the wrong kind"},
        {"duplicate-id",
         "an ID given twice, or the ID of a built-in item: the later object is never found"},
        {"unknown-id", "an ID that no object has: it becomes \"Neznámý objekt\""},
        {"unknown-command", "a script keyword that is no command: it is shown as text"},
        {"unbalanced-brackets",
         "a condition whose [ ] or ( ) do not pair up, or that is no condition"},
        {"unbalanced-parens", "a statement whose ( ) do not pair up"},
        {"unclosed-placeholder", "a placeholder @ref.field without its closing ;"},
        {"unknown-condition", "a condition atom of no known form: it is always true"},
        {"unreachable", "a location that no path reaches from the start"},
        {"upper-menu", "a menu item whose UpperMenu names no menu"},
        {"no-objects", "a file that defines no object"},
        {"end-not-last", "WIN; or LOSE; followed by a command that may run another script"},
        {"missing-semicolon", "a command at the end of a line without its ';': shown as text"},
        {"no-operator", "two condition atoms with no operator between them: always true"},
        {"wait-blank", "text right after WAIT; without a blank: its first letter shows early"},
        {"condition-in-text", "a condition in the middle of a line: shown as text"},
        {"shop-price", "a shop's item without a price: handed over for free"},
        {"continued-condition",
         "a line continued from one with a condition, without the condition: shown always"},
        {"self-scheduling", "a Use that schedules itself with RUNDELAYEDACTION and no way to stop"},
        {"fight-without-creature",
         "GOFIGHT in a location where no creature can be: nothing happens"},
        {"creature-outside-fight",
         "a creature command on a creature in a script that runs only outside a fight"},
        {"keyword-case", "HALT; or WAIT; not in capitals: the engine finds them only so"},
        {"set-value", "a value SET or RUNDELAYEDACTION reads otherwise than it looks"},
        {"read-answer",
         "a test of READ's answer later in READ's own script: it sees the old value"},
        {"never-runs", "a Use or Talk that nothing runs: on a location, spell, creature, menu row"},
        {"unknown-value", "a property value outside the words the engine knows"},
        {"not-takeable", "a priced item in a shop without Takeable: there is no row to buy it"},
        {"placeholder-field",
         "a placeholder of no known field, or without its '.': inserts nothing"},
        {"start-health", "a creature that starts with 1 health, or with more than its MHP"},
        {"path-exists", "ADDCS of a path the location has from the start: swapped arguments?"},
        {"remark-in-text", "an '&' in the middle of a sentence: the rest of the line is a remark"},
        {"no-target", "%1 in the Use of a thing that asks for no target: it names no target"},
        {"cycle-text", "a Cyklus line selected at every run: the text pane is wiped at each tick"},
        {"dead-end", "a location with no way out and nothing there that ends the game"},
        {"not-text", "a file with NUL bytes: not a scenario text"},
        {"encoding", "a scrambled file whose text is UTF-8: scrambled files are code page 1250"},
        {"unencodable", "a character of a UTF-8 file that code page 1250 cannot hold: shown as ?"},
        // Collected by the world index (tools/index).
        {kUnpairedRegisterCheck,
         "a register or point tested but never set, or set but never tested"},
    };
    return checks;
}

// Counts only the findings of severity kError.
int LintResult::Errors() const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        return f.severity == Severity::kError;
    }));
}

// Every finding that is not an error counts as a warning, so this is the total less Errors()
// rather than a second count.
int LintResult::Warnings() const {
    return static_cast<int>(findings.size()) - Errors();
}

namespace {

// ---------------------------------------------------------------- tables

using ostrimar::ClosestName;
using ostrimar::FindPropertySchema;
using ostrimar::KindBit;
using ostrimar::PropertySchema;
using ostrimar::PropertySchemas;
using ostrimar::ValueKind;

// Kind codes as bits.
constexpr std::uint32_t Bit(int kind) {
    // Only forwards to the reader's KindBit, so these masks line up with the kind bits of the
    // property schemas that CheckObjects tests.
    return KindBit(kind);
}
// Masks compared with Bit(o->kind) in CheckKind. kLoc is what ListKinds asks of PathsOnStart
// entries, and kItems accepts any of three kinds for StuffOnStart.
constexpr std::uint32_t kLoc = Bit(2);
constexpr std::uint32_t kItems = Bit(3) | Bit(4) | Bit(5);
constexpr std::uint32_t kPc = Bit(6);
constexpr std::uint32_t kSpell = Bit(8);
constexpr std::uint32_t kInfl = Bit(9);
constexpr std::uint32_t kMenu = Bit(10);
// OR'ed onto a global object's kind bit in CheckObjects, so a schema may allow a property on
// global objects alone.
constexpr std::uint32_t kGlobal = ostrimar::kGlobalActionsBit;

// Lower-case names. Callers lower-case the written name before they search, so a built-in menu
// matches in any letter case.
const std::vector<std::string_view>& MenuNames() {
    static const std::vector<std::string_view> names = {"main",
                                                        "mainmenu",
                                                        "systemmenu",
                                                        "user",
                                                        "inventorymenu",
                                                        "stuffmenu",
                                                        "inventoryitemmenu",
                                                        "stuffitemmenu",
                                                        "spellitemmenu",
                                                        "availmenu",
                                                        "usetomenu",
                                                        "usespelltomenu",
                                                        "availitemmenu",
                                                        "pathsmenu",
                                                        "charactermenu",
                                                        "bonusmenu",
                                                        "choosecharactermenu",
                                                        "givetomenu",
                                                        "spellsmenu",
                                                        "fightstylemenu",
                                                        "choosetargetmenu",
                                                        "enemiesmenu",
                                                        "enemymenu",
                                                        "prohravbojimenu",
                                                        "loadmenu",
                                                        "savemenu",
                                                        "wait"};
    return names;
}

using ostrimar::FindBuiltinCommand;

// Letters that stand for an object chosen while the game runs, not for an ID. The match is exact,
// so a lower-case "a" is checked as an ID.
bool IsReferenceConstant(std::string_view s) {
    return s == "A" || s == "B" || s == "D" || s == "S1" || s == "W" || s == "%1";
}

// ---------------------------------------------------------------- helpers

// Commands during which another script may run (an object's Use, a death's
// OnDeath, an influence's OnAply, the fight's turns, a new or loaded game):
// it starts afresh and forgets a WIN; or LOSE; before it.
bool StartsScript(std::string_view upper) {
    // Compared with the keyword after it has been upper-cased. The array's size has to stay equal
    // to the number of names listed.
    static const std::array<std::string_view, 19> commands = {"RUNACTION",
                                                              "DOACTION",
                                                              "SETATTRIB",
                                                              "CHANGEATTRIB",
                                                              "CHANGEATTRIBFIGHT",
                                                              "HARM",
                                                              "SETATTRIBALL",
                                                              "CHANGEATTRIBALL",
                                                              "CHANGEATTRIBFIGHTALL",
                                                              "HARMALL",
                                                              "ADDVLIV",
                                                              "REMVLIV",
                                                              "KRYT",
                                                              "NEXTFIGHTROUND",
                                                              "SETFIGHTSTYLE",
                                                              "SYSTEMACTIONNEWGAME",
                                                              "SYSTEMACTIONLOADGAME",
                                                              "LOADGAME",
                                                              "SYSTEMACTIONSLOT"};
    return std::find(commands.begin(), commands.end(), upper) != commands.end();
}

// What stands between «NAME(» (`prefix` characters) and the atom's last character.
std::string_view ArgumentOf(std::string_view atom, std::size_t prefix) {
    // For "PST(12.5)" with prefix 4 the result is "12.5". The last character is dropped whatever
    // it is, and an atom no longer than the prefix gives an empty view.
    return atom.size() > prefix ? atom.substr(prefix, atom.size() - prefix - 1)
                                : std::string_view();
}

// The known name closest to `name` (see ClosestName).
template <typename Names>
std::string Suggest(std::string_view name, const Names& names) {
    // ClosestName takes a vector of views, so any container of names is first copied into one.
    std::vector<std::string_view> views(std::begin(names), std::end(names));
    return ClosestName(name, views);
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Calls `f` with each line of a list value (one ID per line) and where it
// begins in the value.
template <typename F>
void ForEachListed(std::string_view list, F f) {
    // Pieces are split at each CR or LF on its own, so a CRLF break yields an empty piece between
    // the two IDs, while a break at the very end yields none. An empty list never calls `f`.
    // CheckReachability counts the pieces of PathsOnStart with the same splitting, so the two must
    // stay alike.
    for (std::size_t i = 0; i < list.size();) {
        std::size_t e = list.find_first_of("\r\n", i);
        if (e == std::string_view::npos) e = list.size();
        f(list.substr(i, e - i), i);
        i = e + 1;
    }
}

// Damage terms: comma-separated dice or numbers, each optionally ending in a
// damage kind (1K10+3BL, 1K4FA, 2K6).
bool IsValidDamageTerm(std::string_view term) {
    // The caller removes blanks and upper-cases the term first. Only the last two characters are
    // tried as a damage kind, so "BL" on its own is stripped to nothing and fails.
    static const std::array<std::string_view, 7> kinds = {"BL", "BO", "FI", "MG", "FA", "CA", "AA"};
    if (term.size() >= 2)
        for (std::string_view k : kinds)
            if (term.substr(term.size() - 2) == k) {
                term.remove_suffix(2);
                break;
            }
    if (term.empty()) return false;
    std::size_t k = term.find('K');
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
    };
    // Without K the term is a whole number with one optional leading sign: "+5" and "-2" pass,
    // "5+" does not.
    if (k == std::string_view::npos) {
        if (term[0] == '+' || term[0] == '-') term.remove_prefix(1);
        return digits(term);
    }
    // With K, the count before it may be empty ("K6") but must otherwise be digits, and the die
    // size may be followed by one +N or -N. "1K10+3BL": the suffix goes, count "1", after "10+3";
    // the sign at 2 leaves "3" and "10", both digits, so it passes. "2K6-" fails on the empty
    // number after the sign, and "1K6+2+3" fails because everything after the first sign must be
    // digits.
    std::string_view count = term.substr(0, k), after = term.substr(k + 1);
    if (!count.empty() && !digits(count)) return false;
    std::size_t sign = after.find_first_of("+-");
    if (sign != std::string_view::npos) {
        if (!digits(after.substr(sign + 1))) return false;
        after = after.substr(0, sign);
    }
    return digits(after);
}

// ---------------------------------------------------------------- model

using Prop = ostrimar::PropertyDef;
using Obj = ostrimar::ObjectDef;
using ostrimar::ReadMode;
using ostrimar::ReadScenario;
using ostrimar::SourcePosition;

// One instance lints one file. The constructor reads the file, and Run moves result_ out at its
// end. The checks of single objects and scripts fill the member tables below as they go, and the
// whole-game checks run after them and read those tables.
class Linter {
  public:
    // src_, s_ and objects_ refer into *read_. read_ is declared before all three, so it is built
    // first and the references bind to the scenario it owns.
    explicit Linter(std::string_view bytes)
        : read_(ReadScenario(std::string(bytes), ReadMode::kCheck)),
          src_(read_->source),
          s_(src_.Stream()),
          objects_(read_->objects) {}

    LintResult Run();

  private:
    // Positions throughout the linter are offsets into the reader's stream s_. Report turns one
    // into a line and column through the source before the finding is stored.
    void Report(std::size_t streamPos, Severity sev, std::string check, std::string message) {
        SourcePosition p = src_.AtStream(streamPos);
        AddFinding(p, sev, std::move(check), std::move(message));
    }
    // The message is converted from code page 1250 to UTF-8 here. Callers therefore pass IDs and
    // values as read, along with Cp strings, without converting them.
    void AddFinding(SourcePosition p, Severity sev, std::string check, std::string message) {
        result_.findings.push_back(
            {p.line, p.column, sev, ostrimar::Cp1250ToUtf8(message), std::move(check)});
    }
    void CollectActionNames();
    void IndexIds();
    void CheckObjects();
    void CheckValue(const Obj& o, const Prop& p, const PropertySchema* info);
    void CheckIdList(const Prop& p, bool commas, std::string_view what);
    void CheckScript(const Obj& o, const Prop& p);
    ostrimar::CompiledLine CheckScriptLine(const Obj& o, std::string line, std::size_t pos);
    void CheckLineText(const ostrimar::CompiledLine& line, std::size_t pos);
    void CheckShops();
    void CheckFights();
    void CheckCreatureCommands();
    void CheckPropertyValues();
    void CheckShoppingType(const Obj& shop);
    // The lower-cased kind words, Types, SubTypes and IDs a ShoppingType can name.
    const std::unordered_set<std::string>& ThingKeys();
    // Empty until the first ThingKeys call, which fills it once for the rest of the run.
    std::optional<std::unordered_set<std::string>> thingKeys_;
    void CheckStartHealth(const Obj& o, const Prop& attributes);
    void CheckNeverRuns();
    void CheckNoTarget();
    // Whether a DOACTION runs an action of this name (in any letter case).
    bool RunByDoAction(std::string_view action) const;
    void CheckCycleText(const std::vector<std::pair<ostrimar::CompiledLine, std::size_t>>& lines);
    void CheckLostEnd(const std::vector<std::pair<ostrimar::CompiledLine, std::size_t>>& lines);
    bool IsCreature(std::string_view id) const;
    void CheckCondition(const Obj& o, const ostrimar::CompiledLine& line, std::size_t pos);
    void CheckAtom(const ostrimar::CompiledCondition::Atom& atom, std::size_t pos);
    void CheckStatement(const Obj& o, const ostrimar::CompiledLine& line,
                        const ostrimar::CompiledStatement& statement, std::size_t pos,
                        std::string_view original);
    void CheckChanges(std::string_view value, std::size_t pos, bool list);
    void CheckSetValue(std::string_view upper, const std::array<std::string_view, 4>& a,
                       std::size_t pos);
    void CheckReachability();
    void CheckPathCommands();
    void CheckDeadEnds(const std::vector<const Obj*>& locations, const Obj* start,
                       const std::unordered_map<std::string, std::vector<std::string>>& edges,
                       const std::unordered_set<std::string>& reached);
    void CheckMenus();

    // Whether an ID (as written) names an object; built-in items included.
    const Obj* FindObject(std::string_view id) const;
    bool Known(std::string_view id) const;
    void CheckId(std::string_view id, std::size_t pos, std::string_view what);
    void CheckReference(std::string_view ref, std::size_t pos);
    void CheckKind(std::string_view id, std::size_t pos, std::uint32_t kinds,
                   std::string_view what);
    void CheckContainer(std::string_view c, std::size_t pos, bool remove);

    // Owns the read scenario. The references below and every stored Obj or Prop pointer reach into
    // it.
    std::unique_ptr<ostrimar::ScenarioRead> read_;
    const ostrimar::ScenarioSource& src_;
    const std::string& s_;
    LintResult result_;

    std::deque<Obj>& objects_;
    std::unordered_map<std::string, const Obj*> byId_;  // lower-cased ID -> first object
    std::unordered_set<std::string> builtins_;          // lower-cased
    std::unordered_set<std::string> actionNames_;       // properties DOACTION runs
    std::vector<std::string> idNames_;                  // for suggestions
    // Counts the suggestions CheckId has made. After 50 it adds no more.
    int suggestions_ = 0;

    // Locations a script or a menu makes reachable: GO, ADDCS from no location, menu rows.
    std::vector<std::string> roots_;
    // ADDCS edges: (from location, to).
    std::vector<std::pair<std::string, std::string>> scriptEdges_;
    // GOFIGHT in a location's script, and where it stands.
    std::vector<std::pair<const Obj*, std::size_t>> fights_;
    // ADD(container,item) of the scripts; items added to A from no location.
    std::vector<std::pair<std::string, std::string>> added_;
    // Items that a script of an object other than a location ADDs to A. CheckFights takes any
    // creature among them as one that may turn up in any fight.
    std::vector<std::string> creatureAnywhere_;
    // The script being checked.
    const Prop* script_ = nullptr;
    // Creature commands on a creature's ID: (action, command, creature, where).
    struct CreatureCommand {
        std::string where;  // the object whose script it is
        // Views the name of the property being checked (script_->name). That name lives in the
        // read scenario, so it outlasts this record.
        std::string_view action;
        std::string command;
        std::string creature;
        // Stream offset of the command's first argument, where the finding is placed.
        std::size_t at;
    };
    std::vector<CreatureCommand> creatureCommands_;
    // Lower-cased IDs of objects with a script that may end the game, move the
    // party or hand over to other scripts.
    std::unordered_set<std::string> escapes_;
    // A script moves the party or opens a path from wherever it stands.
    bool movesAnywhere_ = false;
    // Lower-cased locations DOACTION(…,OnEnter) enters; "" when a reference
    // names it.
    std::unordered_set<std::string> enteredByScript_;
    // Lower-cased locations whose OnExit ends the game or moves the party.
    std::unordered_set<std::string> leavingEnds_;
    // ADDCS and REMCS naming both locations: (adds, from, to, where).
    struct PathCommand {
        // True for ADDCS, false for REMCS. `from` keeps "A" or "B" as written.
        bool adds;
        std::string from, to;
        std::size_t at;
    };
    std::vector<PathCommand> pathCommands_;
    // %1 in the Use of a thing without UseTo: (thing, where).
    std::vector<std::pair<std::string, std::size_t>> noTarget_;
    // Lower-cased IDs whose Use RUNACTION or RUNDELAYEDACTION runs.
    std::unordered_set<std::string> runTargets_;
    // Lower-cased menu names SETSTATE gives.
    std::unordered_set<std::string> setStates_;
    // Per script: the string registers READ fills and where each is tested,
    // by line.
    struct RegisterUse {
        // The register's two-digit number, 0 to 99.
        int index;
        // Index of the line within its script, taken from lineIndex_.
        std::size_t line;
        // Stream offset of the test. READ records store 0 here, as they are never reported.
        std::size_t at;
    };
    std::vector<RegisterUse> reads_;
    std::vector<RegisterUse> stringTests_;
    // Set by CheckScript before each line is checked, so that CheckCondition and CheckStatement
    // can tag what they record with the line.
    std::size_t lineIndex_ = 0;
};

// Scans the raw stream, not the compiled scripts, for each '(' that follows the eight letters
// DOACTION in any case. It keeps the text between the first ',' after that '(' and the first ')'.
// «DOACTION(most,OnEnter)» adds "OnEnter"; «DOACTION(x)» adds nothing, since any comma lies past
// the ')'. Names keep their letter case: CheckObjects matches them exactly, RunByDoAction ignores
// case. This must run before CheckObjects.
void Linter::CollectActionNames() {
    // Properties that DOACTION runs by name count as used by every kind.
    for (std::size_t open = s_.find('('); open != std::string::npos;
         open = s_.find('(', open + 1)) {
        // The open < 8 test keeps substr from starting before the beginning of the stream.
        if (open < 8 || ToUpper(std::string_view(s_).substr(open - 8, 8)) != "DOACTION") continue;
        std::size_t p = open;
        std::size_t comma = s_.find(',', p);
        std::size_t close = s_.find(')', p);
        if (comma == std::string::npos || close == std::string::npos || comma > close) continue;
        actionNames_.insert(s_.substr(comma + 1, close - comma - 1));
    }
}

// Must run before any lookup, since it fills byId_, builtins_ and idNames_. An object whose
// lower-cased ID is a built-in item is marked not found and stays out of byId_. Among objects that
// share an ID the first one keeps it, because emplace never replaces; each later one is marked not
// found and reported as an error, with the first one's line. CheckReachability reads the `found`
// flags cleared here.
void Linter::IndexIds() {
    for (const std::string& id : ostrimar::BuiltinItemIds()) builtins_.insert(ToLower(id));
    for (Obj& o : objects_) {
        std::string key = ToLower(o.id);
        if (builtins_.count(key)) {
            o.found = false;
            Report(o.idPos, Severity::kWarning, "duplicate-id",
                   "ID " + Quote(o.id) +
                       " belongs to a built-in menu item: this object is never found");
            continue;
        }
        auto [it, added] = byId_.emplace(key, &o);
        if (!added) {
            o.found = false;
            SourcePosition first = src_.AtStream(it->second->idPos);
            Report(o.idPos, Severity::kError, "duplicate-id",
                   "ID " + Quote(o.id) + " is already used at line " + std::to_string(first.line) +
                       ": this object can never be found");
        } else {
            // Only first definitions, with their written letter case, feed the suggestions.
            idNames_.push_back(o.id);
        }
    }
}

// Case-insensitive. It gives the first object with the ID, and null for a built-in item ID, which
// is held only in builtins_.
const Obj* Linter::FindObject(std::string_view id) const {
    auto it = byId_.find(ToLower(id));
    return it == byId_.end() ? nullptr : it->second;
}

// Built-in item IDs and "sysitemunknown" count as known here, even though FindObject finds no
// object for them.
bool Linter::Known(std::string_view id) const {
    std::string key = ToLower(id);
    return byId_.count(key) || builtins_.count(key) || key == "sysitemunknown";
}

// Reports nothing when the ID is known. An empty ID gets its own message.
void Linter::CheckId(std::string_view id, std::size_t pos, std::string_view what) {
    if (Known(id)) return;
    // An object "SysItemUnknown" answers every unknown ID on purpose.
    if (byId_.count("sysitemunknown")) return;
    // Computed once and reused by every call.
    static const std::string unknown = ostrimar::Cp("Neznámý objekt");
    std::string msg;
    if (id.empty()) {
        msg = "empty ID in " + std::string(what) + ": it would become \"" + unknown + "\"";
    } else {
        msg = "no object has the ID " + Quote(id) + " (" + std::string(what) +
              "): it would become \"" + unknown + "\"";
        // An ID with a blank at either end gets the note about the blank and no suggestion. Other
        // IDs get a suggestion until 50 have been given.
        if (id.front() == ' ' || id.back() == ' ') {
            msg += "; the blank is part of the ID";
        } else if (suggestions_ < 50) {
            ++suggestions_;
            std::string hint = Suggest(id, idNames_);
            if (!hint.empty()) msg += "; did you mean " + Quote(hint) + "?";
        }
    }
    Report(pos, Severity::kWarning, "unknown-id", msg);
}

// The reference letters need no object; anything else must be a known ID.
void Linter::CheckReference(std::string_view ref, std::size_t pos) {
    if (IsReferenceConstant(ref)) return;
    CheckId(ref, pos, "reference");
}

// The container letters pass as they stand. "AC" passes only for removing commands; the caller
// passes `remove` for REM and REMALL.
void Linter::CheckContainer(std::string_view c, std::size_t pos, bool remove) {
    if (c == "A" || c == "B" || c == "C" || c == "D" || c == "L" || (remove && c == "AC")) return;
    CheckId(c, pos, "container");
}

// The kinds the objects of a list must be of; 0: any.
std::uint32_t ListKinds(std::string_view list) {
    if (list == "PathsOnStart") return kLoc;
    if (list == "SpellsOnStart") return kSpell;
    if (list == "InfluencesOnStart" || list == "InfluenceOn" || list == "InfluenceOff" ||
        list == "InfluenceAllOff")
        return kInfl;
    if (list == "StuffOnStart") return kItems;
    return 0;
}

// Names every kind from kKindObjekt to kKindMenuItem whose bit is set, joined by " or "; for
// kItems that gives three kind words. Bits outside that range, such as kGlobal, add no name.
std::string KindNames(std::uint32_t kinds) {
    std::string names;
    for (int k = ostrimar::kKindObjekt; k <= ostrimar::kKindMenuItem; ++k)
        if (kinds & Bit(k))
            names += (names.empty() ? "" : " or ") + std::string(ostrimar::KindWord(k));
    return names;
}

// An ID that no object has passes here, because CheckId reports it already. Any ID also passes
// when kinds is 0. Kind "other" is named as "other" in quotes instead of by a kind word.
void Linter::CheckKind(std::string_view id, std::size_t pos, std::uint32_t kinds,
                       std::string_view what) {
    if (!kinds) return;
    const Obj* o = FindObject(id);
    if (!o || (Bit(o->kind) & kinds)) return;
    Report(pos, Severity::kWarning, "wrong-kind",
           Quote(id) + " in " + std::string(what) + " is of the kind " +
               (o->kind == ostrimar::kKindOther ? std::string("\"other\"")
                                                : std::string(ostrimar::KindWord(o->kind))) +
               ", not " + KindNames(kinds));
}

// Splits at CR, LF and, for comma lists, ','; a CRLF counts as one break. The loop runs while i <=
// size, so a line list that ends in a break gets one more, empty piece, which is checked as an
// empty ID: «a\n» checks "a" and then "". Positions are the stream offsets of the pieces.
void Linter::CheckIdList(const Prop& p, bool commas, std::string_view what) {
    std::string_view v = p.value;
    std::size_t i = 0;
    while (i <= v.size()) {
        std::size_t e = commas ? v.find_first_of("\r\n,", i) : v.find_first_of("\r\n", i);
        if (e == std::string_view::npos) e = v.size();
        std::string_view id = v.substr(i, e - i);
        // The comma-separated lists drop empty pieces; the line lists do not.
        if (!(commas && id.empty())) {
            CheckId(id, p.valueStart + i, what);
            CheckKind(id, p.valueStart + i, ListKinds(p.name), what);
        }
        // Steps over the LF of a CRLF, so that it does not start an empty piece.
        if (e < v.size() && v[e] == '\r' && e + 1 < v.size() && v[e + 1] == '\n') ++e;
        i = e + 1;
    }
}

// With list false the whole value is one piece; with list true it is split at ',', ';', CR and LF.
// Each piece loses its blanks and is upper-cased. Its first three characters are then looked up as
// an attribute code, and the whole piece is parsed by IsValidChange. Empty pieces, from doubled or
// trailing separators, are skipped, and reports stand at the piece's start in the unstripped
// value.
void Linter::CheckChanges(std::string_view value, std::size_t pos, bool list) {
    // The engine drops blanks, upper-cases and reads ';' as ','.
    std::size_t i = 0;
    while (i <= value.size()) {
        std::size_t e = list ? value.find_first_of(",;\r\n", i) : value.size();
        if (e == std::string_view::npos) e = value.size();
        std::string piece =
            ToUpper(ostrimar::RemoveChars(value.substr(i, e - i), ostrimar::MakeSet(" ")));
        if (!piece.empty()) {
            std::string code = piece.substr(0, 3);
            if (ostrimar::AttributeIndex(code) < 0)
                Report(pos + i, Severity::kWarning, "bad-attribute-change",
                       "attribute change " + Quote(piece) +
                           " does not start with an attribute code (STR, HPT, ...)");
            else if (!ostrimar::IsValidChange(piece))
                Report(pos + i, Severity::kWarning, "bad-attribute-change",
                       "attribute change " + Quote(piece) + " does not parse: it changes nothing");
        }
        i = e + 1;
    }
}

// For each object, a Type that leaves it of kind "other" but lies close to a kind word is
// reported. Then each property is checked against the schema and handed to CheckValue or
// CheckScript; a property the schema does not know but that a DOACTION names is checked as a
// script.
void Linter::CheckObjects() {
    for (const Obj& o : objects_) {
        std::string_view type = o.Value("Type");
        // No report when ClosestName finds no kind word near the Type.
        if (!type.empty() && o.kind == ostrimar::kKindOther) {
            static const std::vector<std::string_view> words = {
                "objekt",  "okno",   "predmet", "zbran", "vybaveni",
                "postava", "bytost", "kouzlo",  "vliv",  "menuitem"};
            std::string hint = Suggest(type, words);
            if (!hint.empty())
                Report(o.Get("Type")->valueStart, Severity::kWarning, "unknown-type",
                       "type " + Quote(type) + " is no kind; did you mean " + Quote(hint) +
                           "? The object is of the kind \"other\"");
        }
        // A global object also matches properties that the schema allows for global objects.
        std::uint32_t kindBit = Bit(o.kind) | (o.global ? kGlobal : 0);
        for (const Prop& p : o.props) {
            const PropertySchema* info = FindPropertySchema(p.name);
            // An exact match against the names CollectActionNames kept as written.
            bool action = actionNames_.count(std::string(p.name)) > 0;
            if (!info && !action) {
                std::vector<std::string_view> names;
                for (const PropertySchema& pi : PropertySchemas()) names.push_back(pi.name);
                std::string hint = Suggest(p.name, names);
                // A schema name close to the tag is offered as a typo, and with none the property
                // is used by nothing. In both cases nothing more is checked for this property.
                if (!hint.empty())
                    Report(p.tag, Severity::kWarning, "tag-typo",
                           "<" + std::string(p.name) + "> is no known property; did you mean <" +
                               hint + ">? (tag names are case-sensitive)");
                else
                    Report(p.tag, Severity::kWarning, "unknown-property",
                           "property <" + std::string(p.name) +
                               "> is used by no kind of object and by no DOACTION");
                continue;
            }
            // Reported, but the value is still checked below as the schema says.
            if (info && !(info->kinds & kindBit) && !action) {
                // Kind "other" behaves as a plain object, but any property may be
                // meant for a kind that is written wrongly; report only known kinds.
                std::string kw(ostrimar::KindWord(o.kind));
                Report(p.tag, Severity::kWarning, "unknown-property",
                       "property <" + std::string(p.name) + "> is not used by objects of kind " +
                           (o.kind == ostrimar::kKindOther ? std::string("\"other\"") : kw));
            }
            if (info)
                CheckValue(o, p, info);
            else
                CheckScript(o, p);
        }
    }
}

// Empty values are skipped by every kind of check, and kText accepts anything.
void Linter::CheckValue(const Obj& o, const Prop& p, const PropertySchema* info) {
    if (p.value.empty()) return;
    switch (info->value) {
        case ValueKind::kText:
            break;
        case ValueKind::kInt:
            if (!ostrimar::ParseInt(p.value))
                Report(p.valueStart, Severity::kWarning, "not-a-number",
                       "<" + std::string(p.name) + "> must be a whole number, not " +
                           Quote(p.value) + "; 0 is used");
            break;
        case ValueKind::kScript:
            CheckScript(o, p);
            break;
        case ValueKind::kIdList:
            CheckIdList(p, false, p.name);
            // Spells and influences have lists of their own.
            if (p.name == "ItemsOnStart" && o.kind != ostrimar::kKindMenuItem)
                ForEachListed(p.value, [&](std::string_view id, std::size_t at) {
                    const Obj* item = FindObject(id);
                    if (item &&
                        (item->kind == ostrimar::kKindKouzlo || item->kind == ostrimar::kKindVliv))
                        Report(p.valueStart + at, Severity::kWarning, "wrong-kind",
                               Quote(id) + " is a " + std::string(ostrimar::KindWord(item->kind)) +
                                   ": in ItemsOnStart it is shown as a thing; list it in " +
                                   (item->kind == ostrimar::kKindKouzlo ? "SpellsOnStart"
                                                                        : "InfluencesOnStart"));
                });
            break;
        case ValueKind::kIdListComma:
            CheckIdList(p, true, p.name);
            break;
        case ValueKind::kChanges:
            CheckChanges(p.value, p.valueStart, true);
            break;
        case ValueKind::kDamage: {
            // Terms are split at ',' only. Blanks and line breaks inside a term are dropped and
            // the term is upper-cased before IsValidDamageTerm, so «1k4 fa» is read as 1K4FA.
            // Empty terms are skipped, and the report stands at the raw term's start.
            std::string_view v = p.value;
            std::size_t i = 0;
            while (i <= v.size()) {
                std::size_t e = v.find(',', i);
                if (e == std::string_view::npos) e = v.size();
                std::string term =
                    ToUpper(ostrimar::RemoveChars(v.substr(i, e - i), ostrimar::MakeSet(" \r\n")));
                if (!term.empty() && !IsValidDamageTerm(term))
                    Report(p.valueStart + i, Severity::kWarning, "bad-dice",
                           "damage term " + Quote(term) +
                               " does not parse: write dice or a number with an optional damage "
                               "kind, e.g. 1K10+3BL");
                i = e + 1;
            }
            break;
        }
    }
}

// ---------------------------------------------------------------- scripts

void Linter::CheckScript(const Obj& o, const Prop& p) {
    // Checks every line of one script property. script_ tells CheckStatement which property it is
    // in, and reads_ and stringTests_ are emptied so that the READ test at the end sees only this
    // script. Each checked line is kept with its stream offset for the whole-script checks at the
    // end.
    script_ = &p;
    reads_.clear();
    stringTests_.clear();
    const ostrimar::CompiledScript script = ostrimar::CompileScript(p.value);
    bool continuesCondition = false;  // the line before had a condition and went on
    bool stoppable = false;           // a line before could end the run under a condition
    std::vector<std::pair<ostrimar::CompiledLine, std::size_t>> lines;
    for (const ostrimar::CompiledScript::Line& line : script.lines) {
        const std::size_t pos = p.valueStart + line.at;
        // Set before the line is checked, so READs and string tests on it carry its index.
        lineIndex_ = lines.size();
        lines.emplace_back(
            CheckScriptLine(o, line.placeholders ? line.text : line.compiled->text, pos), pos);
        const ostrimar::CompiledLine& compiled = lines.back().first;
        // RUNDELAYEDACTION runs the object's Use: a Use that schedules itself
        // with nothing that can stop it runs for the rest of the game.
        if (p.name == "Use") {
            // From a line with both a condition and HALT onward, this line included, nothing more
            // is reported. Only an unconditional, unnegated RUNDELAYEDACTION of the object's own
            // ID, in any letter case, is reported, and at most once per line.
            if (compiled.HasCondition() && compiled.haltAt != std::string::npos) stoppable = true;
            for (const ostrimar::CompiledStatement& st : compiled.statements) {
                if (stoppable || compiled.HasCondition() || compiled.negated ||
                    st.upper != "RUNDELAYEDACTION" || !ostrimar::EqualsIgnoreCase(st.args[0], o.id))
                    continue;
                Report(pos + compiled.bodyAt + st.keywordAt, Severity::kWarning, "self-scheduling",
                       "the Use of " + Quote(o.id) +
                           " schedules itself again at every run and nothing can stop it: put "
                           "RUNDELAYEDACTION on a line with a condition");
                break;
            }
        }
        // Authors end a line with a blank when its text goes on in the next
        // one; that next line shows whatever the first one's condition said.
        if (continuesCondition && !compiled.ConditionTaken() && !compiled.negated &&
            !compiled.Body().empty())
            Report(pos, Severity::kWarning, "continued-condition",
                   "this line goes on from a line with a condition but has none of its own: "
                   "it is shown whether that condition holds or not; repeat the condition");
        const std::string_view body = compiled.Body();
        // The next line counts as a continuation when this one has a condition, a body that ends
        // in a blank, and no '&' remark, which holds when length equals the text's size.
        continuesCondition = compiled.HasCondition() && !body.empty() && body.back() == ' ' &&
                             compiled.length == compiled.text.size();
    }
    CheckLostEnd(lines);
    if (o.global && p.name == "Cyklus") CheckCycleText(lines);
    // Every condition of a run is read before its first command: a READ
    // answer is there only for the next run.
    // A test on READ's own line is of the value before it, asked on purpose.
    for (const RegisterUse& test : stringTests_) {
        if (std::none_of(reads_.begin(), reads_.end(), [&](const RegisterUse& r) {
                return r.index == test.index && r.line < test.line;
            }))
            continue;
        char reg[8];
        std::snprintf(reg, sizeof reg, "S%02d", test.index);
        Report(test.at, Severity::kWarning, "read-answer",
               std::string("this condition tests ") + reg + ", which READ in the same script " +
                   "asks for: conditions are read before the script runs, so it sees the old " +
                   "value; test the answer in a script that RUNACTION runs after READ");
        break;
    }
}

// The cycle empties the text pane before each run in which a line is
// selected: a line selected whenever its condition holds, that changes
// nothing the condition reads, wipes the pane at every tick («[A=les] Šumí
// vítr.», «SET(C01,+1);»).
void Linter::CheckCycleText(
    const std::vector<std::pair<ostrimar::CompiledLine, std::size_t>>& lines) {
    // What the script sets: "P05", "C01", "S02", and points by name.
    std::unordered_set<std::string> set;
    // Registers are keyed by the first three characters of SET's first argument, upper-cased, so
    // SET(c01,+1) counts as C01. Points are keyed as "point " plus the lower-cased name. A CYKLUS
    // command anywhere in the script ends the check with no report.
    for (const auto& entry : lines)
        for (const ostrimar::CompiledStatement& st : entry.first.statements) {
            if (st.upper == "SET" && st.args[0].size() >= 3)
                set.insert(ToUpper(st.args[0].substr(0, 3)));
            if (st.upper == "ADDPOINT" || st.upper == "REMPOINT")
                set.insert("point " + ToLower(st.args[0]));
            if (st.upper == "CYKLUS") return;  // the script switches itself off
        }
    // Lines with a blank body, a command that ends the game, or HALT are left alone.
    for (const auto& [line, pos] : lines) {
        const bool ends =
            std::any_of(line.statements.begin(), line.statements.end(), [](const auto& st) {
                return st.upper == "WIN" || st.upper == "LOSE" || st.upper == "SYSTEMACTIONENDGAME";
            });
        if (line.Body().find_first_not_of(' ') == std::string_view::npos || ends ||
            line.haltAt != std::string::npos)
            continue;
        bool changes = false;
        // A line is not reported when its condition reads time, chance or the run before, or a
        // register or point that the script itself sets. «[C01m5] …» with SET(C01,+1) anywhere in
        // the script builds "C01" and finds it. A line without a condition has no atoms and is
        // always reported.
        for (const auto& atom : line.condition.Atoms())
            for (const ostrimar::AtomTest& t : atom.tests) {
                char reg[8];
                using T = ostrimar::AtomTest;
                switch (t.kind) {
                    case T::kTimer:
                    case T::kPst:
                    case T::kFirst:
                    case T::kNoFirst:
                    case T::kLast:
                    case T::kElse:
                        changes = true;  // time, chance or the run before
                        break;
                    case T::kSwitch:
                    case T::kCounter:
                    case T::kString:
                        std::snprintf(reg, sizeof reg, "%c%02d",
                                      t.kind == T::kSwitch    ? 'P'
                                      : t.kind == T::kCounter ? 'C'
                                                              : 'S',
                                      t.index % 100);
                        changes = changes || set.count(reg);
                        break;
                    case T::kIsPoint:
                        changes = changes || set.count("point " + t.a);
                        break;
                    default:
                        break;
                }
            }
        if (changes) continue;
        Report(pos, Severity::kWarning, "cycle-text",
               "the cycle empties the text pane before each run in which a line is selected: this "
               "line is selected at every tick while its condition holds and wipes what the player "
               "is reading; let it change what its condition tests (SET(P20,1)) or test a timer");
    }
}

// WIN; and LOSE; end the game when the run ends; a script run after them, on
// a later line that runs with them, starts afresh and forgets the end.
void Linter::CheckLostEnd(
    const std::vector<std::pair<ostrimar::CompiledLine, std::size_t>>& lines) {
    // For each line with WIN or LOSE and no HALT, the later lines are scanned until one holds
    // HALT. A later line runs with the end when either of the two lines has no condition, or when
    // both have the same negation and condition text; other lines are skipped without stopping the
    // scan. The first such line with a command from StartsScript is reported, and the whole check
    // stops at that first report.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ostrimar::CompiledLine& end = lines[i].first;
        const auto win = std::find_if(end.statements.begin(), end.statements.end(), [](auto& st) {
            return st.upper == "WIN" || st.upper == "LOSE";
        });
        if (win == end.statements.end() || end.haltAt != std::string::npos) continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const ostrimar::CompiledLine& later = lines[j].first;
            if (later.haltAt != std::string::npos) break;
            const bool runsWith =
                !later.HasCondition() || !end.HasCondition() ||
                (later.negated == end.negated && later.conditionText == end.conditionText);
            if (!runsWith) continue;
            const auto nested = std::find_if(later.statements.begin(), later.statements.end(),
                                             [](auto& st) { return StartsScript(st.upper); });
            if (nested == later.statements.end()) continue;
            Report(lines[j].second + later.bodyAt + nested->keywordAt, Severity::kWarning,
                   "end-not-last",
                   nested->upper + " may run after the " + win->upper +
                       "; of a line before it: a script it runs starts afresh and the game "
                       "does not end; put " +
                       win->upper + "; after it");
            return;
        }
    }
}

// `original` keeps the line as written, because CheckStatement needs it to tell which arguments
// placeholders build.
ostrimar::CompiledLine Linter::CheckScriptLine(const Obj& o, std::string line, std::size_t pos) {
    const std::string original = line;
    // Placeholders are replaced first; keep the positions by writing digits over
    // them, which neither conditions nor keywords take for anything.
    const std::size_t comment = line.find('&');
    for (std::size_t at = line.find('@'); at != std::string::npos; at = line.find('@', at + 1)) {
        std::size_t semi = line.find(';', at);
        if (at > comment) break;
        if (semi == std::string::npos) {
            Report(pos + at, Severity::kWarning, "unclosed-placeholder",
                   "placeholder without its closing ';': only the '@' is removed");
            // Only the '@' is overwritten, and the search goes on from the next character.
            line[at] = '0';
            continue;
        }
        // Runs from the '@' to the ';' inclusive: «@D.name;» gives the reference "D" and the field
        // "name".
        std::string_view token = std::string_view(line).substr(at, semi - at + 1);
        // A blank, bracket or comma before the ';' means the ';' found belongs to later text.
        std::size_t bad = token.find_first_of(" ()[],");
        if (bad != std::string_view::npos) {
            Report(pos + at, Severity::kWarning, "unclosed-placeholder",
                   "placeholder " + Quote(token.substr(0, bad)) +
                       " is not closed by ';' before the text goes on: it swallows everything up "
                       "to the next ';'");
        } else {
            std::size_t dot = token.find('.');
            if (dot != std::string_view::npos) {
                std::string_view ref = token.substr(1, dot - 1);
                CheckReference(ref, pos + at + 1);
                const std::string_view field = token.substr(dot + 1, token.size() - dot - 2);
                if (!ostrimar::IsPlaceholderField(field))
                    Report(pos + at + dot + 1, Severity::kWarning, "placeholder-field",
                           "a placeholder has no field " + Quote(field) +
                               ": it inserts nothing; the fields are name, sex and the "
                               "attribute codes (STR, HPT, ...)");
            } else {
                Report(pos + at, Severity::kWarning, "placeholder-field",
                       "placeholder " + Quote(token) +
                           " has no '.': it is removed and inserts nothing; write e.g. @D.name;");
            }
        }
        // Even a malformed token is overwritten up to its ';'. The length stays the same, so later
        // positions still match the stream.
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(at),
                  line.begin() + static_cast<std::ptrdiff_t>(semi + 1), '0');
    }
    // The line as the interpreter reads it.
    const ostrimar::CompiledLine compiled = ostrimar::CompileLine(std::move(line));
    using Brackets = ostrimar::CompiledLine::Brackets;
    // On a negated line the report moves one character in.
    const std::size_t bracket = compiled.negated ? 1 : 0;
    if (compiled.brackets == Brackets::kUnclosed)
        Report(pos + bracket, Severity::kWarning, "unbalanced-brackets",
               "'[' has no matching ']': the line has no condition and the brackets are "
               "shown as text");
    if (compiled.brackets == Brackets::kTooShort)
        Report(pos + bracket, Severity::kWarning, "unbalanced-brackets",
               "a condition needs at least two characters after its ']' (a blank and the "
               "text): this one is shown as text");
    // Only a condition that the compiler took is checked. Every statement is checked, and then the
    // text around them.
    if (compiled.ConditionTaken()) CheckCondition(o, compiled, pos + compiled.conditionAt);
    for (const ostrimar::CompiledStatement& statement : compiled.statements)
        CheckStatement(o, compiled, statement, pos, original);
    CheckLineText(compiled, pos);
    return compiled;
}

// What the engine reads differently from what the author most likely meant.
void Linter::CheckLineText(const ostrimar::CompiledLine& line, std::size_t pos) {
    // The stream offset of the body, from which the positions of statements and waits are counted.
    const std::string_view body = line.Body();
    const std::size_t at = pos + line.bodyAt;
    const auto& statements = line.statements;
    // WIN; and LOSE; end the game when the run ends; the commands after them
    // run first, and a script they run starts afresh and forgets the end.
    for (std::size_t i = 0; i < statements.size(); ++i) {
        const std::string& upper = statements[i].upper;
        if (upper != "WIN" && upper != "LOSE") continue;
        for (std::size_t j = i + 1; j < statements.size(); ++j) {
            if (!StartsScript(statements[j].upper)) continue;
            Report(at + statements[i].keywordAt, Severity::kWarning, "end-not-last",
                   upper + "; is followed by " + statements[j].upper +
                       " on its line: a script run after it keeps the game from ending; put " +
                       upper + "; last");
            break;
        }
        break;
    }
    // A command written at the end of the line without its ';'.
    const std::size_t done = statements.empty() ? line.statementsAt : statements.back().end;
    std::string_view tail = body.substr(std::min(done, body.size()));
    while (!tail.empty() && tail.back() == ' ') tail.remove_suffix(1);
    if (!tail.empty() && tail.back() == ')') {
        const std::size_t open = tail.find('(');
        if (open != std::string_view::npos) {
            std::string_view head = tail.substr(0, open);
            const std::size_t cut = head.find_last_of(" !,.:?");
            const std::size_t kw = cut == std::string_view::npos ? 0 : cut + 1;
            const std::string upper = ToUpper(head.substr(kw));
            if (!upper.empty() && FindBuiltinCommand(upper))
                Report(at + done + kw, Severity::kWarning, "missing-semicolon",
                       Quote(tail.substr(kw)) +
                           " has no ';' after it: the player reads it as text; write " +
                           std::string(tail.substr(kw)) + ";");
        }
    }
    // WAIT; keeps one character after it in the run: a blank, or the line's end.
    if (line.waitAt != std::string::npos && line.waitAt + 5 < body.size() &&
        body[line.waitAt + 5] != ' ')
        Report(at + line.waitAt + 5, Severity::kWarning, "wait-blank",
               "the text right after WAIT; shows its first letter before the wait and the rest "
               "after it: put a blank after WAIT;");
    // «Sedí tu troll & jeho kyj.»: everything from the '&' on is a remark.
    if (line.length < line.text.size()) {
        const std::string_view before = std::string_view(line.text).substr(0, line.length);
        const std::string_view after = std::string_view(line.text).substr(line.length + 1);
        const std::size_t last = before.find_last_not_of(' ');
        const std::size_t next = after.find_first_not_of(' ');
        const auto letter = [](char c) {
            return IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 0xC0;
        };
        if (last != std::string_view::npos && next != std::string_view::npos &&
            letter(before[last]) && letter(after[next]) && last >= line.bodyAt)
            Report(pos + line.length, Severity::kWarning, "remark-in-text",
                   "everything from this '&' on is a remark the player never sees, commands "
                   "included: write 'a' in the text, or end the sentence before the remark");
    }
    // «NOFIRST Jsi v krčmě.»: a condition word without its brackets.
    if (!line.HasCondition() && !line.negated) {
        // FIRST, LAST and ELSE also begin English text («FIRST MATE …»).
        for (std::string_view word : {"NOFIRST", "ISFIGHT"}) {
            if (body.size() > word.size() && body.substr(0, word.size()) == word &&
                body[word.size()] == ' ') {
                Report(at, Severity::kWarning, "condition-in-text",
                       Quote(word) + " without brackets is shown to the player as text: write [" +
                           std::string(word) + "]");
                break;
            }
        }
    }
    // «…text.[!ISPOINT(ukol)] More»: a condition only starts a line.
    for (std::size_t open = body.find('['); open != std::string_view::npos;
         open = body.find('[', open + 1)) {
        if (open == 0) continue;
        const std::size_t close = body.find(']', open);
        if (close == std::string_view::npos || close == open + 1) continue;
        const auto condition =
            ostrimar::CompiledCondition::Compile(body.substr(open + 1, close - open - 1));
        const auto& atoms = condition.Atoms();
        const bool looksLikeOne =
            !atoms.empty() &&
            std::all_of(atoms.begin(), atoms.end(), [](const auto& a) { return !a.tests.empty(); });
        if (!looksLikeOne) continue;
        const bool indented =
            !line.HasCondition() && !line.negated && body.find_first_not_of(' ') == open;
        Report(at + open, Severity::kWarning, "condition-in-text",
               indented ? "the blanks before this condition make it text, shown to the player: a "
                          "condition must be the first thing on its line"
                        : "a condition in the middle of a line is shown to the player as text: "
                          "start a new line for it (a '#' in the file)");
        break;
    }
}

void Linter::CheckCondition(const Obj&, const ostrimar::CompiledLine& line, std::size_t pos) {
    const std::string_view cond = line.conditionText;
    const auto& atoms = line.condition.Atoms();
    // The groups between the atoms: brackets inside an atom are its own.
    int groups = 0;
    std::size_t firstOpen = std::string::npos;
    std::size_t next = 0;
    // Atoms are taken in the order of their starts, and the scan jumps over each atom's text, so
    // only brackets between atoms count here. A closer with no group open is reported and the
    // count is reset to 0. firstOpen is the opener that last took the count from 0 to 1.
    for (std::size_t i = 0; i < cond.size(); ++i) {
        if (next < atoms.size() && i == atoms[next].at) {
            i += atoms[next++].text.size() - 1;
            continue;
        }
        char c = cond[i];
        if (c == '(' || c == '[') {
            if (groups == 0) firstOpen = i;
            ++groups;
        } else if (c == ')' || c == ']') {
            if (--groups < 0) {
                Report(pos + i, Severity::kWarning, "unbalanced-brackets",
                       std::string("'") + c + "' in the condition closes no group");
                groups = 0;
            }
        }
    }
    // Within an atom, more openers than closers of either kind is reported, and every atom then
    // goes to CheckAtom.
    for (const auto& atom : atoms) {
        const std::string& text = atom.text;
        auto open = [&](char o, char c) {
            return std::count(text.begin(), text.end(), o) >
                   std::count(text.begin(), text.end(), c);
        };
        if (open('(', ')') || open('[', ']'))
            Report(pos + atom.at, Severity::kWarning, "unbalanced-brackets",
                   "'(' in condition atom " + Quote(text) + " is not closed");
        CheckAtom(atom, pos + atom.at);
    }
    if (groups > 0)
        Report(pos + firstOpen, Severity::kWarning, "unbalanced-brackets",
               "group opened here in the condition is not closed");
    // «P01=1 P02=1» folds to true; «IN(D,x)ISPOINT(y)» is one atom of no
    // meaning past its first ")".
    const auto& nodes = line.condition.Nodes();
    const bool joined = std::any_of(nodes.begin(), nodes.end(), [](const auto& n) {
        return n.kind == ostrimar::CompiledCondition::Node::kJoined;
    });
    // String tests are kept for the READ check at the end of CheckScript, tagged with this line's
    // index.
    for (const auto& atom : atoms)
        for (const ostrimar::AtomTest& test : atom.tests)
            if (test.kind == ostrimar::AtomTest::kString)
                stringTests_.push_back({test.index, lineIndex_, pos + atom.at});
    // `glued` is the offset, within the condition, of a letter or '%' right after the ')' that
    // closes an atom's outermost bracket. In «IN(D,x)ISPOINT(y)» it is the 'I' of ISPOINT. Only
    // the first one is kept.
    std::size_t glued = std::string::npos;
    for (const auto& atom : atoms) {
        int depth = 0;
        for (std::size_t i = 0; i < atom.text.size() && glued == std::string::npos; ++i) {
            const char c = atom.text[i];
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0 && i + 1 < atom.text.size() &&
                (IsAsciiLetter(atom.text[i + 1]) || atom.text[i + 1] == '%'))
                glued = atom.at + i + 1;
        }
    }
    // Reported once: at the glued letter, or at the condition's start when only a joined node
    // shows the missing operator.
    if (glued != std::string::npos || joined)
        Report(pos + (glued != std::string::npos ? glued : 0), Severity::kWarning, "no-operator",
               "two conditions with no operator between them: the condition is always true; "
               "join them with ';' (and) or '|' (or)");
}

// Each form returns after its own checks, so only the first matching branch applies.
void Linter::CheckAtom(const ostrimar::CompiledCondition::Atom& compiled, std::size_t pos) {
    using Test = ostrimar::AtomTest;
    const std::string_view atom = compiled.text;
    auto unknown = [&](const std::string& why) {
        Report(pos, Severity::kWarning, "unknown-condition",
               "condition " + Quote(atom) + " " + why + ": it is always true");
    };
    const std::vector<Test>& tests = compiled.tests;
    // A location test compares its ID exactly, so an ID found only by the case-insensitive lookup
    // is reported with the written form. The ID is taken to start two characters in.
    if (!tests.empty() && (tests[0].kind == Test::kLocation || tests[0].kind == Test::kPrevious)) {
        const std::string& id = tests[0].a;
        const Obj* obj = FindObject(id);
        if (!obj)
            CheckId(id, pos + 2, "location test");
        else if (obj->id != id)
            Report(pos + 2, Severity::kWarning, "unknown-id",
                   "A= and B= compare exactly: the location is written " + Quote(obj->id));
        return;
    }
    // Registers: why an atom that looks like one compiles to no test.
    char first = atom[0];
    // Only atoms shaped like a register reach this branch: P, C, S or T in either case, two
    // digits, and at least one more character. «T25=10» gives index 25, operator '=' and number
    // "10", and is reported because timer 25 is past 19; «C05x3» passes. A register-shaped atom
    // returns here whatever its compiled tests, so switches get no check at all.
    if (atom.size() > 3 && std::strchr("PpCcSsTt", first) && IsDigit(atom[1]) && IsDigit(atom[2])) {
        int index = (atom[1] - '0') * 10 + (atom[2] - '0');
        // Clearing bit 0x20 upper-cases the ASCII letter.
        char up = static_cast<char>(first & ~0x20);
        char op = atom[3];
        if (up == 'C' || up == 'T') {
            // A counter's number is read from at most three characters after the operator, a
            // timer's from all of them.
            std::string_view number = atom.substr(4, up == 'C' ? 3 : std::string_view::npos);
            bool digits = !number.empty() && std::all_of(number.begin(), number.end(), IsDigit);
            // strchr also finds the terminating NUL, so '\0' is ruled out by a test of its own.
            if (!std::strchr("=mvx", op) || op == '\0')
                unknown(std::string("has the operator '") + op + "' (use =, m, v or x)");
            else if (!digits)
                unknown("compares with no number");
            else if (up == 'T' && index > 19)
                unknown("names timer " + std::to_string(index) + " (there are 0 to 19)");
        } else if (up == 'S' && index > 19) {
            unknown("names string " + std::to_string(index) + " (there are 0 to 19)");
        }
        return;
    }
    if (!tests.empty() && tests[0].kind == Test::kEventParam) {
        // An empty %1 test names nothing; otherwise the ID is taken to start three characters in.
        if (!tests[0].a.empty()) CheckId(tests[0].a, pos + 3, "%1 test");
        return;
    }
    // «ISPOINT(most)=0»: the form ends at its ")"; what follows is read as
    // part of the argument.
    const std::size_t open = atom.find('(');
    // Applies only to an atom the compiler gave a test that has both a '(' and a ')' and does not
    // end with ')'.
    if (!tests.empty() && open != std::string_view::npos && atom.back() != ')' &&
        atom.find(')') != std::string_view::npos) {
        Report(pos, Severity::kWarning, "unknown-condition",
               "condition " + Quote(atom) +
                   " has text after its ')', which is read as part of its argument: it does not "
                   "test what it seems to; to negate a condition, write '!' before it");
        return;
    }
    if (!tests.empty()) {
        const Test& t = tests.front();
        // Where the first argument begins: after «NAME(».
        ForEachNamedIn(t, pos + atom.find('(') + 1,
                       [&](const std::string& name, std::size_t at, Named named, const char* how) {
                           if (named == Named::kReference)
                               CheckReference(name, at);
                           else if (named == Named::kPlace)
                               CheckId(name, at,
                                       std::string_view(how) == "IN" ? "container" : "location");
                           else
                               CheckId(name, at, how);
                       });
        switch (t.kind) {
            case Test::kIsAttr:
                // Only the first three characters of the second argument must form an attribute
                // code.
                if (ostrimar::AttributeIndex(std::string_view(t.b).substr(0, 3)) < 0)
                    unknown("tests no attribute code");
                return;
            case Test::kPst: {
                // A whole number, or one with up to three decimals after a dot.
                const std::string_view v = ArgumentOf(atom, 4);
                const std::size_t dot = v.find('.');
                const auto digits = [](std::string_view d) {
                    return std::all_of(d.begin(), d.end(), [](char c) { return IsDigit(c); });
                };
                if (v.empty() || !digits(v.substr(0, dot)) ||
                    (dot != std::string_view::npos && !digits(v.substr(dot + 1))))
                    unknown("takes a percentage such as 12.5, with a dot");
                return;
            }
            case Test::kMinMoney: {
                // The argument after the nine characters of the name and its '('. ParseInt must
                // accept it.
                const std::string_view v = ArgumentOf(atom, 9);
                if (!ostrimar::ParseInt(v)) unknown("takes a number of coins");
                return;
            }
            default:
                return;
        }
    }
    // Reached only by atoms that have no test at all.
    unknown("has no known form");
}

// Checks one statement of a line: its brackets, its keyword, then each argument against the
// command's signature. Along the way it records what the whole-game checks need: fights, added
// items, escapes, map roots and edges, creature, target and path commands. `pos` is the line's
// stream offset, and positions counted in the body are turned into line positions by adding
// bodyAt.
void Linter::CheckStatement(const Obj& o, const ostrimar::CompiledLine& line,
                            const ostrimar::CompiledStatement& statement, std::size_t pos,
                            std::string_view original) {
    // Positions in the line, from positions in its body.
    const std::size_t body = line.bodyAt;
    const std::string_view st =
        line.Body().substr(statement.begin, statement.end - statement.begin);
    const bool hasArgs = statement.hasArguments;
    if (hasArgs && !statement.argumentsMatched)
        Report(pos + body + statement.end - 2, Severity::kWarning, "unbalanced-parens",
               "')' has no matching '(' in this statement");
    // Without arguments, a '(' with no ')' after it before the final character ends the check of
    // this statement.
    if (!hasArgs) {
        std::string_view head = st.substr(0, st.size() - 1);
        std::size_t lastOpen = head.rfind('(');
        if (lastOpen != std::string_view::npos &&
            head.find(')', lastOpen) == std::string_view::npos) {
            Report(pos + body + statement.begin + lastOpen, Severity::kWarning, "unbalanced-parens",
                   "'(' is not closed before the ';' that ends the statement");
            return;
        }
    }
    const std::string_view keyword = statement.keyword;
    const std::size_t kwAt = body + statement.keywordAt;
    // A statement with neither keyword nor arguments has nothing to check.
    if (keyword.empty() && !hasArgs) return;
    const std::string& upper = statement.upper;
    const ostrimar::CommandEntry* command = FindBuiltinCommand(upper);
    // The engine looks for «HALT;» and «WAIT;» as they stand.
    if ((upper == "HALT" || upper == "WAIT") && keyword != upper)
        Report(pos + kwAt, Severity::kWarning, "keyword-case",
               upper == "HALT"
                   ? Quote(std::string(keyword) + ";") +
                         " is shown as text: the run ends only at HALT; in capitals"
                   : Quote(std::string(keyword) + ";") +
                         " holds nothing back: the engine waits only at WAIT; in capitals");
    // HALT; is no command: the run ends where it stands.
    if (upper == "HALT") return;
    // Unknown keywords are reported only when they look like commands: with arguments, in capitals
    // with at least three characters, or capitalised with a near command name. The near name is
    // looked for only in those cases.
    if (!command) {
        // Narrative text may contain ';' ("Bylo ticho; nikdo..."): only what
        // looks like a command is reported.
        static const std::vector<std::string> names = [] {
            std::vector<std::string> v;
            for (const ostrimar::CommandEntry& e : ostrimar::BuiltinCommands()) v.push_back(e.name);
            return v;
        }();
        bool ascii = !keyword.empty() && std::all_of(keyword.begin(), keyword.end(), [](char c) {
            return IsAsciiLetter(c) || IsDigit(c) || c == '_';
        });
        // Digits and '_' do not break allUpper; only lower-case ASCII letters do.
        bool allUpper = ascii && keyword.size() >= 3 &&
                        std::all_of(keyword.begin(), keyword.end(),
                                    [](char c) { return !(c >= 'a' && c <= 'z'); });
        // Commands are written with a capital (ADD, MenuSet); the last word of a
        // clause rarely is.
        bool capital = ascii && keyword[0] >= 'A' && keyword[0] <= 'Z';
        // Looked for only where it can matter: most keywords are narrative.
        std::string hint = ascii && keyword.size() >= 3 && (hasArgs || capital || allUpper)
                               ? Suggest(upper, names)
                               : std::string();
        if (hasArgs || (capital && !hint.empty()) || allUpper) {
            std::string msg = keyword.empty()
                                  ? std::string("statement with arguments but no keyword")
                                  : Quote(keyword) + " is no command";
            msg += ": the statement is shown to the player as text";
            if (!hint.empty()) msg += "; did you mean " + hint + "?";
            Report(pos + kwAt, Severity::kWarning, "unknown-command", msg);
        }
        return;
    }
    // What the fights need: where GOFIGHT runs and which creatures scripts bring.
    if (upper == "GOFIGHT" && o.kind == ostrimar::kKindOkno) fights_.push_back({&o, pos + kwAt});
    // ADD into A from a location's script puts the item in that location. From any other object's
    // script the item joins creatureAnywhere_. Any other container is recorded by name.
    if (upper == "ADD" && hasArgs) {
        const std::string& into = statement.args[0];
        if (into == "A" && o.kind != ostrimar::kKindOkno)
            creatureAnywhere_.push_back(statement.args[1]);
        else
            added_.emplace_back(into == "A" ? o.id : into, statement.args[1]);
    }
    // Commands that let the object's script end the game or lead elsewhere; the array's size must
    // match its 12 names. CheckDeadEnds reads escapes_, and the object is recorded whether the
    // command has arguments or not.
    static const std::array<std::string_view, 12> kEscapes = {"WIN",
                                                              "LOSE",
                                                              "GO",
                                                              "ADDCS",
                                                              "MENUSET",
                                                              "DOACTION",
                                                              "RUNACTION",
                                                              "ADDPOL",
                                                              "SETSTATE",
                                                              "RUNDELAYEDACTION",
                                                              "SYSTEMACTIONENDGAME",
                                                              "MENUITEMSET"};
    if (std::find(kEscapes.begin(), kEscapes.end(), upper) != kEscapes.end())
        escapes_.insert(ToLower(o.id));
    const bool entersPlace =
        upper == "DOACTION" && ostrimar::EqualsIgnoreCase(statement.args[1], "OnEnter");
    // A script not on a location that moves the party or opens a path from A or B may act
    // anywhere, and that turns CheckDeadEnds off.
    if (o.kind != ostrimar::kKindOkno &&
        (upper == "GO" || entersPlace ||
         (upper == "ADDCS" && (statement.args[0] == "A" || statement.args[0] == "B"))))
        movesAnywhere_ = true;
    // A location a script enters may be entered during a fight.
    if (entersPlace) {
        // A reference target is stored as "", which CheckCreatureCommands takes as any location.
        if (IsReferenceConstant(statement.args[0]))
            enteredByScript_.insert("");
        else
            enteredByScript_.insert(ToLower(statement.args[0]));
    }
    // Only within an OnExit script.
    if (script_ && script_->name == "OnExit" &&
        (upper == "WIN" || upper == "LOSE" || upper == "GO"))
        leavingEnds_.insert(ToLower(o.id));
    // Both sets are lower-cased. A command written without arguments records an empty name.
    if (upper == "SETSTATE") setStates_.insert(ToLower(statement.args[0]));
    if (upper == "RUNACTION" || upper == "RUNDELAYEDACTION")
        runTargets_.insert(ToLower(statement.args[0]));
    if (upper == "READ") {
        const std::string& r = statement.args[0];
        // Only a string register written as S or s and two digits, exactly three characters, is
        // recorded. `at` stays 0, as READs are never reported.
        if (r.size() == 3 && (r[0] == 'S' || r[0] == 's') && IsDigit(r[1]) && IsDigit(r[2]))
            reads_.push_back({(r[1] - '0') * 10 + (r[2] - '0'), lineIndex_, 0});
    }
    // Everything below reads the arguments.
    if (!hasArgs) return;
    // A creature's ID names a fighter only while a fight runs.
    static const std::array<std::string_view, 10> kCreatureCommands = {
        "SETATTRIB",     "CHANGEATTRIB", "CHANGEATTRIBFIGHT", "HARM",     "KRYT",
        "SETFIGHTSTYLE", "ADDVLIV",      "REMVLIV",           "ADDSPELL", "REMSPELL"};
    // A target that resolves to a creature (bytost) is recorded with the offset of the arguments.
    // Reference letters are skipped, as they name no fixed object.
    if (script_ &&
        std::find(kCreatureCommands.begin(), kCreatureCommands.end(), upper) !=
            kCreatureCommands.end() &&
        !IsReferenceConstant(statement.args[0])) {
        const Obj* target = FindObject(statement.args[0]);
        if (target && target->kind == ostrimar::kKindBytost)
            creatureCommands_.push_back(
                {o.id, script_->name, upper, target->id, pos + body + statement.argumentsAt});
    }
    // %1 names the target a UseTo chose; a plain Use chose none.
    if (script_ && script_->name == "Use" && statement.args[0] == "%1" &&
        std::find(kCreatureCommands.begin(), kCreatureCommands.end(), upper) !=
            kCreatureCommands.end() &&
        o.kind != ostrimar::kKindKouzlo && o.Value("UseTo").find('1') == std::string_view::npos)
        noTarget_.push_back({o.id, pos + body + statement.argumentsAt});
    // Where each argument begins in the line; the ones not written stand
    // just past the last one.
    const std::array<std::string, 4>& args = statement.args;
    // `written` counts the arguments by their commas, at most 4. For «ADD(C,klic)» it is 2: at[1]
    // lies 2 past at[0], at[2] lies 5 past at[1], just after "klic", and at[3] equals at[2]. This
    // rests on each args[n] holding the written text between two commas.
    const std::size_t written = std::min<std::size_t>(
        4, 1 + static_cast<std::size_t>(
                   std::count(statement.arguments.begin(), statement.arguments.end(), ',')));
    std::array<std::size_t, 4> at{};
    at[0] = body + statement.argumentsAt;
    for (std::size_t n = 1; n < 4; ++n)
        at[n] = n <= written ? at[n - 1] + args[n - 1].size() + 1 : at[n - 1];
    std::array<std::string_view, 4> a;
    for (std::size_t n = 0; n < 4; ++n) a[n] = args[n];
    // The signature has one letter per argument, and letters past the fourth are not read.
    std::string_view kinds = command->signature;
    for (std::size_t n = 0; n < kinds.size() && n < 4; ++n) {
        std::string_view v = a[n];
        std::size_t vp = pos + at[n];
        // An argument built by a placeholder is known only while the game runs.
        if (at[n] < original.size() &&
            original.substr(at[n], v.size()).find('@') != std::string_view::npos)
            continue;
        switch (kinds[n]) {
            case 'C':
                // REM and REMALL also accept AC.
                CheckContainer(v, vp, upper == "REM" || upper == "REMALL");
                break;
            case 'R':
                CheckReference(v, vp);
                break;
            case 'I':
                // «ADD(klic,A)»: a container or reference where the ID belongs.
                if (n > 0 && !Known(v) && (IsReferenceConstant(v) || v == "C" || v == "L") &&
                    Known(a[0])) {
                    Report(vp, Severity::kWarning, "unknown-id",
                           Quote(v) + " stands where " + upper + " wants an ID, and " +
                               Quote(a[0]) + " where it wants " +
                               (kinds[0] == 'C' ? "a container" : "a reference") +
                               ": the arguments are swapped; write " + upper + "(" +
                               std::string(v) + "," + std::string(a[0]) + ")");
                    break;
                }
                CheckId(v, vp, upper);
                if (upper == "ADDCHAR")
                    CheckKind(v, vp, kPc, upper);
                else if (upper == "ADDVLIV" || upper == "REMVLIV")
                    CheckKind(v, vp, kInfl, upper);
                else if (upper == "ADDSPELL" || upper == "REMSPELL")
                    CheckKind(v, vp, kSpell, upper);
                break;
            case '*':
                // '*' also accepts a bare star, 'L' accepts A and B, and 'G' accepts B, without
                // any object.
                if (v != "*") CheckId(v, vp, upper);
                break;
            case 'L':
                if (v != "A" && v != "B") CheckId(v, vp, upper);
                break;
            case 'G':
                if (v != "B") CheckId(v, vp, upper);
                break;
            case 'M':
                CheckId(v, vp, upper);
                CheckKind(v, vp, kMenu, upper);
                break;
            case 'N': {
                // 'N' takes a built-in menu name, in any letter case.
                std::string lower = ToLower(v);
                const auto& names = MenuNames();
                if (std::find(names.begin(), names.end(), lower) == names.end())
                    Report(vp, Severity::kWarning, "unknown-id",
                           "no built-in menu is called " + Quote(v) +
                               ": the menu would show only \"" + ostrimar::Cp("Zpět") + "\"");
                break;
            }
            case 'c':
                // 'c' takes one attribute change; the word "remall" is let through.
                if (v != "remall") CheckChanges(v, vp, false);
                break;
            case 'a':
                // 'a' takes a bare attribute code, and an empty one passes.
                if (!v.empty() && ostrimar::AttributeIndex(v) < 0)
                    Report(vp, Severity::kWarning, "bad-attribute-change",
                           Quote(v) + " is no attribute code (STR, HPT, ...)");
                break;
            default:
                break;
        }
    }
    // A non-empty a[2] means a third argument stands after the change.
    if ((upper == "SETATTRIB" || upper == "CHANGEATTRIB" || upper == "CHANGEATTRIBFIGHT" ||
         upper == "SETATTRIBALL" || upper == "CHANGEATTRIBALL" ||
         upper == "CHANGEATTRIBFIGHTALL") &&
        !a[2].empty())
        Report(pos + at[2], Severity::kWarning, "bad-attribute-change",
               upper + " takes one change: " + Quote(a[2]) + " and what follows are ignored");
    // The position given is that of the second argument, where the value stands.
    CheckSetValue(upper, a, pos + at[1]);
    // What the world map needs.
    if (upper == "GO" && a[0] != "B") roots_.emplace_back(a[0]);
    // DOACTION(X,OnEnter) walks the party to X, from wherever it runs.
    if (upper == "DOACTION" && ostrimar::EqualsIgnoreCase(a[1], "OnEnter") &&
        !IsReferenceConstant(a[0]))
        roots_.emplace_back(a[0]);
    // ADDCS from A or B in a location's script opens a path from that location. From any other
    // script it can start anywhere, so only its target becomes a root. With a named first argument
    // the edge is taken as written.
    if (upper == "ADDCS") {
        if ((a[0] == "A" || a[0] == "B") && o.kind == ostrimar::kKindOkno)
            scriptEdges_.emplace_back(o.id, std::string(a[1]));
        else if (a[0] == "A" || a[0] == "B")
            roots_.emplace_back(a[1]);
        else
            scriptEdges_.emplace_back(std::string(a[0]), std::string(a[1]));
    }
    // ADDPOL's second argument becomes a root.
    if (upper == "ADDPOL") roots_.emplace_back(a[1]);
    // Commands that name both ends are kept for CheckPathCommands, and REMCS is kept with A or B
    // too.
    if (upper == "REMCS" || (upper == "ADDCS" && a[0] != "A" && a[0] != "B"))
        pathCommands_.push_back(
            {upper == "ADDCS", std::string(a[0]), std::string(a[1]), pos + kwAt});
}

// SET's value: an optional operator character, then a number; a text loses
// its first character unless it is quoted.
void Linter::CheckSetValue(std::string_view upper, const std::array<std::string_view, 4>& a,
                           std::size_t pos) {
    // Digits only, with no sign.
    const auto wholeNumber = [](std::string_view v) {
        return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return IsDigit(c); });
    };
    // A delay may carry one sign, and an empty delay is not reported.
    if (upper == "RUNDELAYEDACTION") {
        std::string_view d = a[1];
        if (!d.empty() && (d[0] == '+' || d[0] == '-')) d.remove_prefix(1);
        if (!a[1].empty() && !wholeNumber(d))
            Report(pos, Severity::kWarning, "set-value",
                   "the delay " + Quote(a[1]) +
                       " is no number of milliseconds: 1000 is used; write e.g. 3000");
        return;
    }
    const std::string_view r = a[0];
    // Only SET of a register name with digits in its second and third places; the first letter may
    // be in either case.
    if (upper != "SET" || r.size() < 3 || !IsDigit(r[1]) || !IsDigit(r[2])) return;
    const char reg = static_cast<char>(std::toupper(static_cast<unsigned char>(r[0])));
    std::string_view v = a[1];
    // Any first character that is not a digit is taken as the operator. SET(P05,2) is reported,
    // while SET(P05,+1) and SET(P05,0) pass, and an empty value for P is reported. SET(C01,+1)
    // passes; SET(C01,abc) leaves "bc" and is reported. SET(S01,Ahoj) stores "hoj" and is
    // reported, while SET(S01,'Ahoj') passes.
    const bool op = !v.empty() && !IsDigit(v[0]);
    const std::string_view number = op ? v.substr(1) : v;
    if (reg == 'P' && number != "0" && number != "1")
        Report(pos, Severity::kWarning, "set-value",
               "SET(" + std::string(r) + "," + std::string(v) +
                   ") switches it off: a switch is on only for 1; write 1 or 0");
    else if ((reg == 'C' || reg == 'T') && !wholeNumber(number))
        Report(pos, Severity::kWarning, "set-value",
               "SET(" + std::string(r) + "," + std::string(v) +
                   ") changes nothing: the value is a number, with + or - before it to add or "
                   "subtract (SET(" +
                   std::string(r) + ",+1))");
    else if (reg == 'S' && op && v[0] != '\'' && v[0] != '"')
        Report(pos, Severity::kWarning, "set-value",
               "SET(" + std::string(r) + "," + std::string(v) + ") stores " + Quote(number) +
                   ": the first character of an unquoted text is taken for an "
                   "operator; write the text in quotes: SET(" +
                   std::string(r) + ",'" + std::string(v) + "')");
}

// ---------------------------------------------------------------- whole game

void Linter::CheckReachability() {
    // Only locations still found, so objects that lost their ID to a duplicate or a built-in item
    // are left out.
    std::vector<const Obj*> locations;
    for (const Obj& o : objects_)
        if (o.found && o.kind == ostrimar::kKindOkno) locations.push_back(&o);
    std::string start = read_->start;
    // Without a ScenarioStart, the first location in file order is the start.
    if (start.empty() && !locations.empty()) start = locations.front()->id;
    const Obj* startObj = start.empty() ? nullptr : FindObject(start);
    // ScenarioStart and ScenarioStartChar are checked only when they are written and not empty.
    if (read_->startPos != std::string::npos && !read_->start.empty()) {
        if (!startObj)
            CheckId(read_->start, read_->startPos, "ScenarioStart");
        else if (startObj->kind != ostrimar::kKindOkno)
            Report(read_->startPos, Severity::kError, "unknown-id",
                   "ScenarioStart names " + Quote(read_->start) + ", which is no location (okno)");
    }
    if (read_->startCharPos != std::string::npos && !read_->startChar.empty()) {
        const Obj* c = FindObject(read_->startChar);
        if (!c)
            CheckId(read_->startChar, read_->startCharPos, "ScenarioStartChar");
        else if (c->kind != ostrimar::kKindPostava)
            Report(read_->startCharPos, Severity::kError, "unknown-id",
                   "ScenarioStartChar names " + Quote(read_->startChar) +
                       ", which is no player character (postava): the party starts empty");
    }
    // Edges: written paths, then paths opened by scripts.
    std::unordered_map<std::string, std::vector<std::string>> edges;
    // For each location, the written paths go in first and the script paths after them; the map
    // below takes the entries past the written count as opened by scripts. Keys and targets are
    // lower-cased.
    for (const Obj* l : locations) {
        ForEachListed(l->Value("PathsOnStart"), [&](std::string_view id, std::size_t) {
            edges[ToLower(l->id)].push_back(ToLower(id));
        });
    }
    for (const auto& [from, to] : scriptEdges_) edges[ToLower(from)].push_back(ToLower(to));
    std::unordered_set<std::string> seen;
    std::vector<std::string> todo;
    // Marks an ID the first time it is seen and queues it. The walk is depth-first, from the
    // start, the script roots and the menu rows.
    auto visit = [&](std::string id) {
        if (seen.insert(id).second) todo.push_back(std::move(id));
    };
    if (startObj) visit(ToLower(startObj->id));
    for (const std::string& r : roots_) visit(ToLower(r));
    // Rows of scenario menus: fast travel through a menu renamed PathsMenu.
    for (const Obj& o : objects_)
        if (o.kind == ostrimar::kKindMenuItem) {
            ForEachListed(o.Value("ItemsOnStart"),
                          [&](std::string_view id, std::size_t) { visit(ToLower(id)); });
        }
    while (!todo.empty()) {
        std::string id = std::move(todo.back());
        todo.pop_back();
        auto it = edges.find(id);
        if (it == edges.end()) continue;
        for (const std::string& to : it->second) visit(to);
    }
    CheckDeadEnds(locations, startObj, edges, seen);
    for (const Obj* l : locations) {
        MapLocation m;
        m.id = ostrimar::Cp1250ToUtf8(l->id);
        std::string_view name = l->Value("Name");
        m.name = ostrimar::Cp1250ToUtf8(name.empty() ? std::string_view(l->id) : name);
        m.start = l == startObj;
        m.reachable = seen.count(ToLower(l->id)) > 0;
        auto it = edges.find(ToLower(l->id));
        // Counts the pieces of PathsOnStart exactly as ForEachListed split them above, empty ones
        // included, so `written` is where the script paths begin in the edge list. Only targets
        // that are locations are listed.
        std::size_t written = 0;
        {
            std::string_view v = l->Value("PathsOnStart");
            std::size_t i = 0;
            while (i < v.size()) {
                std::size_t e = v.find_first_of("\r\n", i);
                if (e == std::string_view::npos) e = v.size();
                const Obj* t = FindObject(v.substr(i, e - i));
                if (t && t->kind == ostrimar::kKindOkno)
                    m.paths.push_back(ostrimar::Cp1250ToUtf8(t->id));
                ++written;
                i = e + 1;
            }
        }
        if (it != edges.end())
            for (std::size_t k = written; k < it->second.size(); ++k) {
                const Obj* t = FindObject(it->second[k]);
                if (t && t->kind == ostrimar::kKindOkno)
                    m.scriptPaths.push_back(ostrimar::Cp1250ToUtf8(t->id));
            }
        result_.locations.push_back(std::move(m));
        // Unreachable locations are reported only when there is a start.
        if (!seen.count(ToLower(l->id)) && startObj)
            Report(l->idPos, Severity::kWarning, "unreachable",
                   "location " + Quote(l->id) + " is reached by no path from the start " +
                       Quote(startObj->id));
    }
}

// A location the party can walk into and not out of, where nothing can end
// the game: the player is stuck for good. Whatever may act from anywhere (GO,
// a path opened wherever the party stands, a carried thing's script) may be
// the way out, and then nothing is said.
void Linter::CheckDeadEnds(const std::vector<const Obj*>& locations, const Obj* start,
                           const std::unordered_map<std::string, std::vector<std::string>>& edges,
                           const std::unordered_set<std::string>& reached) {
    // Nothing is reported when some script moves the party from anywhere, or when there is no
    // start.
    if (movesAnywhere_ || !start) return;
    // What the party carries from the start or is given by a script.
    std::unordered_set<std::string> carriedAtStart;
    // Things on a player character (postava) at the start, and things a script adds to C, D or a
    // postava, count as carried.
    for (const Obj& o : objects_)
        if (o.kind == ostrimar::kKindPostava)
            for (std::string_view list : {o.Value("ItemsOnStart"), o.Value("StuffOnStart")})
                ForEachListed(list, [&](std::string_view id, std::size_t) {
                    carriedAtStart.insert(ToLower(id));
                });
    for (const auto& [into, item] : added_) {
        const Obj* holder = FindObject(into);
        if (into == "C" || into == "D" || (holder && holder->kind == ostrimar::kKindPostava))
            carriedAtStart.insert(ToLower(item));
    }
    for (const Obj& o : objects_) {
        // The whole check stops at the first object that goes with the party and has an escaping
        // script: a character, a takeable thing (Takeable starting with 1), a carried thing, a
        // spell or a global object. It also stops at a menu row that lists a location.
        const bool carried =
            o.kind == ostrimar::kKindPostava || o.Value("Takeable").substr(0, 1) == "1" ||
            carriedAtStart.count(ToLower(o.id)) || o.kind == ostrimar::kKindKouzlo || o.global;
        if (carried && escapes_.count(ToLower(o.id))) return;
        // Travel through a scenario menu.
        if (o.kind == ostrimar::kKindMenuItem) {
            bool travel = false;
            ForEachListed(o.Value("ItemsOnStart"), [&](std::string_view id, std::size_t) {
                const Obj* t = FindObject(id);
                travel = travel || (t && t->kind == ostrimar::kKindOkno);
            });
            if (travel) return;
        }
    }
    // Locations a thing that acts is added to by a script, and those whose
    // way in ends the game (the OnExit of the place left).
    std::unordered_set<std::string> actsThere;
    // A location counts as one where something acts when a script adds an escaping thing to it, or
    // when a path leads there from a location whose OnExit ends the game or moves the party.
    for (const auto& [into, item] : added_)
        if (escapes_.count(ToLower(item))) actsThere.insert(ToLower(into));
    for (const auto& [from, to] : edges)
        if (leavingEnds_.count(from))
            for (const std::string& t : to) actsThere.insert(t);
    for (const Obj* l : locations) {
        const std::string key = ToLower(l->id);
        // A location is reported when it is reached, is not the start, has no escaping script, has
        // nothing acting there, has no edge out, and holds nothing escaping at the start. Any
        // outgoing edge counts, even one to an ID that is no location.
        if (l == start || !reached.count(key) || escapes_.count(key) || actsThere.count(key))
            continue;
        auto out = edges.find(key);
        if (out != edges.end() && !out->second.empty()) continue;
        bool way = false;
        ForEachListed(l->Value("ItemsOnStart"), [&](std::string_view id, std::size_t) {
            way = way || escapes_.count(ToLower(id));
        });
        if (way) continue;
        Report(l->idPos, Severity::kWarning, "dead-end",
               "no path leads out of " + Quote(l->id) +
                   " and nothing there ends the game or moves the party: a player who comes "
                   "here is stuck");
    }
}

// «ADDCS(vez,most)» for the way from most to vez: the path it opens is there
// from the start, and the one meant stays closed.
void Linter::CheckPathCommands() {
    // Whether `from` is a location whose PathsOnStart lists `to`, with letters in any case.
    const auto hasPath = [&](std::string_view from, std::string_view to) {
        const Obj* l = FindObject(from);
        bool found = false;
        if (l && l->kind == ostrimar::kKindOkno)
            ForEachListed(l->Value("PathsOnStart"), [&](std::string_view id, std::size_t) {
                found = found || ostrimar::EqualsIgnoreCase(id, to);
            });
        return found;
    };
    // REMCS(A,…) and REMCS(B,…) close a path from wherever they run.
    std::unordered_set<std::string> removed;
    // Removals are keyed «from\nto», lower-cased. REMCS from A or B gets an empty `from`, which
    // matches any location.
    for (const PathCommand& r : pathCommands_)
        if (!r.adds)
            removed.insert((r.from == "A" || r.from == "B" ? std::string() : ToLower(r.from)) +
                           '\n' + ToLower(r.to));
    for (const PathCommand& c : pathCommands_) {
        // If vez lists most in PathsOnStart and most lists no vez, ADDCS(vez,most) is reported
        // with ADDCS(most,vez). It is not reported when a REMCS from vez to most, or from A or B
        // to most, stands anywhere.
        if (!c.adds || !hasPath(c.from, c.to) || hasPath(c.to, c.from)) continue;
        if (removed.count(ToLower(c.from) + '\n' + ToLower(c.to)) ||
            removed.count('\n' + ToLower(c.to)))
            continue;
        Report(c.at, Severity::kWarning, "path-exists",
               "ADDCS(" + c.from + "," + c.to + ") opens the path from " + Quote(c.from) + " to " +
                   Quote(c.to) +
                   ", which is there from the start, and the way back stays "
                   "closed: did you mean ADDCS(" +
                   c.to + "," + c.from + ")?");
    }
}

// Creatures (bytost) and player characters (postava) both count.
bool Linter::IsCreature(std::string_view id) const {
    const Obj* o = FindObject(id);
    return o && (o->kind == ostrimar::kKindBytost || o->kind == ostrimar::kKindPostava);
}

void Linter::CheckFights() {
    // A creature fought without attributes has the defaults: 1 health.
    std::unordered_set<const Obj*> told;
    // Each creature without AttributesOnStart lying in a fight location is reported once, however
    // many fights it is in.
    for (const auto& fight : fights_) {
        // Named, not a structured binding: lambdas capture it on every compiler.
        const Obj* location = fight.first;
        ForEachListed(location->Value("ItemsOnStart"), [&](std::string_view id, std::size_t) {
            const Obj* c = FindObject(id);
            if (c && c->kind == ostrimar::kKindBytost && !c->Get("AttributesOnStart") &&
                told.insert(c).second)
                Report(c->idPos, Severity::kWarning, "start-health",
                       Quote(c->id) + " is fought in " + Quote(location->id) +
                           " but has no AttributesOnStart: it starts with 1 health and the "
                           "default attributes; give it e.g. HPT20,MHP20,STR10");
        });
    }
    // One creature added to A from outside a location may be in any fight, so then no fight is
    // reported.
    for (const std::string& id : creatureAnywhere_)
        if (IsCreature(id)) return;
    for (const auto& [location, at] : fights_) {
        bool creature = false;
        ForEachListed(location->Value("ItemsOnStart"), [&](std::string_view id, std::size_t) {
            creature = creature || IsCreature(id);
        });
        // A creature that ADD puts into the location, with its ID in any letter case, also counts.
        for (const auto& [into, item] : added_)
            if (!creature && ostrimar::EqualsIgnoreCase(into, location->id))
                creature = IsCreature(item);
        if (!creature)
            Report(at, Severity::kWarning, "fight-without-creature",
                   "GOFIGHT in " + Quote(location->id) +
                       ", where no creature is at the start and no script adds one: nothing "
                       "happens");
    }
}

// A fight builds its fighters anew from the creatures' properties and drops
// them when it ends; outside a fight a creature's ID names the plain object,
// on which the creature commands do nothing.
void Linter::CheckCreatureCommands() {
    // OnWinFight runs after the fighters are gone; a location is entered from
    // the paths menu, which a fight does not offer, unless a script enters it.
    static const std::array<std::string_view, 4> kOutsideOnly = {"OnWinFight", "IntroText",
                                                                 "OnEnter", "OnExit"};
    // Only commands in the four outside-only scripts are judged. An OnExit one passes if any
    // script enters a location. An OnEnter one passes if a DOACTION enters this location or a
    // location named by reference. OnWinFight and IntroText ones pass if a DOACTION runs a
    // property of that name.
    for (const CreatureCommand& c : creatureCommands_) {
        if (std::find(kOutsideOnly.begin(), kOutsideOnly.end(), c.action) == kOutsideOnly.end())
            continue;
        // A script that enters a location runs the OnExit of wherever the party is.
        if (c.action == "OnExit" ? !enteredByScript_.empty()
            : c.action == "OnEnter"
                ? enteredByScript_.count("") || enteredByScript_.count(ToLower(c.where))
                : RunByDoAction(c.action))
            continue;
        Report(c.at, Severity::kWarning, "creature-outside-fight",
               c.command + " on the creature " + Quote(c.creature) + " in " +
                   std::string(c.action) +
                   ", which runs only outside a fight, where a creature is no fighter: nothing "
                   "changes, and a fight builds its fighters anew from their properties; change "
                   "it in OnStartFight or in the creature's properties");
    }
}

// Values the engine compares with fixed words; anything else quietly does
// something else.
void Linter::CheckPropertyValues() {
    const auto warn = [&](const Prop* p, const std::string& message) {
        Report(p->valueStart, Severity::kWarning, "unknown-value", message);
    };
    const auto oneOf = [](std::string_view v, std::initializer_list<std::string_view> words) {
        return std::find(words.begin(), words.end(), v) != words.end();
    };
    // A Class passes when its lower-cased text occurs anywhere in this comma-joined list, so a
    // whole name such as druid passes, and so does any part of one.
    static const std::string casters = ostrimar::Cp("kouzelník,čaroděj,mág,kněz,druid");
    // Spells the creatures (not the party) cast.
    std::unordered_set<std::string> castByCreatures;
    for (const Obj& o : objects_)
        if (o.kind == ostrimar::kKindBytost)
            ForEachListed(o.Value("SpellsOnStart"), [&](std::string_view id, std::size_t) {
                castByCreatures.insert(ToLower(id));
            });
    for (const Obj& o : objects_) {
        // Only a non-empty Takeable that begins with neither 0 nor 1.
        if (const Prop* p = o.Get("Takeable");
            p && !p->value.empty() && p->value[0] != '0' && p->value[0] != '1')
            warn(p, "Takeable " + Quote(p->value) +
                        " does not begin with 1: it cannot be taken; write 1 (or 0)");
        if (o.kind == ostrimar::kKindVliv) {
            const Prop* type = o.Get("ExpireType");
            // ExpireType is compared as written, letter case included.
            if (type && !oneOf(type->value, {"time", "combine"}))
                warn(type, "ExpireType " + Quote(type->value) +
                               " is neither 'time' nor 'combine', written so: the influence "
                               "never wears off");
            const Prop* expire = o.Get("Expire");
            // An Expire that is not a positive number is not reported.
            if (!type && expire && ostrimar::ParseInt(expire->value).value_or(0) > 0)
                warn(expire,
                     "Expire without ExpireType: the influence never wears off; add "
                     "<ExpireType>time</ExpireType> (game seconds) or combine (fight turns)");
        }
        if (o.kind == ostrimar::kKindKouzlo) {
            // Applicable is compared in small letters. Written with capitals, it is reported only
            // for a spell that some creature lists in SpellsOnStart.
            if (const Prop* p = o.Get("Applicable");
                p && !p->value.empty() &&
                !oneOf(ToLower(p->value), {"self", "enemy", "ally", "anybody", "allenemies",
                                           "allallies", "everybody"}))
                warn(p, "Applicable " + Quote(p->value) +
                            " is none of self, enemy, ally, anybody, allenemies, allallies, "
                            "everybody: the spell finds no target");
            else if (p && p->value != ToLower(p->value) && castByCreatures.count(ToLower(o.id)))
                warn(p, "write the Applicable " + Quote(p->value) +
                            " in small letters: a creature casting the spell reads it as written "
                            "and finds no target");
            // Usable must be empty or one of the three words, in any case.
            if (const Prop* p = o.Get("Usable");
                p && !oneOf(ToLower(p->value), {"", "any", "fight", "nofight"}))
                warn(p, "Usable " + Quote(p->value) +
                            " is none of any, fight, nofight: the spell can be cast anywhere");
        }
        // A character or creature with spells needs a Class from the casters' list. The report
        // stands at Class, or at SpellsOnStart when there is no Class.
        if ((o.kind == ostrimar::kKindPostava || o.kind == ostrimar::kKindBytost) &&
            !o.Value("SpellsOnStart").empty()) {
            const std::string cls = ToLower(o.Value("Class"));
            if (cls.empty() || casters.find(cls) == std::string::npos) {
                const Prop* p = o.Get("Class");
                Report(p ? p->valueStart : o.Get("SpellsOnStart")->valueStart, Severity::kWarning,
                       "unknown-value",
                       (p ? "Class " + Quote(p->value) : std::string("no Class")) + " makes " +
                           Quote(o.id) +
                           " no spellcaster, and its spells are never cast; the spellcasters are " +
                           casters);
            }
        }
        if (o.kind == ostrimar::kKindOkno) CheckShoppingType(o);
        if (o.kind == ostrimar::kKindBytost || o.kind == ostrimar::kKindPostava) {
            const Prop* a = o.Get("AttributesOnStart");
            // HPT is looked for anywhere in the value once blanks are removed. Without it the
            // missing health is reported; with it, CheckStartHealth checks the order of HPT and
            // MHP.
            if (a && !a->value.empty() &&
                ToUpper(ostrimar::RemoveChars(a->value, ostrimar::MakeSet(" "))).find("HPT") ==
                    std::string::npos)
                Report(a->valueStart, Severity::kWarning, "start-health",
                       "the AttributesOnStart of " + Quote(o.id) +
                           " give no HPT: it starts with 1 health, whatever its MHP; add e.g. "
                           "HPT20,MHP20");
            else if (a)
                CheckStartHealth(o, *a);
        }
    }
}

// HPT is bounded by the MHP of the moment it is set: «HPT120,MHP20» gives
// health 100 (the default maximum), above the maximum written after it.
void Linter::CheckStartHealth(const Obj& o, const Prop& attributes) {
    // The value is split at ',', ';', CR and LF, and each piece has its blanks removed and is
    // upper-cased. The first HPT with a number is kept, and any MHP with a number after it is
    // reported when that HPT exceeds 100 or the MHP. «HPT120,MHP20» and «HPT30,MHP20» are
    // reported; «MHP20,HPT30» and «HPT50,MHP80» are not. There is at most one report, at the HPT.
    std::optional<std::int32_t> hpt;
    std::size_t hptAt = 0;
    std::string_view v = attributes.value;
    for (std::size_t i = 0; i < v.size();) {
        std::size_t e = v.find_first_of(",;\r\n", i);
        if (e == std::string_view::npos) e = v.size();
        const std::string piece =
            ToUpper(ostrimar::RemoveChars(v.substr(i, e - i), ostrimar::MakeSet(" ")));
        // ParseInt of what follows the three-letter code; «HPT» on its own gives no number.
        const auto number =
            piece.size() > 3 ? ostrimar::ParseInt(std::string_view(piece).substr(3)) : std::nullopt;
        if (piece.rfind("HPT", 0) == 0 && number && !hpt) {
            hpt = number;
            hptAt = i;
        } else if (piece.rfind("MHP", 0) == 0 && number && hpt && (*hpt > 100 || *hpt > *number)) {
            Report(attributes.valueStart + hptAt, Severity::kWarning, "start-health",
                   "HPT" + std::to_string(*hpt) + " of " + Quote(o.id) +
                       " comes before its MHP: it is set against the maximum of then (100) and "
                       "stays above MHP" +
                       std::to_string(*number) + "; write MHP first");
            return;
        }
        i = e + 1;
    }
}

// Kind words go in as KindWords gives them. The Types, SubTypes and IDs of every object, of any
// kind, go in lower-cased.
const std::unordered_set<std::string>& Linter::ThingKeys() {
    if (!thingKeys_) {
        thingKeys_.emplace();
        for (std::string_view k : ostrimar::KindWords()) thingKeys_->insert(std::string(k));
        for (const Obj& o : objects_)
            for (std::string_view key :
                 {o.Value("Type"), o.Value("SubType"), o.Value("SubType2"), std::string_view(o.id)})
                if (!key.empty()) thingKeys_->insert(ToLower(key));
    }
    return *thingKeys_;
}

// The merchant buys what matches a word of ShoppingType: a thing's Type,
// SubType, SubType2 or ID found in it.
void Linter::CheckShoppingType(const Obj& shop) {
    // Each comma-separated word is lower-cased and trimmed. A word made only of blanks ends up
    // empty and passes.
    const Prop* p = shop.Get("ShoppingType");
    if (!p || p->value.empty()) return;
    std::string_view list = p->value;
    for (std::size_t i = 0; i < list.size();) {
        std::size_t e = list.find(',', i);
        if (e == std::string_view::npos) e = list.size();
        std::string word = ToLower(list.substr(i, e - i));
        word.erase(0, word.find_first_not_of(' '));
        word.erase(word.find_last_not_of(' ') + 1);
        // Every piece of the word looked up among the things' names.
        bool matches = word.empty();
        for (std::size_t b = 0; b < word.size() && !matches; ++b)
            for (std::size_t n = 1; b + n <= word.size() && !matches; ++n)
                matches = ThingKeys().count(word.substr(b, n)) > 0;
        if (!matches)
            Report(p->valueStart + i, Severity::kWarning, "unknown-value",
                   "ShoppingType " + Quote(list.substr(i, e - i)) +
                       " holds no Type, SubType or ID of any thing: the merchant buys nothing by "
                       "it (the kinds are predmet, zbran, vybaveni)");
        i = e + 1;
    }
}

// A case-insensitive search through the names CollectActionNames kept.
bool Linter::RunByDoAction(std::string_view action) const {
    return std::any_of(actionNames_.begin(), actionNames_.end(),
                       [&](const std::string& n) { return ostrimar::EqualsIgnoreCase(n, action); });
}

// A Use run by RUNACTION, RUNDELAYEDACTION or DOACTION sees the %1 of the
// script that ran it; one run from the menus sees a target only after UseTo.
void Linter::CheckNoTarget() {
    // When some DOACTION runs a property named Use, none of these is reported. Otherwise a thing
    // is reported unless RUNACTION or RUNDELAYEDACTION runs it.
    if (RunByDoAction("Use")) return;
    for (const auto& [thing, at] : noTarget_)
        if (!runTargets_.count(ToLower(thing)))
            Report(at, Severity::kWarning, "no-target",
                   "%1 names the target chosen for a UseTo, and " + Quote(thing) +
                       " asks for none (its UseTo holds no 1): here it names whatever was last "
                       "entered or chosen; use D for the one who uses it, or give it "
                       "<UseTo>1</UseTo>");
}

// Only RUNACTION, RUNDELAYEDACTION and DOACTION run the Use of these.
void Linter::CheckNeverRuns() {
    const bool useByName = RunByDoAction("Use");
    const bool talkByName = RunByDoAction("Talk");
    // A menu whose name a script sets to an object menu offers its rows' Use.
    const bool objectMenus = std::any_of(setStates_.begin(), setStates_.end(), [](auto& n) {
        return n == "availmenu" || n == "inventorymenu" || n == "stuffmenu";
    });
    // Talk on a creature (bytost) is reported unless some DOACTION runs Talk.
    for (const Obj& o : objects_) {
        // A creature's menu offers an attack and a look, never a talk.
        if (const Prop* talk = o.Get("Talk");
            o.kind == ostrimar::kKindBytost && talk && !talk->value.empty() && !talkByName)
            Report(talk->tag, Severity::kWarning, "never-runs",
                   "nothing runs the Talk of " + Quote(o.id) +
                       ": a creature's menu offers only an attack and a look; let a thing or "
                       "a player character (postava) talk");
        const Prop* use = o.Get("Use");
        // A Use is skipped when some DOACTION runs Use, or when RUNACTION or RUNDELAYEDACTION
        // names the object. Of the rest, only locations, spells, creatures and some menu items are
        // reported.
        if (useByName || !use || use->value.empty() || runTargets_.count(ToLower(o.id))) continue;
        std::string where;
        if (o.kind == ostrimar::kKindOkno)
            where = "a location is never used: give the Use to a thing lying there";
        else if (o.kind == ostrimar::kKindKouzlo)
            where = "a spell runs its UseSpell when cast";
        else if (o.kind == ostrimar::kKindBytost)
            where = "a creature's menu offers only an attack and a look";
        else if (o.kind == ostrimar::kKindMenuItem && !objectMenus && o.Value("MenuAction").empty())
            where = "a menu row runs its MenuAction when chosen";
        else
            continue;
        Report(use->tag, Severity::kWarning, "never-runs",
               "nothing runs the Use of " + Quote(o.id) + ": " + where);
    }
}

// Only locations whose Shopping parses to a positive number and that have ItemsOnStart.
void Linter::CheckShops() {
    for (const Obj& o : objects_) {
        if (o.kind != ostrimar::kKindOkno) continue;
        const auto shopping = ostrimar::ParseInt(o.Value("Shopping"));
        const Prop* items = o.Get("ItemsOnStart");
        if (!shopping || *shopping <= 0 || !items) continue;
        std::unordered_set<const Obj*> told;
        ForEachListed(items->value, [&](std::string_view id, std::size_t at) {
            const Obj* item = FindObject(id);
            // Each item is looked at once per shop. Unknown IDs share the null entry, so only the
            // first of them gets this far, and it leaves below.
            if (!told.insert(item).second) return;
            const bool forSale = item && (item->kind == ostrimar::kKindPredmet ||
                                          item->kind == ostrimar::kKindZbran ||
                                          item->kind == ostrimar::kKindVybaveni);
            if (!forSale) return;
            // A price that is no number is told of where it stands.
            const std::optional<std::int32_t> parsed = ostrimar::ParseInt(item->Value("Price"));
            // A Price that does not parse is left alone here.
            if (!parsed && !item->Value("Price").empty()) return;
            const int price = parsed.value_or(0);
            // A thing whose Takeable does not begin with 1 is reported only when it has a positive
            // price and no Takeable at all. A takeable thing with no positive price is reported
            // unless its Take holds NOACTION.
            if (item->Value("Takeable").substr(0, 1) != "1") {
                if (price > 0 && item->Value("Takeable").empty())
                    Report(items->valueStart + at, Severity::kWarning, "not-takeable",
                           Quote(item->id) + " has a price in the shop " + Quote(o.id) +
                               " but is not Takeable: there is no row to buy it; give it "
                               "<Takeable>1</Takeable> (or <Takeable>0</Takeable> if it is only "
                               "shown)");
            } else if (price <= 0 &&
                       item->Value("Take").find("NOACTION") == std::string_view::npos) {
                Report(items->valueStart + at, Severity::kWarning, "shop-price",
                       Quote(item->id) + " is for sale in " + Quote(o.id) + " but has " +
                           (item->Value("Price").empty()
                                ? std::string("no <Price>")
                                : "the <Price> " + Quote(item->Value("Price"))) +
                           ": it is handed over for free");
            }
        });
    }
}

// An UpperMenu passes when it names a menu item whose SubType is exactly "Menu", or a built-in
// menu in any letter case. A SubType of "menu" in another letter case gets its own message.
void Linter::CheckMenus() {
    for (const Obj& o : objects_) {
        if (o.kind != ostrimar::kKindMenuItem) continue;
        const Prop* up = o.Get("UpperMenu");
        if (!up || up->value.empty()) continue;
        const Obj* target = FindObject(up->value);
        if (target && target->kind == ostrimar::kKindMenuItem && target->Value("SubType") == "Menu")
            continue;
        const auto& names = MenuNames();
        if (std::find(names.begin(), names.end(), ToLower(up->value)) != names.end()) continue;
        if (target && target->kind == ostrimar::kKindMenuItem &&
            ToLower(target->Value("SubType")) == "menu")
            Report(up->valueStart, Severity::kWarning, "upper-menu",
                   "UpperMenu " + Quote(up->value) + " has the SubType " +
                       Quote(target->Value("SubType")) +
                       ": Esc finds it only when it is written exactly 'Menu'");
        else
            Report(up->valueStart, Severity::kWarning, "upper-menu",
                   "UpperMenu " + Quote(up->value) +
                       " names no scenario menu and no built-in menu: Esc leads to an empty menu");
    }
}

// The reader's diagnostics come first, with their positions as read and their severities narrowed
// to error or warning.
LintResult Linter::Run() {
    // What the reader found while walking the file.
    for (const ostrimar::Diagnostic& d : read_->diagnostics)
        AddFinding(d.at,
                   d.severity == ostrimar::Severity::kError ? Severity::kError : Severity::kWarning,
                   d.check, d.message);
    result_.objects = static_cast<int>(objects_.size());
    // The order matters. Action names come before CheckObjects and IDs before any lookup.
    // CheckObjects, which fills the tables from the scripts, comes before the whole-game checks
    // that read them.
    CollectActionNames();
    IndexIds();
    CheckObjects();
    CheckReachability();
    CheckMenus();
    CheckShops();
    CheckFights();
    CheckCreatureCommands();
    CheckPropertyValues();
    CheckNeverRuns();
    CheckNoTarget();
    CheckPathCommands();
    // Registers and points used one way only, from the world index (tools/index).
    for (Finding& f : UnpairedRegisters(IndexScenario(*read_)))
        result_.findings.push_back(std::move(f));
    // The engine's main menu lists the journal row, which only the scenario defines.
    if (!objects_.empty() && !FindObject("StandardMenuDenik") && !byId_.count("sysitemunknown"))
        AddFinding({1, 1}, Severity::kWarning, "unknown-id",
                   "the main menu lists the ID 'StandardMenuDenik', which no object has: the row "
                   "shows \"" +
                       ostrimar::Cp("Neznámý objekt") +
                       "\"; define it (a MenuItem, e.g. the game's journal)");
    // The sort is stable, so findings at the same line and column keep the order they were added
    // in.
    std::stable_sort(result_.findings.begin(), result_.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
    return std::move(result_);
}

}  // namespace

// Each call reads and lints the bytes afresh with a Linter of its own.
LintResult LintScenario(std::string_view fileBytes) {
    return Linter(fileBytes).Run();
}

}  // namespace vmr
