// The script interpreter: one per engine, shared by every (nested) run.
// A script is lines of «[condition] text COMMAND(args); more text»; a run
// selects the lines whose conditions hold, cuts at HALT; and WAIT;, and
// executes the statements of what is left.
#pragma once

#include <cstdint>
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
    explicit TVyhodnoceni(EngineContext* engine) : engine_(engine) {}

    // What the last script loaded left here. A nested run loads its own
    // script, so after it the run around it sees the nested run's values:
    // its action name (which decides whether the pane scrolls and whether
    // the game ends), its first-run flag and its refusal; scenarios rely on
    // it.
    std::string ActionName;
    bool FirstRun = false;
    bool NoAction = false;
    // Set by WIN, LOSE and END; every run starts by clearing it, a nested
    // one too.
    std::uint8_t EndState = kEndNone;
    // What the selection of the last run found, for ELSE and LAST: no line
    // with a condition selected yet, and whether the line before was.
    bool ElseFlag = false;
    bool LastResult = false;
    // GOFIGHT asks for a fight that starts when the run asking ends.
    bool FightPending = false;
    // The lines held back by the last "WAIT;", with where each begins; a
    // later WAIT replaces them.
    std::vector<std::string> PendingLines;
    using LineStart = ScriptLineStart;
    std::vector<LineStart> PendingStarts;
    std::weak_ptr<TBytost> Caster;

    // Runs the property `action` of `object` as a script; a missing or empty
    // property runs nothing and changes nothing.
    void RunAction(TObjekt& object, const std::string& action, bool clearText);
    void LoadScript(const std::string& action, const std::string& script, bool firstRun);
    void Execute(bool clearText);
    // Continues the lines held back by "WAIT;".
    void Resume();

    // Runs now in progress, this one included.
    int RunDepth() const { return depth_; }
    CommandTable& Commands() { return commands_; }

  private:
    // The compiled form of a script, and of a line whose placeholders were
    // filled in; both cached by their text.
    std::shared_ptr<const CompiledScript> Compiled(const std::string& script);
    std::shared_ptr<const CompiledLine> CompiledText(const std::string& line);

    // A line of a run: its compiled form, where it stands in its script, and
    // how much of its body runs.
    struct RunLine {
        std::shared_ptr<const CompiledLine> line;
        LineStart start;
        std::size_t limit = 0;
    };
    // One run of the loaded script, from the selection to the last statement.
    struct RunFrame {
        std::vector<RunLine> lines;
        // The first "HALT;" of a selected line ends the run there.
        void CutAtHalt();
        // "WAIT;" and the one character after it stay in the run; the rest is
        // held back as text, read anew when the player goes on. At the end of
        // a line that character is the line's end, and the first line held
        // back is empty. False when no line waits.
        bool HoldBackAfterWait(std::vector<std::string>& held, std::vector<LineStart>& starts);
    };
    RunFrame Select();
    void ExecuteLine(const RunLine& run);
    void Dispatch(const CompiledStatement& statement);
    // Tells the warnings which statement is at work.
    void AtPlace(LineStart start, std::size_t offset);
    // Counts a run against the entry's budget; false when it is spent.
    bool TakeWork();
    void FinishGameIfEnded();

    EngineContext* engine_;
    CommandTable commands_;
    // The script loaded last, line by line.
    std::vector<RunLine> loaded_;
    std::unordered_map<std::string, std::shared_ptr<const CompiledScript>> scripts_;
    std::unordered_map<std::string, std::shared_ptr<const CompiledLine>> lines_;
    int depth_ = 0;
    bool endingGame_ = false;
};

}  // namespace ostrimar
