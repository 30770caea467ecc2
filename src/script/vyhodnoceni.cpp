#include "script/vyhodnoceni.h"

#include <algorithm>

#include "platform/scope_flag.h"
#include "rules/boj.h"
#include "scenario/cp1250.h"
#include "scenario/cykl_sett.h"
#include "scenario/engine_context.h"
#include "scenario/objekt.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/conditions.h"
#include "script/cykl.h"
#include "script/placeholders.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"

namespace ostrimar {
namespace {

// Holds a counter up for as long as it lives.
class CountUp {
  public:
    explicit CountUp(int& counter) : counter_(counter) { ++counter_; }
    ~CountUp() { --counter_; }
    CountUp(const CountUp&) = delete;
    CountUp& operator=(const CountUp&) = delete;

  private:
    int& counter_;
};

}  // namespace

void TVyhodnoceni::RunAction(TObjekt& object, const std::string& action, bool clearText) {
    std::string script = object.GetProperty(action);
    if (script.empty()) return;
    // Too deep: the run is not started, and not even marked as run.
    if (depth_ >= kMaxRunDepth) return;
    if (!TakeWork()) return;
    bool first = object.MarkUsed(action);
    LoadScript(action, script, first);
    Execute(clearText);
}

bool TVyhodnoceni::TakeWork() {
    TCyklSett& cycle = *engine_->Scenario().Cycle;
    // A run started outside any entry (the program's start, a test) is an
    // entry of its own.
    if (depth_ == 0 && cycle.EntryDepth == 0) cycle.BeginWork();
    if (cycle.EntryRuns < kWorkBudget) {
        ++cycle.EntryRuns;
        return true;
    }
    if (!cycle.EntryStopped) {
        cycle.EntryStopped = true;
        engine_->Window().OutputLine(Cp("Skript byl zastaven: příliš mnoho práce najednou."),
                                     false);
    }
    return false;
}

void TVyhodnoceni::LoadScript(const std::string& action, const std::string& script, bool firstRun) {
    NoAction = false;
    ActionName = action;
    FirstRun = firstRun;
    const std::shared_ptr<const CompiledScript> compiled = Compiled(script);
    loaded_.clear();
    loaded_.reserve(compiled->lines.size());
    for (std::size_t i = 0; i < compiled->lines.size(); ++i) {
        const CompiledScript::Line& line = compiled->lines[i];
        const int number = static_cast<int>(i);
        if (!line.placeholders) {
            loaded_.push_back({line.compiled, {number, 0}});
            continue;
        }
        // Filled in now, before the line is read: what a placeholder writes
        // may change how the line reads.
        AtPlace({number, 0}, 0);
        std::string filled = SubstitutePlaceholders(*engine_, line.text);
        // Past a placeholder the columns of the file no longer hold.
        const int column = filled == line.text ? 0 : -1;
        loaded_.push_back({CompiledText(filled), {number, column}});
    }
}

void TVyhodnoceni::AtPlace(LineStart start, std::size_t offset) {
    EngineContext::ScriptPlace& place = engine_->Place();
    place.line = start.line;
    place.column = start.column < 0 ? 0 : start.column + static_cast<int>(offset);
}

TVyhodnoceni::RunFrame TVyhodnoceni::Select() {
    ElseFlag = true;
    LastResult = true;
    RunFrame frame;
    // Conditions run no scripts, so `loaded_` stays put during the walk.
    for (const RunLine& run : loaded_) {
        const CompiledLine& line = *run.line;
        AtPlace(run.start, 0);
        const bool selected = EvaluateCondition(*engine_, line.condition) != line.negated;
        LastResult = selected;
        if (!selected) continue;
        LineStart start = run.start;
        if (start.column >= 0) start.column += static_cast<int>(line.bodyAt);
        frame.lines.push_back({run.line, start, line.Body().size()});
        if (line.HasCondition()) ElseFlag = false;
    }
    return frame;
}

void TVyhodnoceni::RunFrame::CutAtHalt() {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t halt = lines[k].line->haltAt;
        if (halt == std::string::npos) continue;
        lines[k].limit = halt;
        // A line cut at its very start is no line at all.
        lines.resize(halt == 0 ? k : k + 1);
        return;
    }
}

bool TVyhodnoceni::RunFrame::HoldBackAfterWait(std::vector<std::string>& held,
                                               std::vector<LineStart>& starts) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::size_t wait = lines[k].line->waitAt;
        if (wait == std::string::npos || wait >= lines[k].limit) continue;
        const std::size_t cut = wait + 6;
        const std::string_view body = lines[k].line->Body().substr(0, lines[k].limit);
        held.clear();
        starts.clear();
        held.emplace_back(cut <= body.size() ? body.substr(cut) : std::string_view());
        LineStart first = lines[k].start;
        if (first.column >= 0) first.column += static_cast<int>(cut);
        starts.push_back(first);
        for (std::size_t j = k + 1; j < lines.size(); ++j) {
            held.emplace_back(lines[j].line->Body().substr(0, lines[j].limit));
            starts.push_back(lines[j].start);
        }
        lines[k].limit = std::min(cut, body.size());
        lines.resize(k + 1);
        return true;
    }
    return false;
}

void TVyhodnoceni::Execute(bool clearText) {
    if (depth_ >= kMaxRunDepth) return;
    CountUp nesting(depth_);
    EndState = kEndNone;
    if (loaded_.empty()) return;

    RunFrame frame = Select();
    frame.CutAtHalt();
    frame.HoldBackAfterWait(PendingLines, PendingStarts);

    TScenario& scenario = engine_->Scenario();
    MainWindow& window = engine_->Window();
    for (std::size_t i = 0; i < frame.lines.size(); ++i) {
        if (i == 0 && clearText && !scenario.Fight->Running()) window.ClearOutput();
        ExecuteLine(frame.lines[i]);
    }
    // The last script loaded decides: a nested run's, when there was one.
    if (ActionName != "Cyklus" && !frame.lines.empty()) window.ScrollOutputToTop();

    if (FightPending) {
        FightPending = false;
        if (!NoAction) scenario.Fight->StartFight();
    }
    FinishGameIfEnded();
}

void TVyhodnoceni::FinishGameIfEnded() {
    if (EndState == kEndNone || ActionName == "Win" || ActionName == "Lose") return;
    // A WinText or LoseText script that ends the game again would start this
    // handling anew without end. Runs nested in it leave their end state for
    // this handling to read instead.
    if (endingGame_) return;
    ScopeFlag ending(endingGame_);
    TScenario& scenario = engine_->Scenario();
    if (EndState == kEndLost) scenario.RunGlobalAction("LoseText");
    if (EndState == kEndWon) scenario.RunGlobalAction("WinText");
    scenario.Cycle->CyklusActive = false;
    NoAction = true;
    scenario.GameRunning = false;
    if (EndState == kEndProgram)
        engine_->Window().RequestClose();
    else
        engine_->Menu().ShowSystemMenu();
}

void TVyhodnoceni::Resume() {
    if (PendingLines.empty()) return;
    // Too deep to run now: the lines stay pending for a later Resume.
    if (depth_ >= kMaxRunDepth) return;
    loaded_.clear();
    for (std::size_t i = 0; i < PendingLines.size(); ++i) {
        // Read once each: held-back lines rarely come back the same.
        loaded_.push_back({std::make_shared<const CompiledLine>(CompileLine(PendingLines[i])),
                           i < PendingStarts.size() ? PendingStarts[i] : LineStart{}});
    }
    PendingLines.clear();
    PendingStarts.clear();
    Execute(false);
}

void TVyhodnoceni::ExecuteLine(const RunLine& run) {
    const CompiledLine& line = *run.line;
    const std::string_view body = line.Body().substr(0, run.limit);
    if (body.empty()) return;
    std::size_t done = line.statementsAt;
    for (const CompiledStatement& statement : line.statements) {
        if (statement.end > body.size()) break;
        AtPlace(run.start, statement.begin);
        Dispatch(statement);
        done = statement.end;
    }
    if (done < body.size()) engine_->Window().OutputLine(std::string(body.substr(done)), false);
}

namespace {

// Compiled forms kept at most; past it the cache starts again (what runs
// holds its own lines).
constexpr std::size_t kMaxCachedScripts = 1 << 16;
constexpr std::size_t kMaxCachedLines = 1 << 14;

}  // namespace

std::shared_ptr<const CompiledScript> TVyhodnoceni::Compiled(const std::string& script) {
    if (auto it = scripts_.find(script); it != scripts_.end()) return it->second;
    if (scripts_.size() >= kMaxCachedScripts) scripts_.clear();
    auto compiled = std::make_shared<const CompiledScript>(CompileScript(script));
    scripts_.emplace(script, compiled);
    return compiled;
}

std::shared_ptr<const CompiledLine> TVyhodnoceni::CompiledText(const std::string& line) {
    if (auto it = lines_.find(line); it != lines_.end()) return it->second;
    if (lines_.size() >= kMaxCachedLines) lines_.clear();
    auto compiled = std::make_shared<const CompiledLine>(CompileLine(line));
    lines_.emplace(line, compiled);
    return compiled;
}

void TVyhodnoceni::Dispatch(const CompiledStatement& statement) {
    std::string text = statement.text;
    if (statement.Dispatched()) {
        if (statement.upper == "WAIT" && statement.keyword != "WAIT")
            engine_->Warn("'" + statement.keyword +
                          ";' holds nothing back: the engine waits only at WAIT;");
        if (statement.upper != "RUNACTION") engine_->Scenario().Cycle->RunActionCount = 0;
        bool recognised = false;
        // Copied: a command may change the table it was found in.
        if (const CommandHandler* found = commands_.Find(statement.upper)) {
            CommandHandler handler = *found;
            CommandCall call{*engine_, statement.keyword, statement.args, text};
            recognised = handler(call);
        }
        if (!recognised) {
            const std::string& keyword = statement.keyword;
            // Narrative may hold a ";": only what looks like a command is worth a warning.
            if (statement.upper == "HALT")
                engine_->Warn("'" + keyword + ";' is shown as text: the run ends only at HALT;");
            else if (!statement.arguments.empty() ||
                     (keyword.size() > 1 && statement.upper == keyword))
                engine_->Warn("'" + keyword + "' is no command, shown as text");
            text.append(" ").append(keyword).append(";").append(statement.arguments);
        }
    }
    if (!text.empty()) engine_->Window().OutputLine(text, false);
}

}  // namespace ostrimar
