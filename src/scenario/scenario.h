// The scenario: everything that belongs to the game being played, and the
// operations that clear the game, read the scenario file and start a game.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scenario/objekt.h"

namespace ostrimar {

class TSeznamObjektu;
class TDruzina;
class TBoj;
class TCyklSett;
class TPostava;
class ScenarioSource;

// The scramble of scenario files: two 8-bit values below 224, used by the
// loader to decode and by the authors' tool to encode.
inline constexpr unsigned char kScrambleKey1 = 75;
inline constexpr unsigned char kScrambleKey2 = 157;
// The first line of a scrambled file contains this marker (cp1250 bytes of "kódovaný").
inline constexpr std::string_view kScrambleMarker =
    "k\xF3"
    "dovan\xFD";

void ScrambleLine(std::string& line, unsigned char key1, unsigned char key2, bool decode);
// Every line of a text; positions restart on each line and line breaks
// themselves never change.
void ScrambleText(std::string& text, unsigned char key1, unsigned char key2, bool decode);

inline constexpr int kSwitchCount = 100;
inline constexpr int kCounterCount = 100;
inline constexpr int kStringCount = 20;
inline constexpr int kTimerCount = 20;

// What the last load found in the file (the authors' tool reports it).
struct LoadSummary {
    int objects = 0;
    std::array<int, 12> kinds{};
};

class TScenario {
  public:
    explicit TScenario(EngineContext* engine);
    ~TScenario();

    bool GameRunning = false;
    bool NewOutput = false;
    std::string ScenarioFileName;
    std::string EventParamId;
    std::string AktOkno;
    std::string PredchOkno;
    std::array<bool, kSwitchCount> Prepinace{};
    std::array<std::uint8_t, kCounterCount> Citace{};
    std::array<std::string, kStringCount> Stringy;
    std::array<std::int32_t, kTimerCount> Timery{};
    std::unique_ptr<TSeznamObjektu> Objects;
    // The party and the fight belong to the rules; the engine makes them.
    std::shared_ptr<TDruzina> Party;
    std::shared_ptr<TBoj> Fight;
    std::vector<std::string> FileLines;
    std::vector<std::string> MainMenuItems;
    std::vector<std::string> ProvedeneBody;
    std::unique_ptr<TCyklSett> Cycle;
    std::string ScenarioName;
    std::string ScenarioStart;
    std::string ScenarioStartChar;
    bool TalkToItems = true;
    bool DefWalkSound = true;
    bool DefTakeSound = true;
    std::int32_t MaxItems = 99;

    LoadSummary LastLoad;
    // The loaded file's way back from the objects' text to lines and
    // columns; kept only while someone listens to the playtest warnings.
    std::shared_ptr<const ScenarioSource> Source;

    void ClearAll();
    void LoadScenario();
    void NewGame();

    // Registers.
    ObjPtr CurrentLocation();
    ObjPtr PreviousLocation();
    std::shared_ptr<TPostava> ActiveCharacter();
    void ClearRegisters(bool all);
    void ResetMainMenuItems();
    bool ContainerHolds(std::string_view container, std::string_view itemId);
    bool PathLeadsTo(std::string_view location, std::string_view targetId);
    void RunGlobalAction(const std::string& name);

  private:
    void ApplyTopLevel(std::string_view name, std::string_view value, int& unnamed,
                       const std::shared_ptr<const std::string>& buffer);

    EngineContext* engine_;
};

// The nine entries of the main menu at the start of a game.
const std::vector<std::string>& DefaultMainMenuItems();

}  // namespace ostrimar
