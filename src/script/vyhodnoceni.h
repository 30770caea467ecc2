// The script interpreter: one per engine, shared by every (nested) run.
// A script is lines of «[condition] text COMMAND(args); more text»; a run
// selects the lines whose conditions hold, cuts at HALT; and WAIT;, and
// executes the statements of what is left.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rules/bytost.h"
#include "script/commands.h"
#include "script/compiled.h"

namespace ostrimar {

class TObjekt;

// EndState values.
inline constexpr std::uint8_t kEndNone = 0;
inline constexpr std::uint8_t kEndLost = 1;
inline constexpr std::uint8_t kEndWon = 2;
inline constexpr std::uint8_t kEndProgram = 3;

// How deep runs may nest (a script running another object's script, and so
// on). A run beyond it is not started. The consecutive-RUNACTION limit of
// 100 has to fit below it with room for the runs that lead there.
inline constexpr int kMaxRunDepth = 150;

// Where a line of a running script begins in its script, for the warnings:
// the script's line and the column in it (from 0); line -1 when not known,
// column -1 when placeholders moved the line's text.
struct ScriptLineStart {
    int line = -1;
    int column = 0;
};

class TVyhodnoceni {
  public:
    explicit TVyhodnoceni(EngineContext* engine) : engine_(engine) {
        if (std::getenv("OSTRIMAR_TEXT_SCRIPTS")) textPath = true;
    }

    std::string ActionName;
    std::uint8_t EndState = kEndNone;
    std::vector<std::string> Lines;
    std::vector<std::string> PendingLines;
    // Where each of `Lines` and `PendingLines` begins in its script.
    using LineStart = ScriptLineStart;
    std::vector<LineStart> LineStarts;
    std::vector<LineStart> PendingStarts;
    bool ElseFlag = false;
    bool LineNegated = false;
    bool LastResult = false;
    bool NoAction = false;
    bool FirstRun = false;
    bool FightPending = false;
    std::weak_ptr<TBytost> Caster;

    // Runs the property `action` of `object` as a script; a missing or empty
    // property runs nothing and changes nothing.
    void RunAction(TObjekt& object, const std::string& action, bool clearText);
    void LoadScript(const std::string& action, const std::string& script, bool firstRun);
    void Execute(bool clearText);
    // Continues the lines held back by "WAIT;".
    void Resume();
    // Writes the statements of one selected line and dispatches their commands.
    void ExecuteLine(std::string_view line, LineStart start = {});

    // Takes «[condition]» off the front of a line and returns the condition;
    // the line keeps its brackets unless at least two characters follow them.
    static std::string_view TakeLineCondition(std::string_view& line);

    // Runs now in progress, this one included.
    int RunDepth() const { return depth_; }
    CommandTable& Commands() { return commands_; }

    // The compiled form of a script, and of one line (a line whose
    // placeholders were substituted, or one held back by WAIT;).
    std::shared_ptr<const CompiledScript> Compiled(const std::string& script);
    std::shared_ptr<const CompiledLine> CompiledText(const std::string& line);

    // Until the text path is retired: runs scripts from their text.
    static inline bool textPath = false;

  private:
    // A line of the loaded script, and where it stands in its script.
    struct RunLine {
        std::shared_ptr<const CompiledLine> line;
        LineStart start;
        // How much of the body runs (HALT; and WAIT; cut it short).
        std::size_t limit = 0;
    };
    void LoadCompiled(const std::string& script);
    void ExecuteCompiled(bool clearText);
    std::vector<RunLine> SelectCompiled();
    void ExecuteRunLine(const RunLine& run);
    void Dispatch(const CompiledStatement& statement);
    void ExecuteText(bool clearText);

    // The lines whose conditions hold, each followed by CR LF, and where each
    // of them begins.
    std::string SelectLines(std::vector<LineStart>& starts);
    // Tells the warnings which statement is at work.
    void AtPlace(LineStart start, std::size_t offset);
    // Counts a run against the entry's budget; false when it is spent.
    bool TakeWork();
    void FinishGameIfEnded();

    EngineContext* engine_;
    CommandTable commands_;
    std::vector<RunLine> loaded_;
    std::unordered_map<std::string, std::shared_ptr<const CompiledScript>> scripts_;
    std::unordered_map<std::string, std::shared_ptr<const CompiledLine>> lines_;
    int depth_ = 0;
    bool endingGame_ = false;
};

}  // namespace ostrimar
