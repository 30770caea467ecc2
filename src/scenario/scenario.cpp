/*
 * Holds the state of the game being played and fills it from a scenario file. LoadScenario reads
 * the file into top-level elements, clears everything through ClearAll, then passes each element
 * in file order to ApplyTopLevel, which builds objects into the registry or sets scenario
 * settings. NewGame wraps that, starts the clock and runs the IntroText global action. Location
 * queries turn A and B into the current and previous location IDs and look everything else up in
 * the registry, whose lookups never return null.
 */
#include "scenario/scenario.h"

#include <algorithm>
#include <utility>

#include "platform/host.h"
#include "scenario/cykl_sett.h"
#include "scenario/engine_context.h"
#include "scenario/reader.h"
#include "scenario/registry.h"
#include "scenario/strutil.h"
#include "scenario/tagged.h"

namespace ostrimar {

namespace {

// Shifts the characters of one line; positions count from the line's start.
void ScrambleRange(char* begin, char* end, unsigned char key1, unsigned char key2, bool decode) {
    for (char* p = begin; p != end; ++p) {
        int c = static_cast<unsigned char>(*p);
        // Bytes below 32 are left alone, so line breaks survive; every other byte is shifted
        // within the 224 values 32 to 255. Example with a key of 20: decoding 40 gives 20, below
        // 32, so 244; encoding 244 gives 264, above 255, so 40 again.
        if (c < 32) continue;
        int k = ((p - begin) % 2 == 0) ? key1 : key2;  // odd positions, counted from 1, use key1
        int v;
        if (decode) {
            v = c - k;
            if (v < 32) v += 224;
        } else {
            v = c + k;
            if (v > 255) v -= 224;
        }
        *p = static_cast<char>(v);
    }
}

}  // namespace

void ScrambleLine(std::string& line, unsigned char key1, unsigned char key2, bool decode) {
    ScrambleRange(line.data(), line.data() + line.size(), key1, key2, decode);
}

void ScrambleText(std::string& text, unsigned char key1, unsigned char key2, bool decode) {
    char* lineStart = text.data();
    char* end = text.data() + text.size();
    for (char* p = lineStart; p != end; ++p) {
        // CR and LF each end a range; in a CRLF pair the range between them is empty, so each
        // line's positions still start at its first character.
        if (*p == '\r' || *p == '\n') {
            ScrambleRange(lineStart, p, key1, key2, decode);
            lineStart = p + 1;
        }
    }
    ScrambleRange(lineStart, end, key1, key2, decode);
}

// Built once on first call; ResetMainMenuItems copies it, so edits to MainMenuItems never reach
// this list.
const std::vector<std::string>& DefaultMainMenuItems() {
    static const std::vector<std::string> items = {
        "MainMenuProstredi",    "MainMenuJdi",       "MainMenuAvail",
        "MainMenuInventar",     "MainMenuVybaveni",  "MainMenuPostava",
        "MainMenuVyberPostavy", "StandardMenuDenik", "MainMenuMenu"};
    return items;
}

TScenario::TScenario(EngineContext* engine)
    : Objects(std::make_unique<TSeznamObjektu>(engine)),
      Cycle(std::make_unique<TCyklSett>()),
      engine_(engine) {}

TScenario::~TScenario() = default;

void TScenario::ClearAll() {
    ScenarioName.clear();
    ScenarioStart.clear();
    ScenarioStartChar.clear();
    TalkToItems = DefWalkSound = DefTakeSound = true;
    MaxItems = 99;
    EventParamId.clear();
    AktOkno.clear();
    PredchOkno.clear();
    engine_->ClearPartyAndFight();
    GameRunning = false;
    NewOutput = false;
    Objects->Vycisti();
    Source.reset();
    FileLines.clear();
    MainMenuItems.clear();
    ProvedeneBody.clear();
    ClearRegisters(true);
    Cycle->Reset();
    ResetMainMenuItems();
}

void TScenario::LoadScenario() {
    engine_->LogReport("Loading scenario: " + ScenarioFileName);
    IHost& host = engine_->Host();
    // A missing or unnamed file returns before ClearAll and leaves the scenario as it was; NewGame
    // has already cleared it.
    if (ScenarioFileName.empty() || !host.FileExists(ScenarioFileName)) return;
    engine_->LogReport("Opening file");
    // Read as the authors' tool reads it; the objects keep views into the
    // one stream the reader makes of the file.
    auto read =
        ReadScenario(host.ReadFile(ScenarioFileName).value_or(std::string()), ReadMode::kPlay);
    // Taken before the source is moved into Source below, so the stream that the objects' property
    // views point into outlives the reader whether or not Source is kept.
    std::shared_ptr<const std::string> text = read->source.SharedStream();

    engine_->LogReport("Clearing memory");
    // Reading comes before clearing; LastLoad is reset separately because ClearAll does not touch
    // it.
    ClearAll();
    LastLoad = {};
    Objects->Reserve(static_cast<std::size_t>(
        std::count_if(read->elements.begin(), read->elements.end(),
                      [](const TopLevelElement& e) { return e.name == "NewObject"; })));

    if (engine_->onWarning) Source = std::make_shared<ScenarioSource>(std::move(read->source));

    int unnamed = 0;
    // Elements apply in file order, so a later tag overrides an earlier one of the same name;
    // unnamed objects share one counter across the file.
    for (const TopLevelElement& e : read->elements) ApplyTopLevel(e.name, e.value, unnamed, text);

    engine_->LogReport("Intro settings");
    // Read only after every element, so the start can come from a tag or from the first okno
    // object.
    AktOkno = ScenarioStart;
    engine_->StartParty(ScenarioStartChar);
}

void TScenario::ApplyTopLevel(std::string_view name, std::string_view value, int& unnamed,
                              const std::shared_ptr<const std::string>& buffer) {
    if (name == "NewObject") {
        std::string type = ToLower(GetTagView(value, "Type"));
        ObjPtr object;
        // The rules' factory is tried before menuitem and the plain fallback, so a type it makes
        // takes precedence over both.
        if (type == "okno")
            object = std::make_shared<TOkno>(engine_);
        else if (ObjPtr made = engine_->NewRulesObject(type))
            object = std::move(made);
        else if (type == "menuitem")
            object = std::make_shared<TMenuPol>(engine_);
        else
            object = std::make_shared<TObjekt>(engine_);
        // Properties go in before ID is read and before InitFromProperties uses them; the object
        // joins the registry only once initialised.
        object->SetPropertiesShared(buffer, value);
        object->Id = object->GetProperty("ID");
        if (object->Id.empty()) object->Id = "Object " + std::to_string(unnamed++);
        object->InitFromProperties();
        ++LastLoad.objects;
        ++LastLoad.kinds[static_cast<std::size_t>(KindFromType(type))];
        Objects->AddObjekt(object);
        // Only the first okno or postava fills an empty start field; a start tag seen earlier
        // wins, and one seen later overwrites it.
        if (ScenarioStart.empty() && type == "okno") ScenarioStart = object->Id;
        if (ScenarioStartChar.empty() && type == "postava") ScenarioStartChar = object->Id;
    } else if (name == "ScenarioName") {
        ScenarioName = std::string(value);
    } else if (name == "ScenarioStart") {
        ScenarioStart = std::string(value);
    } else if (name == "ScenarioStartChar") {
        ScenarioStartChar = std::string(value);
    } else if (name == "TalkToItems") {
        // Only the exact text 1 turns this on; 01 or a blank turns it off.
        TalkToItems = value == "1";
    } else if (name == "CoinsOnStart") {
        // A value that does not parse leaves the party's money unchanged.
        if (auto coins = ParseInt(value)) engine_->SetPartyMoney(*coins);
    } else if (name == "DefWalkSound") {
        DefWalkSound = value == "1";
    } else if (name == "DefTakeSound") {
        DefTakeSound = value == "1";
    } else if (name == "MaxItems") {
        MaxItems = ParseIntOr(value, 99);
    } else if (name == "CyklusInterval") {
        // Sets both the interval and the current interval, 1000 when the value does not parse.
        Cycle->CyklusInterval = Cycle->CyklusAktInterval = ParseIntOr(value, 1000);
    } else if (name == "CyklusActive") {
        // Any 1 in the text counts: 1 and 10 switch the cycle on, 0 or an empty value off.
        Cycle->CyklusActive = value.find('1') != std::string_view::npos;
    }
}

// ClearAll runs here even when LoadScenario returns early, so a new game never keeps the previous
// one's state; IntroText runs last, after the main menu shows.
void TScenario::NewGame() {
    ClearAll();
    LoadScenario();
    GameRunning = true;
    Cycle->MiliSecondsFromStart = 0;
    Cycle->CyklusVterina = 0;
    engine_->ShowMainMenu();
    RunGlobalAction("IntroText");
}

ObjPtr TScenario::CurrentLocation() {
    return Objects->Najdi(AktOkno);
}
ObjPtr TScenario::PreviousLocation() {
    return Objects->Najdi(PredchOkno);
}
std::shared_ptr<TPostava> TScenario::ActiveCharacter() {
    return engine_->ActiveCharacter();
}

// With all false only switches and counters reset; strings and timers survive.
void TScenario::ClearRegisters(bool all) {
    Prepinace.fill(false);
    Citace.fill(0);
    if (!all) return;
    for (auto& s : Stringy) s.clear();
    Timery.fill(0);
}

void TScenario::ResetMainMenuItems() {
    MainMenuItems = DefaultMainMenuItems();
}

namespace {

bool LocationHolds(const ObjPtr& o, std::string_view itemId) {
    // Only an okno-kind object that also casts to TOkno answers from its items; any other object
    // answers false.
    auto* okno = o->GetKind() == kKindOkno ? dynamic_cast<TOkno*>(o.get()) : nullptr;
    return okno && ContainsId(okno->Items, itemId);
}

bool LocationLeadsTo(const ObjPtr& o, std::string_view targetId) {
    auto* okno = o->GetKind() == kKindOkno ? dynamic_cast<TOkno*>(o.get()) : nullptr;
    return okno && ContainsId(okno->Paths, targetId);
}

}  // namespace

// C asks the character that the reference D names, false when there is none; D asks the whole
// party; other text is an ID, asked as a character when it is a postava and as a location
// otherwise.
bool TScenario::ContainerHolds(std::string_view container, std::string_view itemId) {
    if (container == "A") return LocationHolds(CurrentLocation(), itemId);
    if (container == "B") return LocationHolds(PreviousLocation(), itemId);
    if (container == "C") {
        ObjPtr c = engine_->ReferenceObject("D");
        return c && engine_->CharacterHolds(*c, itemId);
    }
    if (container == "D") return engine_->PartyOwnsItem(itemId);
    ObjPtr o = Objects->Najdi(container);
    if (o->GetKind() == kKindPostava) return engine_->CharacterHolds(*o, itemId);
    return LocationHolds(o, itemId);
}

bool TScenario::PathLeadsTo(std::string_view location, std::string_view targetId) {
    if (location == "A") return LocationLeadsTo(CurrentLocation(), targetId);
    if (location == "B") return LocationLeadsTo(PreviousLocation(), targetId);
    return LocationLeadsTo(Objects->Najdi(location), targetId);
}

void TScenario::RunGlobalAction(const std::string& name) {
    // A scenario need not have global actions: no mistake to warn about.
    auto warn = std::exchange(engine_->onWarning, nullptr);
    // The warning hook is out only for this lookup, so a missing GlobalActions object raises no
    // warning while later lookups still can.
    ObjPtr o = Objects->Najdi("GlobalActions");
    engine_->onWarning = std::move(warn);
    // When the registry answers with its SysObjectUnknown placeholder nothing runs.
    if (o->Id != "SysObjectUnknown") o->DoAction(name);
}

}  // namespace ostrimar
