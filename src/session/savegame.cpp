#include "session/savegame.h"

#include <cmath>
#include <string_view>
#include <unordered_map>

#include "platform/host.h"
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

// The attributes of the "Vlastnosti" line, in their order.
constexpr std::string_view kSavedAttributes[] = {"EXP", "STR", "DEX", "SPD", "INT",
                                                 "LEV", "HPT", "MHP", "MPT", "MMP",
                                                 "ATT", "DEF", "DFA", "DCA", "DAA"};
constexpr std::string_view kSkills[] = {"ABL", "ABO", "AFI", "AMG"};
constexpr std::string_view kDefences[] = {"DBL", "DBO", "DFI", "DMG"};

std::string Flag(bool b) {
    return b ? "1" : "0";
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

void SaveObject(std::vector<std::string>& out, const TObjekt& o) {
    out.push_back(Line("NewObject", o.Id));
    out.push_back(Line("Pouzite", o.RunMarks));
    if (auto* l = dynamic_cast<const TOkno*>(&o)) {
        out.push_back(Line("Cesty", ToCommaText(l->Paths)));
        out.push_back(Line("Predmety", ToCommaText(l->Items)));
        out.push_back(Line("Shopping", std::to_string(l->Shopping)));
    }
    if (auto* p = dynamic_cast<const TPostava*>(&o)) {
        std::string attrs;
        for (std::string_view code : kSavedAttributes) {
            if (!attrs.empty()) attrs += '|';
            attrs += std::to_string(p->GetBaseAttribute(code));
        }
        auto base = [p](std::string_view code) {
            return std::to_string(p->GetBaseAttribute(code));
        };
        std::vector<std::string> influences;
        for (const InfluenceEntry& e : p->Influences) influences.push_back(e.id);
        out.push_back(Line("Vlastnosti", attrs));
        out.push_back(Line("Utoky", BarList(kSkills, base)));
        out.push_back(Line("Obrany", BarList(kDefences, base)));
        out.push_back(Line("Aliance", std::to_string(p->Alliance)));
        out.push_back(Line("OvlivneniBoj", p->FightModifiers));
        out.push_back(Line("MagickyVliv", ToCommaText(influences)));
        out.push_back(Line("BonusKeZbrani", p->WeaponBonus));
        out.push_back(Line("Mrtvy", Flag(p->Dead)));
        out.push_back(Line("KryjeSe", Flag(p->Covering)));
        out.push_back(Line("StylBoje", std::to_string(p->FightStyle)));
        out.push_back(Line("Kouzla", ToCommaText(p->Spells)));
        out.push_back(Line("BonusVl", std::to_string(p->BonusPoints)));
        out.push_back(Line("Sipy", std::to_string(p->Arrows)));
        out.push_back(Line("Kameny", std::to_string(p->Stones)));
        out.push_back(Line("Inventar", ToCommaText(p->Inventory)));
        out.push_back(Line("Vybaveni", ToCommaText(p->Equipment)));
        if (ObjPtr w = p->HeldWeapon()) out.push_back(Line("Zbran", w->Id));
        out.push_back(Line("OvladaniZbrani", BarList(p->WeaponPractice, [](double v) {
                               return std::to_string(RoundHalfEven(v));
                           })));
    }
    if (auto* m = dynamic_cast<const TMenuPol*>(&o); m && m->IsSubmenu())
        out.push_back(Line("Polozky", ToCommaText(*m->Items)));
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

// Tokens up to the next "|"; missing tokens are empty.
std::vector<std::string> BarTokens(std::string text, std::size_t count) {
    std::vector<std::string> tokens;
    const CharSet bar = MakeSet("|");
    for (std::size_t i = 0; i < count; ++i) tokens.push_back(TakeToken(text, bar));
    return tokens;
}

// A saved scenario file name that is no plain file of the working folder
// is never opened: it counts as a missing scenario file.
bool SafeScenarioName(const std::string& name) {
    return IsPlainFileName(name);
}

void LoadObjectKey(EngineContext& engine, TObjekt& o, std::string_view key,
                   const std::string& value) {
    if (key == "Pouzite") {
        o.RunMarks = ToUpper(value);
        return;
    }
    if (auto* l = dynamic_cast<TOkno*>(&o)) {
        if (key == "Cesty")
            l->Paths = FromCommaText(value);
        else if (key == "Predmety")
            l->Items = FromCommaText(value);
        else if (key == "Shopping")
            l->Shopping = ParseIntOr(value, 0);
        return;
    }
    if (auto* m = dynamic_cast<TMenuPol*>(&o)) {
        if (key == "Polozky" && m->IsSubmenu()) m->Items = FromCommaText(value);
        return;
    }
    auto* p = dynamic_cast<TPostava*>(&o);
    if (!p) return;
    if (key == "Vlastnosti") {
        auto tokens = BarTokens(value, std::size(kSavedAttributes));
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            std::string_view code = kSavedAttributes[i];
            p->SetBaseAttribute(code, ParseIntOr(tokens[i], ostrimar::AttributeMinimum(code)));
        }
    } else if (key == "Utoky" || key == "Obrany") {
        auto tokens = BarTokens(value, 4);
        const auto& codes = key == "Utoky" ? kSkills : kDefences;
        for (std::size_t i = 0; i < 4; ++i) p->SetBaseAttribute(codes[i], ParseIntOr(tokens[i], 0));
    } else if (key == "OvladaniZbrani") {
        auto tokens = BarTokens(value, 4);
        for (std::size_t i = 0; i < 4; ++i) p->WeaponPractice[i] = ParseIntOr(tokens[i], 0);
    } else if (key == "Aliance") {
        p->Alliance = static_cast<std::uint8_t>(ParseIntOr(value, 0));
    } else if (key == "StylBoje") {
        p->FightStyle = static_cast<std::uint8_t>(ParseIntOr(value, 0));
    } else if (key == "Mrtvy") {
        p->Dead = value == "1";
    } else if (key == "KryjeSe") {
        p->Covering = value == "1";
    } else if (key == "OvlivneniBoj") {
        p->FightModifiers = value;
    } else if (key == "BonusKeZbrani") {
        p->WeaponBonus = value;
    } else if (key == "MagickyVliv") {
        // Only the names come back; the effects were already counted in.
        p->Influences.clear();
        for (std::string& id : FromCommaText(value))
            p->Influences.push_back({std::move(id), nullptr, false});
    } else if (key == "Kouzla") {
        p->Spells = FromCommaText(value);
    } else if (key == "Inventar") {
        p->Inventory = FromCommaText(value);
    } else if (key == "Vybaveni") {
        p->Equipment = FromCommaText(value);
    } else if (key == "BonusVl") {
        p->BonusPoints = ParseIntOr(value, 0);
    } else if (key == "Sipy") {
        p->Arrows = ParseIntOr(value, 0);
    } else if (key == "Kameny") {
        p->Stones = ParseIntOr(value, 0);
    } else if (key == "Zbran") {
        p->Weapon = engine.Scenario().Objects->Najdi(value);
    }
}

void Tell(EngineContext& engine, const std::string& utf8Sentence, const std::string& file) {
    engine.Window().OutputLine(Cp(utf8Sentence) + " " + file, false);
}

// Why a save cannot be loaded whole (cp1250 text), empty when it can.
// Checked before anything changes, so a refused save leaves the game as it
// was: a save without its scenario would be laid over the game in memory,
// and one without a party member leaves a game nobody can play.
std::string WhySaveIsBroken(EngineContext& engine, const GlobalKeys& keys,
                            const std::vector<std::string>& lines) {
    const std::string scenarioFile = keys.Get("ScenarioFileName");
    if (scenarioFile.empty()) return Cp("chybí v něm jméno souboru scénáře");
    if (!SafeScenarioName(scenarioFile) || !engine.Host().FileExists(scenarioFile))
        return Cp("soubor scénáře ") + scenarioFile + Cp(" nebyl nalezen");
    for (const std::string& line : lines)
        if (line.size() > 12 && line.starts_with("ClenDruziny=")) return {};
    return Cp("chybí v něm družina");
}

}  // namespace

std::string SlotFileName(int n) {
    return n == 0 ? "autosave.sav" : "pozice" + std::to_string(n) + ".sav";
}

std::vector<std::string> SaveGameLines(EngineContext& engine) {
    TScenario& sc = engine.Scenario();
    const TCyklSett& cy = *sc.Cycle;
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(sc.Objects->Count()) * 3 + 40);
    out.push_back(Line("ScenarioFileName", sc.ScenarioFileName));
    out.push_back(Line("AktOkno", sc.AktOkno));
    out.push_back(Line("PredchOkno", sc.PredchOkno));
    out.push_back(Line("Prepinace", BarList(sc.Prepinace, [](bool b) { return Flag(b); })));
    out.push_back(
        Line("Citace", BarList(sc.Citace, [](std::uint8_t c) { return std::to_string(c); })));
    out.push_back(Line("Stringy", BarList(sc.Stringy, [](const std::string& s) {
                           return ReplaceChars(s, MakeSet("|"), "/");
                       })));
    out.push_back(
        Line("Timery", BarList(sc.Timery, [](std::int32_t t) { return std::to_string(t); })));
    out.push_back(Line("MainMenuItems", ToCommaText(sc.MainMenuItems)));
    out.push_back(Line("ProvedeneBody", ToCommaText(sc.ProvedeneBody)));
    out.push_back(Line("OdlozeneAkce", ToCommaText(cy.OdlozeneAkce)));
    for (const auto& entry : sc.Objects->Entries()) SaveObject(out, *entry.object);
    for (const auto& m : sc.Party->Members()) out.push_back(Line("ClenDruziny", m.id));
    out.push_back(Line("MaxItems", std::to_string(sc.MaxItems)));
    out.push_back(Line("Penize", std::to_string(sc.Party->Money)));
    out.push_back(Line("AktPostava", sc.Party->ActiveCharacterId));
    out.push_back(Line("CyklusInterval", std::to_string(cy.CyklusInterval)));
    out.push_back(Line("CyklusAktInterval", std::to_string(cy.CyklusAktInterval)));
    out.push_back(Line("CyklusLastRun", std::to_string(cy.CyklusLastRun)));
    out.push_back(Line("CyklusLastSecond", std::to_string(cy.CyklusLastSecond)));
    out.push_back(Line("CyklusVterina", std::to_string(cy.CyklusVterina)));
    out.push_back(Line("CyklusActive", Flag(cy.CyklusActive)));
    out.push_back(Line("CyklusFCykl", Flag(cy.CyklusFCykl)));
    out.push_back(Line("MiliSecondsFromStart", std::to_string(cy.MiliSecondsFromStart)));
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
    auto lines = engine.Host().ReadLines(file);
    if (!lines) {
        Tell(engine, "Hru se nepodařilo načíst ze souboru", file);
        return false;
    }
    const GlobalKeys keys(*lines);
    if (std::string why = WhySaveIsBroken(engine, keys, *lines); !why.empty()) {
        engine.Window().OutputLine(
            Cp("Hru se nepodařilo načíst ze souboru ") + file + ": " + why + ".", false);
        return false;
    }
    sc.FileLines.clear();
    sc.ScenarioFileName = keys.Get("ScenarioFileName");
    sc.LoadScenario();
    sc.Party->Clear();

    sc.AktOkno = keys.Get("AktOkno");
    sc.PredchOkno = keys.Get("PredchOkno");
    auto switches = BarTokens(keys.Get("Prepinace"), kSwitchCount);
    for (int i = 0; i < kSwitchCount; ++i)
        sc.Prepinace[static_cast<std::size_t>(i)] = switches[static_cast<std::size_t>(i)] == "1";
    auto counters = BarTokens(keys.Get("Citace"), kCounterCount);
    for (int i = 0; i < kCounterCount; ++i)
        sc.Citace[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(ParseIntOr(counters[static_cast<std::size_t>(i)], 0) & 0xFF);
    auto strings = BarTokens(keys.Get("Stringy"), kStringCount);
    for (int i = 0; i < kStringCount; ++i)
        sc.Stringy[static_cast<std::size_t>(i)] = strings[static_cast<std::size_t>(i)];
    auto timers = BarTokens(keys.Get("Timery"), kTimerCount);
    for (int i = 0; i < kTimerCount; ++i)
        sc.Timery[static_cast<std::size_t>(i)] = ParseIntOr(timers[static_cast<std::size_t>(i)], 0);
    sc.MainMenuItems = FromCommaText(keys.Get("MainMenuItems"));
    sc.ProvedeneBody = FromCommaText(keys.Get("ProvedeneBody"));
    TCyklSett& cy = *sc.Cycle;
    cy.OdlozeneAkce = FromCommaText(keys.Get("OdlozeneAkce"));
    sc.MaxItems = keys.Int("MaxItems", 99);
    sc.Party->Money = keys.Int("Penize", 0);
    cy.CyklusInterval = keys.Int("CyklusInterval", 1000);
    cy.CyklusAktInterval = keys.Int("CyklusAktInterval", 1000);
    cy.CyklusLastRun = keys.Int("CyklusLastRun", 0);
    cy.CyklusLastSecond = keys.Int("CyklusLastSecond", 0);
    cy.CyklusVterina = keys.Int("CyklusVterina", 0);
    cy.CyklusActive = keys.Get("CyklusActive") == "1";
    cy.CyklusFCykl = keys.Get("CyklusFCykl") == "1";
    cy.MiliSecondsFromStart = keys.Int("MiliSecondsFromStart", 0);
    // Marks ahead of the clock (as its spans count) would hold the cycle back.
    if (ClockSpan(cy.MiliSecondsFromStart, cy.CyklusLastRun) < 0)
        cy.CyklusLastRun = cy.MiliSecondsFromStart;
    if (ClockSpan(cy.MiliSecondsFromStart, cy.CyklusLastSecond) < 0)
        cy.CyklusLastSecond = cy.MiliSecondsFromStart;
    cy.DelayedClock = cy.MiliSecondsFromStart;

    ObjPtr current;
    for (const std::string& line : *lines) {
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
