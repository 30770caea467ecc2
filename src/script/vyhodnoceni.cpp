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

const CharSet kKeywordStops = MakeSet(" !,.:?");

std::string_view TrimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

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
    if (!textPath) {
        LoadCompiled(script);
        return;
    }
    Lines = SplitLines(script);
    LineStarts.assign(Lines.size(), {});
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        std::string substituted = SubstitutePlaceholders(*engine_, Lines[i]);
        // Past a placeholder the columns of the file no longer hold.
        LineStarts[i] = {static_cast<int>(i), substituted == Lines[i] ? 0 : -1};
        Lines[i] = std::move(substituted);
    }
}

void TVyhodnoceni::AtPlace(LineStart start, std::size_t offset) {
    EngineContext::ScriptPlace& place = engine_->Place();
    place.line = start.line;
    place.column = start.column < 0 ? 0 : start.column + static_cast<int>(offset);
}

std::string_view TVyhodnoceni::TakeLineCondition(std::string_view& line) {
    if (line.empty() || line.front() != '[') return {};
    int depth = 1;
    std::size_t i = 1;
    for (; i < line.size() && depth > 0; ++i) {
        if (line[i] == '[') ++depth;
        if (line[i] == ']') --depth;
    }
    // i is now just after the matching "]" (or at the end without a match).
    // The condition needs two characters after it, not one: «[P01=1]A» is text.
    if (depth != 0 || i + 1 >= line.size()) return {};
    std::string_view condition = line.substr(1, i - 2);
    line.remove_prefix(i);
    return condition;
}

std::string TVyhodnoceni::SelectLines(std::vector<LineStart>& starts) {
    ElseFlag = true;
    LastResult = true;
    std::string selected;
    starts.clear();
    // Conditions run no scripts, so `Lines` stays put during the walk.
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        const LineStart start = i < LineStarts.size() ? LineStarts[i] : LineStart{};
        std::string_view line = Lines[i];
        AtPlace(start, 0);
        if (std::size_t amp = line.find('&'); amp != std::string_view::npos)
            line = line.substr(0, amp);
        LineNegated = !line.empty() && line.front() == '!';
        if (LineNegated) line.remove_prefix(1);
        std::string_view condition = TakeLineCondition(line);
        bool result = EvaluateCondition(*engine_, condition) != LineNegated;
        LastResult = result;
        if (result) {
            selected.append(line).append("\r\n");
            const int taken = static_cast<int>(Lines[i].size() - line.size());
            starts.push_back({start.line, start.column < 0 ? -1 : start.column + taken});
            if (!condition.empty()) ElseFlag = false;
        }
    }
    return selected;
}

void TVyhodnoceni::Execute(bool clearText) {
    if (!textPath) {
        ExecuteCompiled(clearText);
        return;
    }
    ExecuteText(clearText);
}

void TVyhodnoceni::ExecuteText(bool clearText) {
    if (depth_ >= kMaxRunDepth) return;
    CountUp nesting(depth_);
    EndState = kEndNone;
    if (Lines.empty()) return;

    // The selected lines are joined once and cut on the joined text, so the
    // cost stays linear in the script's length.
    std::vector<LineStart> starts;
    std::string text = SelectLines(starts);
    if (std::size_t halt = text.find("HALT;"); halt != std::string::npos) {
        text.resize(halt);
        text = JoinLines(SplitLines(text));
    }
    // "WAIT;" and the one character after it stay in this run; the rest waits
    // for Resume. At the end of a line that character is the CR, and the
    // first pending line is empty.
    if (std::size_t wait = text.find("WAIT;"); wait != std::string::npos) {
        std::size_t cut = wait + 6;
        if (cut < text.size()) {
            PendingLines = SplitLines(std::string_view(text).substr(cut));
            // The first pending line is the rest of the line that waits.
            const std::size_t waiting = static_cast<std::size_t>(
                std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(cut), '\n'));
            const std::size_t lineBegin = text.rfind('\n', wait);
            const std::size_t into = cut - (lineBegin == std::string::npos ? 0 : lineBegin + 1);
            PendingStarts.clear();
            for (std::size_t k = waiting; k < starts.size(); ++k) {
                LineStart s = starts[k];
                if (k == waiting && s.column >= 0) s.column += static_cast<int>(into);
                PendingStarts.push_back(s);
            }
            text.resize(cut);
        }
    }
    // A nested run replaces `Lines`; this run keeps its own list.
    const std::vector<std::string> run = SplitLines(text);

    TScenario& scenario = engine_->Scenario();
    MainWindow& window = engine_->Window();
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (i == 0 && clearText && !scenario.Fight->Running()) window.ClearOutput();
        ExecuteLine(run[i], i < starts.size() ? starts[i] : LineStart{});
    }
    if (ActionName != "Cyklus" && !run.empty()) window.ScrollOutputToTop();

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
    if (!textPath) {
        loaded_.clear();
        for (std::size_t i = 0; i < PendingLines.size(); ++i)
            loaded_.push_back({CompiledText(PendingLines[i]),
                               i < PendingStarts.size() ? PendingStarts[i] : LineStart{}});
        PendingLines.clear();
        PendingStarts.clear();
        Execute(false);
        return;
    }
    Lines = std::move(PendingLines);
    PendingLines.clear();
    LineStarts = std::move(PendingStarts);
    PendingStarts.clear();
    Execute(false);
}

void TVyhodnoceni::ExecuteLine(std::string_view line, LineStart start) {
    if (line.empty()) return;
    const std::string_view whole = line;
    if (line.front() == ' ') line.remove_prefix(1);
    MainWindow& window = engine_->Window();

    std::size_t semicolon;
    while ((semicolon = line.find(';')) != std::string_view::npos) {
        std::string_view statement = line.substr(0, semicolon + 1);
        AtPlace(start, static_cast<std::size_t>(line.data() - whole.data()));
        line.remove_prefix(semicolon + 1);

        // «text KEYWORD(arguments);»: the arguments are the text between the
        // "(" that matches the last ")" and that ")".
        std::string_view arguments;
        if (statement.size() > 2 && statement[statement.size() - 2] == ')') {
            std::size_t close = statement.size() - 2;
            std::size_t open = 1;  // without a match, the second character
            int count = 1;
            for (std::size_t i = close; i-- > 1;) {
                if (statement[i] == ')') ++count;
                if (statement[i] == '(') --count;
                if (count == 0) {
                    open = i;
                    break;
                }
            }
            if (open < close) arguments = statement.substr(open + 1, close - open - 1);
            statement = statement.substr(0, open);
        } else {
            statement.remove_suffix(1);
        }
        std::string_view keyword = statement;
        std::string_view textPart;
        for (std::size_t i = statement.size(); i-- > 0;) {
            if (InSet(kKeywordStops, statement[i])) {
                keyword = statement.substr(i + 1);
                textPart = statement.substr(0, i + 1);
                break;
            }
        }
        std::string text(TrimTrailingBlanks(textPart));

        if (!keyword.empty() || !arguments.empty()) {
            std::string upper = ToUpper(keyword);
            if (upper != "RUNACTION") engine_->Scenario().Cycle->RunActionCount = 0;
            bool recognised = false;
            // Copied: a command may change the table it was found in.
            if (const CommandHandler* found = commands_.Find(upper)) {
                CommandHandler handler = *found;
                CommandCall call{*engine_, keyword, SplitArguments(arguments), text};
                recognised = handler(call);
            }
            if (!recognised) {
                // Narrative may hold a ";": only what looks like a command is worth a warning.
                if (!arguments.empty() || (keyword.size() > 1 && upper == keyword))
                    engine_->Warn("'" + std::string(keyword) + "' is no command, shown as text");
                text.append(" ").append(keyword).append(";").append(arguments);
            }
        }
        if (!text.empty()) window.OutputLine(text, false);
    }
    if (!line.empty()) window.OutputLine(std::string(line), false);
}

// ---------------------------------------------------------------- compiled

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

void TVyhodnoceni::LoadCompiled(const std::string& script) {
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
        // Substituted at load, before the line is read: what a placeholder
        // writes may change how the line reads.
        std::string substituted = SubstitutePlaceholders(*engine_, line.text);
        // Past a placeholder the columns of the file no longer hold.
        const int column = substituted == line.text ? 0 : -1;
        loaded_.push_back({CompiledText(substituted), {number, column}});
    }
}

std::vector<TVyhodnoceni::RunLine> TVyhodnoceni::SelectCompiled() {
    ElseFlag = true;
    LastResult = true;
    std::vector<RunLine> selected;
    // Conditions run no scripts, so `loaded_` stays put during the walk.
    for (const RunLine& run : loaded_) {
        const CompiledLine& line = *run.line;
        AtPlace(run.start, 0);
        const bool result = EvaluateCondition(*engine_, line.condition) != line.negated;
        LastResult = result;
        if (!result) continue;
        LineStart start = run.start;
        if (start.column >= 0) start.column += static_cast<int>(line.bodyAt);
        selected.push_back({run.line, start, line.Body().size()});
        if (line.HasCondition()) ElseFlag = false;
    }
    return selected;
}

void TVyhodnoceni::ExecuteCompiled(bool clearText) {
    if (depth_ >= kMaxRunDepth) return;
    CountUp nesting(depth_);
    // A nested run clears the end state that the run around it had set.
    EndState = kEndNone;
    if (loaded_.empty()) return;

    std::vector<RunLine> run = SelectCompiled();
    // "HALT;" on a selected line ends the run there; nothing after it runs.
    for (std::size_t k = 0; k < run.size(); ++k) {
        const std::size_t halt = run[k].line->haltAt;
        if (halt == std::string::npos) continue;
        run[k].limit = halt;
        run.resize(halt == 0 ? k : k + 1);
        break;
    }
    // "WAIT;" and the one character after it stay in this run; the rest of
    // the selected text waits for Resume, which reads its lines anew. At the
    // end of a line that character is the line's end, and the first pending
    // line is empty.
    for (std::size_t k = 0; k < run.size(); ++k) {
        const std::size_t wait = run[k].line->waitAt;
        if (wait == std::string::npos || wait >= run[k].limit) continue;
        const std::size_t cut = wait + 6;
        const std::string_view body = run[k].line->Body().substr(0, run[k].limit);
        PendingLines.clear();
        PendingStarts.clear();
        PendingLines.emplace_back(cut <= body.size() ? body.substr(cut) : std::string_view());
        LineStart first = run[k].start;
        if (first.column >= 0) first.column += static_cast<int>(cut);
        PendingStarts.push_back(first);
        for (std::size_t j = k + 1; j < run.size(); ++j) {
            PendingLines.emplace_back(run[j].line->Body().substr(0, run[j].limit));
            PendingStarts.push_back(run[j].start);
        }
        run[k].limit = std::min(cut, body.size());
        run.resize(k + 1);
        break;
    }

    TScenario& scenario = engine_->Scenario();
    MainWindow& window = engine_->Window();
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (i == 0 && clearText && !scenario.Fight->Running()) window.ClearOutput();
        ExecuteRunLine(run[i]);
    }
    // ActionName is the last script loaded: a nested run's, when there was one.
    if (ActionName != "Cyklus" && !run.empty()) window.ScrollOutputToTop();

    if (FightPending) {
        FightPending = false;
        if (!NoAction) scenario.Fight->StartFight();
    }
    FinishGameIfEnded();
}

void TVyhodnoceni::ExecuteRunLine(const RunLine& run) {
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

void TVyhodnoceni::Dispatch(const CompiledStatement& statement) {
    std::string text = statement.text;
    if (statement.Dispatched()) {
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
            if (!statement.arguments.empty() || (keyword.size() > 1 && statement.upper == keyword))
                engine_->Warn("'" + keyword + "' is no command, shown as text");
            text.append(" ").append(keyword).append(";").append(statement.arguments);
        }
    }
    if (!text.empty()) engine_->Window().OutputLine(text, false);
}

}  // namespace ostrimar
