#include "session/savegame.h"

#include <cmath>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "platform/host.h"
#include "platform/text_lines.h"
#include "rules/attributes.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "scenario/commatext.h"
#include "scenario/cykl_sett.h"
#include "scenario/engine_context.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "session/builtin_items.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"

namespace ostrimar {
namespace {

std::string Flag(bool b) {
    return b ? "1" : "0";
}
bool IsOn(const std::string& value) {
    return value == "1";
}
std::string Int(std::int64_t n) {
    return std::to_string(n);
}

// Each value followed by "|", the last one too.
template <typename Range, typename Fn>
std::string BarList(const Range& values, Fn text) {
    std::string out;
    for (const auto& v : values) out += text(v) + "|";
    return out;
}

std::string Line(std::string_view key, std::string_view value) {
    std::string line(key);
    line += '=';
    line += value;
    return line;
}

// Tokens up to the next "|"; missing tokens are empty.
std::vector<std::string> BarTokens(std::string text, std::size_t count) {
    std::vector<std::string> tokens;
    const CharSet bar = MakeSet("|");
    for (std::size_t i = 0; i < count; ++i) tokens.push_back(TakeToken(text, bar));
    return tokens;
}

// Reads a bar list into an array, one token per entry.
template <typename Array, typename Fn>
void ReadBarList(Array& into, const std::string& value, Fn parse) {
    auto tokens = BarTokens(value, into.size());
    for (std::size_t i = 0; i < into.size(); ++i) into[i] = parse(tokens[i]);
}

// --- The save file, described once -----------------------------------------
//
// Each key is written and read through the same row, so writer and reader
// cannot drift apart. Rows are written in table order.

// A key of the game as a whole. The value is empty when the key is missing,
// which gives each reader its default.
struct GameKey {
    std::string_view key;
    std::string (*write)(EngineContext&);
    void (*read)(EngineContext&, const std::string&);
};

TScenario& Sc(EngineContext& e) {
    return e.Scenario();
}
TCyklSett& Cycle(EngineContext& e) {
    return *e.Scenario().Cycle;
}

// ScenarioFileName is read apart: it decides which scenario is loaded first.
const GameKey kHeadKeys[] = {
    {"ScenarioFileName", [](EngineContext& e) { return Sc(e).ScenarioFileName; }, nullptr},
    {"AktOkno", [](EngineContext& e) { return Sc(e).AktOkno; },
     [](EngineContext& e, const std::string& v) { Sc(e).AktOkno = v; }},
    {"PredchOkno", [](EngineContext& e) { return Sc(e).PredchOkno; },
     [](EngineContext& e, const std::string& v) { Sc(e).PredchOkno = v; }},
    {"Prepinace", [](EngineContext& e) { return BarList(Sc(e).Prepinace, Flag); },
     [](EngineContext& e, const std::string& v) { ReadBarList(Sc(e).Prepinace, v, IsOn); }},
    {"Citace",
     [](EngineContext& e) { return BarList(Sc(e).Citace, [](std::uint8_t c) { return Int(c); }); },
     [](EngineContext& e, const std::string& v) {
         ReadBarList(Sc(e).Citace, v, [](const std::string& t) {
             return static_cast<std::uint8_t>(ParseIntOr(t, 0) & 0xFF);
         });
     }},
    {"Stringy",
     [](EngineContext& e) {
         return BarList(Sc(e).Stringy,
                        [](const std::string& s) { return ReplaceChars(s, MakeSet("|"), "/"); });
     },
     [](EngineContext& e, const std::string& v) {
         ReadBarList(Sc(e).Stringy, v, [](const std::string& t) { return t; });
     }},
    {"Timery",
     [](EngineContext& e) { return BarList(Sc(e).Timery, [](std::int32_t t) { return Int(t); }); },
     [](EngineContext& e, const std::string& v) {
         ReadBarList(Sc(e).Timery, v, [](const std::string& t) { return ParseIntOr(t, 0); });
     }},
    {"MainMenuItems", [](EngineContext& e) { return ToCommaText(Sc(e).MainMenuItems); },
     [](EngineContext& e, const std::string& v) { Sc(e).MainMenuItems = FromCommaText(v); }},
    {"ProvedeneBody", [](EngineContext& e) { return ToCommaText(Sc(e).ProvedeneBody); },
     [](EngineContext& e, const std::string& v) { Sc(e).ProvedeneBody = FromCommaText(v); }},
    {"OdlozeneAkce", [](EngineContext& e) { return ToCommaText(Cycle(e).OdlozeneAkce); },
     [](EngineContext& e, const std::string& v) { Cycle(e).OdlozeneAkce = FromCommaText(v); }},
};

// After the objects and the party's members. AktPostava is read apart, once
// the members are back.
const GameKey kTailKeys[] = {
    {"MaxItems", [](EngineContext& e) { return Int(Sc(e).MaxItems); },
     [](EngineContext& e, const std::string& v) { Sc(e).MaxItems = ParseIntOr(v, 99); }},
    {"Penize", [](EngineContext& e) { return Int(Sc(e).Party->Money); },
     [](EngineContext& e, const std::string& v) { Sc(e).Party->Money = ParseIntOr(v, 0); }},
    {"AktPostava", [](EngineContext& e) { return Sc(e).Party->ActiveCharacterId; }, nullptr},
    {"CyklusInterval", [](EngineContext& e) { return Int(Cycle(e).CyklusInterval); },
     [](EngineContext& e, const std::string& v) { Cycle(e).CyklusInterval = ParseIntOr(v, 1000); }},
    {"CyklusAktInterval", [](EngineContext& e) { return Int(Cycle(e).CyklusAktInterval); },
     [](EngineContext& e, const std::string& v) {
         Cycle(e).CyklusAktInterval = ParseIntOr(v, 1000);
     }},
    {"CyklusLastRun", [](EngineContext& e) { return Int(Cycle(e).CyklusLastRun); },
     [](EngineContext& e, const std::string& v) { Cycle(e).CyklusLastRun = ParseIntOr(v, 0); }},
    {"CyklusLastSecond", [](EngineContext& e) { return Int(Cycle(e).CyklusLastSecond); },
     [](EngineContext& e, const std::string& v) { Cycle(e).CyklusLastSecond = ParseIntOr(v, 0); }},
    {"CyklusVterina", [](EngineContext& e) { return Int(Cycle(e).CyklusVterina); },
     [](EngineContext& e, const std::string& v) { Cycle(e).CyklusVterina = ParseIntOr(v, 0); }},
    {"CyklusActive", [](EngineContext& e) { return Flag(Cycle(e).CyklusActive); },
     [](EngineContext& e, const std::string& v) { Cycle(e).CyklusActive = IsOn(v); }},
    {"CyklusFCykl", [](EngineContext& e) { return Flag(Cycle(e).CyklusFCykl); },
     [](EngineContext& e, const std::string& v) { Cycle(e).CyklusFCykl = IsOn(v); }},
    {"MiliSecondsFromStart", [](EngineContext& e) { return Int(Cycle(e).MiliSecondsFromStart); },
     [](EngineContext& e, const std::string& v) {
         Cycle(e).MiliSecondsFromStart = ParseIntOr(v, 0);
     }},
};

// A key of an object's section, for objects of class T. `write` gives no
// value when the line is left out. Keys of a section are compared exactly.
template <typename T>
struct ObjectKey {
    std::string_view key;
    std::optional<std::string> (*write)(const T&);
    void (*read)(T&, const std::string&, EngineContext&);
};

const ObjectKey<TObjekt> kEveryObjectKeys[] = {
    {"Pouzite", [](const TObjekt& o) -> std::optional<std::string> { return o.RunMarks; },
     [](TObjekt& o, const std::string& v, EngineContext&) { o.RunMarks = ToUpper(v); }},
};

const ObjectKey<TOkno> kLocationKeys[] = {
    {"Cesty", [](const TOkno& l) -> std::optional<std::string> { return ToCommaText(l.Paths); },
     [](TOkno& l, const std::string& v, EngineContext&) { l.Paths = FromCommaText(v); }},
    {"Predmety", [](const TOkno& l) -> std::optional<std::string> { return ToCommaText(l.Items); },
     [](TOkno& l, const std::string& v, EngineContext&) { l.Items = FromCommaText(v); }},
    {"Shopping", [](const TOkno& l) -> std::optional<std::string> { return Int(l.Shopping); },
     [](TOkno& l, const std::string& v, EngineContext&) { l.Shopping = ParseIntOr(v, 0); }},
};

// The attributes of the "Vlastnosti" line, in their order.
constexpr std::string_view kSavedAttributes[] = {"EXP", "STR", "DEX", "SPD", "INT",
                                                 "LEV", "HPT", "MHP", "MPT", "MMP",
                                                 "ATT", "DEF", "DFA", "DCA", "DAA"};
constexpr std::string_view kSkills[] = {"ABL", "ABO", "AFI", "AMG"};
constexpr std::string_view kDefences[] = {"DBL", "DBO", "DFI", "DMG"};

template <std::size_t N>
std::string BaseBarList(const TPostava& p, const std::string_view (&codes)[N]) {
    return BarList(codes, [&p](std::string_view code) { return Int(p.GetBaseAttribute(code)); });
}
template <std::size_t N>
void ReadBase(TPostava& p, const std::string& value, const std::string_view (&codes)[N]) {
    auto tokens = BarTokens(value, N);
    for (std::size_t i = 0; i < N; ++i) p.SetBaseAttribute(codes[i], ParseIntOr(tokens[i], 0));
}

using Opt = std::optional<std::string>;

const ObjectKey<TPostava> kCharacterKeys[] = {
    {"Vlastnosti",
     [](const TPostava& p) -> Opt {
         // Bars between the values only, unlike the other lists.
         std::string attrs;
         for (std::string_view code : kSavedAttributes) {
             if (!attrs.empty()) attrs += '|';
             attrs += Int(p.GetBaseAttribute(code));
         }
         return attrs;
     },
     [](TPostava& p, const std::string& v, EngineContext&) {
         auto tokens = BarTokens(v, std::size(kSavedAttributes));
         for (std::size_t i = 0; i < tokens.size(); ++i) {
             std::string_view code = kSavedAttributes[i];
             p.SetBaseAttribute(code, ParseIntOr(tokens[i], ostrimar::AttributeMinimum(code)));
         }
     }},
    {"Utoky", [](const TPostava& p) -> Opt { return BaseBarList(p, kSkills); },
     [](TPostava& p, const std::string& v, EngineContext&) { ReadBase(p, v, kSkills); }},
    {"Obrany", [](const TPostava& p) -> Opt { return BaseBarList(p, kDefences); },
     [](TPostava& p, const std::string& v, EngineContext&) { ReadBase(p, v, kDefences); }},
    {"Aliance", [](const TPostava& p) -> Opt { return Int(p.Alliance); },
     [](TPostava& p, const std::string& v, EngineContext&) {
         p.Alliance = static_cast<std::uint8_t>(ParseIntOr(v, 0));
     }},
    {"OvlivneniBoj", [](const TPostava& p) -> Opt { return p.FightModifiers; },
     [](TPostava& p, const std::string& v, EngineContext&) { p.FightModifiers = v; }},
    {"MagickyVliv",
     [](const TPostava& p) -> Opt {
         std::vector<std::string> ids;
         for (const InfluenceEntry& e : p.Influences) ids.push_back(e.id);
         return ToCommaText(ids);
     },
     [](TPostava& p, const std::string& v, EngineContext&) {
         // Only the names come back; the effects were already counted in.
         p.Influences.clear();
         for (std::string& id : FromCommaText(v))
             p.Influences.push_back({std::move(id), nullptr, false});
     }},
    {"BonusKeZbrani", [](const TPostava& p) -> Opt { return p.WeaponBonus; },
     [](TPostava& p, const std::string& v, EngineContext&) { p.WeaponBonus = v; }},
    {"Mrtvy", [](const TPostava& p) -> Opt { return Flag(p.Dead); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Dead = IsOn(v); }},
    {"KryjeSe", [](const TPostava& p) -> Opt { return Flag(p.Covering); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Covering = IsOn(v); }},
    {"StylBoje", [](const TPostava& p) -> Opt { return Int(p.FightStyle); },
     [](TPostava& p, const std::string& v, EngineContext&) {
         p.FightStyle = static_cast<std::uint8_t>(ParseIntOr(v, 0));
     }},
    {"Kouzla", [](const TPostava& p) -> Opt { return ToCommaText(p.Spells); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Spells = FromCommaText(v); }},
    {"BonusVl", [](const TPostava& p) -> Opt { return Int(p.BonusPoints); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.BonusPoints = ParseIntOr(v, 0); }},
    {"Sipy", [](const TPostava& p) -> Opt { return Int(p.Arrows); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Arrows = ParseIntOr(v, 0); }},
    {"Kameny", [](const TPostava& p) -> Opt { return Int(p.Stones); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Stones = ParseIntOr(v, 0); }},
    {"Inventar", [](const TPostava& p) -> Opt { return ToCommaText(p.Inventory); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Inventory = FromCommaText(v); }},
    {"Vybaveni", [](const TPostava& p) -> Opt { return ToCommaText(p.Equipment); },
     [](TPostava& p, const std::string& v, EngineContext&) { p.Equipment = FromCommaText(v); }},
    // Left out when no weapon is held.
    {"Zbran",
     [](const TPostava& p) -> Opt {
         if (ObjPtr w = p.HeldWeapon()) return w->Id;
         return std::nullopt;
     },
     [](TPostava& p, const std::string& v, EngineContext& e) {
         p.Weapon = e.Scenario().Objects->Najdi(v);
     }},
    {"OvladaniZbrani",
     [](const TPostava& p) -> Opt {
         return BarList(p.WeaponPractice, [](double v) { return Int(RoundHalfEven(v)); });
     },
     [](TPostava& p, const std::string& v, EngineContext&) {
         ReadBarList(p.WeaponPractice, v,
                     [](const std::string& t) { return static_cast<double>(ParseIntOr(t, 0)); });
     }},
};

const ObjectKey<TMenuPol> kMenuItemKeys[] = {
    {"Polozky", [](const TMenuPol& m) -> Opt { return ToCommaText(*m.Items); },
     [](TMenuPol& m, const std::string& v, EngineContext&) { m.Items = FromCommaText(v); }},
};

// The sections of one object, in writing order: `visit(object, keys)` for
// each class of the object that has keys.
template <typename Visit>
void ForEachSection(TObjekt& o, Visit visit) {
    visit(o, std::span(kEveryObjectKeys));
    if (auto* l = dynamic_cast<TOkno*>(&o)) visit(*l, std::span(kLocationKeys));
    if (auto* p = dynamic_cast<TPostava*>(&o)) visit(*p, std::span(kCharacterKeys));
    // Only menu items that have an item list.
    if (auto* m = dynamic_cast<TMenuPol*>(&o); m && m->IsSubmenu())
        visit(*m, std::span(kMenuItemKeys));
}

void SaveObject(std::vector<std::string>& out, TObjekt& o) {
    out.push_back(Line("NewObject", o.Id));
    ForEachSection(o, [&out](auto& object, auto keys) {
        for (const auto& k : keys)
            if (auto value = k.write(object)) out.push_back(Line(k.key, *value));
    });
}

// A key that does not fit the object's class is ignored.
void LoadObjectKey(EngineContext& engine, TObjekt& o, std::string_view key,
                   const std::string& value) {
    ForEachSection(o, [&](auto& object, auto keys) {
        for (const auto& k : keys)
            if (k.key == key) k.read(object, value, engine);
    });
}

// The first value of each key, keys compared without regard to case.
class GlobalKeys {
  public:
    explicit GlobalKeys(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            values_.try_emplace(ToUpper(line.substr(0, eq)), line.substr(eq + 1));
        }
    }
    std::string Get(std::string_view key) const {
        auto it = values_.find(ToUpper(key));
        return it == values_.end() ? std::string() : it->second;
    }
    std::int32_t Int(std::string_view key, std::int32_t fallback) const {
        return ParseIntOr(Get(key), fallback);
    }

  private:
    std::unordered_map<std::string, std::string> values_;
};

// A saved scenario file name that is no plain file of the working folder
// is never opened: it counts as a missing scenario file.
bool SafeScenarioName(const std::string& name) {
    return IsPlainFileName(name);
}

void Tell(EngineContext& engine, const std::string& utf8Sentence, const std::string& file) {
    engine.Window().OutputLine(Cp(utf8Sentence) + " " + file, false);
}

// Why a save cannot be loaded (cp1250 text), empty when it can. Checked
// before anything changes, so a refused save leaves the game as it was: a
// save without its scenario would be laid over the game in memory. The
// writer ends every line, so a last line without its end was cut off;
// keys merely missing from a whole file take their defaults, and a game
// without player characters saves no party at all.
std::string WhySaveIsBroken(EngineContext& engine, const GlobalKeys& keys, std::string_view bytes) {
    const std::string scenarioFile = keys.Get("ScenarioFileName");
    if (scenarioFile.empty()) return Cp("chybí v něm jméno souboru scénáře");
    if (!SafeScenarioName(scenarioFile) || !engine.Host().FileExists(scenarioFile))
        return Cp("soubor scénáře ") + scenarioFile + Cp(" nebyl nalezen");
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        return Cp("soubor je neúplný");
    return {};
}

}  // namespace

std::string SlotFileName(int n) {
    return n == 0 ? "autosave.sav" : "pozice" + std::to_string(n) + ".sav";
}

std::vector<std::string> SaveGameLines(EngineContext& engine) {
    TScenario& sc = engine.Scenario();
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(sc.Objects->Count()) * 3 + 40);
    for (const GameKey& k : kHeadKeys) out.push_back(Line(k.key, k.write(engine)));
    // Only objects a load can find again: a second object of an ID (a
    // duplicate in the scenario, or a placeholder left by a failed lookup) is
    // never found, and its section would be laid over the first one's.
    const auto& entries = sc.Objects->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (sc.Objects->IndexOf(entries[i].object->Id) == static_cast<int>(i))
            SaveObject(out, *entries[i].object);
    for (const auto& m : sc.Party->Members()) out.push_back(Line("ClenDruziny", m.id));
    for (const GameKey& k : kTailKeys) out.push_back(Line(k.key, k.write(engine)));
    return out;
}

bool SaveGame(EngineContext& engine, const std::string& file) {
    TScenario& sc = engine.Scenario();
    sc.FileLines = SaveGameLines(engine);
    if (engine.Host().WriteLines(file, sc.FileLines)) return true;
    Tell(engine, "Hru se nepodařilo uložit do souboru", file);
    return false;
}

bool LoadGame(EngineContext& engine, const std::string& file) {
    TScenario& sc = engine.Scenario();
    const auto bytes = engine.Host().ReadFile(file);
    if (!bytes) {
        Tell(engine, "Hru se nepodařilo načíst ze souboru", file);
        return false;
    }
    const std::vector<std::string> lines = SplitLines(*bytes);
    const GlobalKeys keys(lines);
    if (std::string why = WhySaveIsBroken(engine, keys, *bytes); !why.empty()) {
        engine.Window().OutputLine(
            Cp("Hru se nepodařilo načíst ze souboru ") + file + ": " + why + ".", false);
        return false;
    }
    sc.FileLines.clear();
    sc.ScenarioFileName = keys.Get("ScenarioFileName");
    sc.LoadScenario();
    sc.Party->Clear();

    for (std::span<const GameKey> table :
         {std::span<const GameKey>(kHeadKeys), std::span<const GameKey>(kTailKeys)})
        for (const GameKey& k : table)
            if (k.read) k.read(engine, keys.Get(k.key));
    TCyklSett& cy = *sc.Cycle;
    // Marks ahead of the clock (as its spans count) would hold the cycle back.
    if (ClockSpan(cy.MiliSecondsFromStart, cy.CyklusLastRun) < 0)
        cy.CyklusLastRun = cy.MiliSecondsFromStart;
    if (ClockSpan(cy.MiliSecondsFromStart, cy.CyklusLastSecond) < 0)
        cy.CyklusLastSecond = cy.MiliSecondsFromStart;
    cy.DelayedClock = cy.MiliSecondsFromStart;

    ObjPtr current;
    for (const std::string& line : lines) {
        std::size_t eq = line.find('=');
        std::string_view key =
            std::string_view(line).substr(0, eq == std::string::npos ? line.size() : eq);
        std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
        if (key == "NewObject") {
            current = sc.Objects->Najdi(value);
        } else if (key == "ClenDruziny") {
            sc.Party->AddMember(value);
        } else if (current) {
            LoadObjectKey(engine, *current, key, value);
        }
    }
    // A held weapon is one of the used items, as the game keeps it; a save
    // that names another (written by hand, or with its lines in another
    // order) leaves the character holding what it uses. Members hold what
    // they use at the end of the file, as when they join after their
    // sections.
    for (const auto& entry : sc.Objects->Entries())
        if (auto* p = dynamic_cast<TPostava*>(entry.object.get()))
            if (ObjPtr w = p->HeldWeapon(); w && !ContainsId(p->Equipment, w->Id)) p->FindWeapon();
    sc.Party->RefreshWeapons();
    sc.Party->SetActiveCharacter(keys.Get("AktPostava"));
    sc.FileLines.clear();
    sc.GameRunning = true;
    return true;
}

void UseSlot(EngineContext& engine, int n) {
    std::string file = SlotFileName(n);
    IHost& host = engine.Host();
    if (engine.Menu().SaveMode) {
        if (SaveGame(engine, file)) {
            std::vector<std::string> labels =
                host.ReadLines("saves.cfg").value_or(std::vector<std::string>{});
            TScenario& sc = engine.Scenario();
            for (int i = 1; i <= kSlotCount; ++i) {
                if (static_cast<int>(labels.size()) < i)
                    labels.push_back("Pozice " + std::to_string(i));
                if (i != n) continue;
                LocalDateTime t = host.Now();
                std::string label = sc.CurrentLocation()->GetName() + " " + std::to_string(t.day) +
                                    "." + std::to_string(t.month) + "." + std::to_string(t.year) +
                                    " " + std::to_string(t.hour) + ":" + std::to_string(t.minute);
                labels[static_cast<std::size_t>(i - 1)] = label;
                sc.Objects->Najdi("SysMenuSlot" + std::to_string(i))->SetName(label);
            }
            if (!host.WriteLines("saves.cfg", labels))
                Tell(engine, "Nepodařilo se zapsat soubor", "saves.cfg");
        }
    } else if (host.FileExists(file)) {
        LoadGame(engine, file);
    }
    engine.Menu().ShowMainMenu();
}

}  // namespace ostrimar
