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
    Lines = SplitLines(script);
    FirstRun = firstRun;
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

}  // namespace ostrimar
