/*
 * Drives an engine on a HeadlessHost from a line-by-line script and writes a transcript. Every
 * line the game writes becomes an "out" line, and print commands dump the menu, text pane, status,
 * focus, registers, points, location or party. Execute splits a line into command and argument and
 * dispatches it; commands that play empty written_, so expect and repeat's until look only at what
 * the latest play wrote. Run stops at the first malformed line with status 2, at the first failed
 * one with 1, or when the window closes. Script text is UTF-8 and is converted to and from the
 * game's CP1250 wherever the two meet.
 */
#include "ui/headless/runner.h"

#include <cstdio>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/engine.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "rules/status.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/options.h"
#include "session/window_model.h"
#include "ui/common/warnings.h"
#include "ui/headless/headless_host.h"

namespace ostrimar {
namespace {

std::string Trim(std::string_view s) {
    return TrimChars(s, MakeSet(" \t\r\n"));
}

// The line as the game wrote it, without the " {0}" or " {1}" of the transcript.
std::string_view WithoutClearMark(std::string_view line) {
    // Only a four-character tail " {x}" is dropped: "abc {1}" gives "abc", while "abc}" is kept as
    // it is.
    if (line.size() >= 4 && line.substr(line.size() - 4, 2) == " {" && line.back() == '}')
        line.remove_suffix(4);
    return line;
}

// A substring match from index `from`, so expect passes on part of a line and repeat can search a
// single round's lines.
bool Contains(const std::vector<std::string>& lines, std::size_t from, const std::string& text) {
    for (std::size_t i = from; i < lines.size(); ++i)
        if (WithoutClearMark(lines[i]).find(text) != std::string_view::npos) return true;
    return false;
}

std::string TwoDigits(std::size_t n) {
    char buf[8];
    // Zero-padded to at least two digits: 7 gives "07", and 123 stays "123".
    std::snprintf(buf, sizeof buf, "%02zu", n);
    return buf;
}

}  // namespace

HeadlessRunner::HeadlessRunner(const std::filesystem::path& workingFolder, std::uint32_t seed,
                               std::ostream& out, std::ostream& err)
    : out_(out), err_(err), host_(std::make_unique<HeadlessHost>(workingFolder, seed)) {
    host_->onClose = [this] { closed_ = true; };
    // engine_ is only created below, so the tick checks it first.
    host_->onTick = [this] {
        if (engine_) engine_->TimerTick();
    };
    engine_ = std::make_unique<Engine>(*host_);
    WindowModel& model = engine_->Model();
    model.onTranscript = [this](const std::string& line) {
        written_.push_back(line);
        Print("out", line);
    };
    // The transcript shows what was written, not what was taken away: the
    // pane is watched for that.
    auto engineOnChange = std::move(model.onChange);
    // The engine's own handler runs first, so WatchText sees the pane as the engine left it.
    model.onChange = [this, engineOnChange] {
        if (engineOnChange) engineOnChange();
        WatchText();
    };
    // This first look records the pane's generation and whether it holds text, so a later clear is
    // reported only for text seen being removed.
    WatchText();
    model.SetFocus(Pane::Menu);
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::EnableWarnings() {
    frontend::SendWarnings(*engine_, err_);
}

void HeadlessRunner::WatchText() {
    const TextModel& pane = engine_->Model().Text();
    // A clear is reported only when the generation moved, the pane is now empty, it held text at
    // the last look, and clears were asked for. Text in generation 3 followed by an empty
    // generation 4 prints "clear".
    if (pane.Generation() != seenGeneration_ && pane.Length() == 0 && seenText_ && showClears_)
        Print("clear", "");
    seenGeneration_ = pane.Generation();
    seenText_ = pane.Length() > 0;
}

void HeadlessRunner::Print(const std::string& word, const std::string& cp1250Text) {
    out_ << word;
    // An empty text prints the word alone, without a trailing space.
    if (!cp1250Text.empty()) out_ << ' ' << Cp1250ToUtf8(cp1250Text);
    out_ << '\n';
}

int HeadlessRunner::Run(std::istream& script) {
    std::string raw;
    // closed_ is checked before each read, so no line after the closing command is executed.
    while (!closed_ && std::getline(script, raw)) {
        ++lineNo_;
        // An editor's byte order mark is no part of the first command.
        if (lineNo_ == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.erase(0, 3);
        std::string line = Trim(raw);
        // Blank lines, and lines starting with '#' after trimming, are skipped but still counted
        // in lineNo_.
        if (line.empty() || line.front() == '#') continue;
        std::string message;
        const Outcome outcome = Execute(line, message);
        if (outcome != Outcome::kDone) {
            // The transcript is flushed before the error so the two streams keep their order on
            // one terminal.
            out_.flush();
            err_ << (outcome == Outcome::kMalformed ? "error" : "failed") << " line " << lineNo_
                 << ": " << message;
            if (message.empty() || message.back() != '\n') err_ << '\n';
            // A malformed line ends the run with status 2 and a failed one with 1; later lines are
            // not run.
            return outcome == Outcome::kMalformed ? 2 : 1;
        }
        // Printed once, after the command that closed the window; the loop then stops.
        if (closed_) Print("closed", "");
    }
    out_.flush();
    return 0;
}

std::string HeadlessRunner::WrittenSince() const {
    // blockLine_ is the line of the latest playing command, which also emptied written_, so the
    // listing from 0 shows only that command's output. A value of 0 means there has been no such
    // command yet.
    const std::string since =
        blockLine_ > 0 ? "line " + std::to_string(blockLine_) : std::string("the start");
    if (written_.empty()) return "the game wrote nothing since " + since + "\n";
    return "not in what the game wrote since " + since + ":\n" + Listing(0);
}

std::string HeadlessRunner::Listing(std::size_t from) const {
    std::string text;
    for (std::size_t i = from; i < written_.size(); ++i)
        text += "  out " + Cp1250ToUtf8(written_[i]) + "\n";
    return text;
}

HeadlessRunner::Outcome HeadlessRunner::ExpectText(const std::string& arg,
                                                   std::string& message) const {
    if (arg.empty()) {
        message = "expect needs the text to look for";
        return Outcome::kMalformed;
    }
    // The argument is converted to CP1250 to match the game's text, and every line since the
    // latest playing command is searched.
    if (Contains(written_, 0, Utf8ToCp1250(arg))) return Outcome::kDone;
    message = "expect " + arg + ": " + WrittenSince();
    return Outcome::kFailed;
}

HeadlessRunner::Outcome HeadlessRunner::ExpectMenu(const std::string& arg,
                                                   std::string& message) const {
    std::vector<std::string> wanted;
    // Rows are split at '|' and trimmed: "Yes | No" expects two rows, "a|" expects a row a and an
    // empty row, and an empty argument expects an empty menu.
    if (!arg.empty()) {
        std::size_t start = 0;
        for (std::size_t bar = arg.find('|');; bar = arg.find('|', start)) {
            wanted.push_back(Utf8ToCp1250(Trim(arg.substr(start, bar - start))));
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
    }
    const MenuModel& menu = engine_->Model().Menu();
    // The counts must agree and the rows must match in order after trimming. Otherwise the message
    // shows the menu's name ("-" when it has none), its selected index and each row.
    bool same = wanted.size() == menu.Rows().size();
    for (std::size_t i = 0; same && i < wanted.size(); ++i)
        same = Trim(menu.Rows()[i]) == wanted[i];
    if (same) return Outcome::kDone;
    const std::string& name = engine_->Menu().MenuName;
    message = "expect-menu " + arg + ": the menu is\n  menu " +
              (name.empty() ? "-" : Cp1250ToUtf8(name)) + " " + std::to_string(menu.Selected()) +
              "\n";
    for (const auto& row : menu.Rows()) message += "  row " + Cp1250ToUtf8(row) + "\n";
    return Outcome::kFailed;
}

// The row reading the text exactly, else the one reading it in any case,
// else the only row (or rows of one text) that begins with it in any case.
bool HeadlessRunner::Choose(const std::string& arg, std::string& message) {
    WindowModel& model = engine_->Model();
    MenuModel& menu = model.Menu();
    const std::string text = Utf8ToCp1250(arg);
    const auto& rows = menu.Rows();
    int chosen = -1;
    // The first test is exact, with the rows untrimmed.
    for (std::size_t i = 0; i < rows.size() && chosen < 0; ++i)
        if (rows[i] == text) chosen = static_cast<int>(i);
    if (chosen < 0 && !text.empty()) {
        const std::string wanted = ToLower(text);
        std::vector<int> starting;
        // A trimmed, case-insensitive whole match ends the search even when earlier rows only
        // began with the text.
        for (std::size_t i = 0; i < rows.size() && chosen < 0; ++i) {
            const std::string row = ToLower(Trim(rows[i]));
            if (row == wanted)
                chosen = static_cast<int>(i);
            else if (row.compare(0, wanted.size(), wanted) == 0)
                starting.push_back(static_cast<int>(i));
        }
        if (chosen < 0 && !starting.empty()) {
            bool oneText = true;
            // Rows with one trimmed text count as one, and the first is taken. "ye" with rows
            // "Yes" and "Yes" picks the first; with "Yes" and "Yellow" it is refused.
            for (int i : starting) oneText = oneText && Trim(rows[i]) == Trim(rows[starting[0]]);
            if (!oneText) {
                message = "'" + arg + "' begins several menu rows:";
                for (int i : starting)
                    message += (i == starting.front() ? " '" : ", '") + Cp1250ToUtf8(rows[i]) + "'";
                return false;
            }
            chosen = starting.front();
        }
    }
    if (chosen < 0) {
        message = "no menu row '" + arg + "'";
        return false;
    }
    // Focus comes first, then selection, then Enter, so that the menu pane handles the key with
    // the chosen row selected.
    model.SetFocus(Pane::Menu);
    menu.Select(chosen);
    engine_->Window().HandleKey(Pane::Menu, Key::Enter);
    return true;
}

bool HeadlessRunner::PrintPart(const std::string& arg, std::string& message) {
    WindowModel& model = engine_->Model();
    const MenuModel& menu = model.Menu();
    TScenario& scenario = engine_->Scenario();
    if (arg == "menu") {
        const std::string& name = engine_->Menu().MenuName;
        out_ << "menu " << (name.empty() ? "-" : Cp1250ToUtf8(name)) << ' ' << menu.Selected()
             << '\n';
        for (const auto& row : menu.Rows()) Print("row", row);
    } else if (arg == "text") {
        const TextModel& pane = model.Text();
        for (const auto& l : pane.Lines()) Print("text", l);
        out_ << "caret " << pane.SelStart() << ' ' << pane.SelStart() + pane.SelLength() << '\n';
    } else if (arg == "status") {
        for (const auto& l : model.Status().Lines()) Print("status", l);
    } else if (arg == "focus") {
        out_ << "focus " << PaneWord(model.Focus()) << '\n';
    } else if (arg == "registers") {
        // Only what differs from a new game's state: switches on, counters
        // and timers not 0, texts not empty.
        std::string line = "switches";
        // Indices count from zero: switch 3 on prints P03.
        for (std::size_t i = 0; i < scenario.Prepinace.size(); ++i)
            if (scenario.Prepinace[i]) line += " P" + TwoDigits(i);
        out_ << line << "\ncounters";
        for (std::size_t i = 0; i < scenario.Citace.size(); ++i)
            if (scenario.Citace[i] != 0)
                out_ << " C" << TwoDigits(i) << '=' << static_cast<int>(scenario.Citace[i]);
        out_ << "\nstrings";
        for (std::size_t i = 0; i < scenario.Stringy.size(); ++i)
            if (!scenario.Stringy[i].empty())
                out_ << " S" << TwoDigits(i) << "='" << Cp1250ToUtf8(scenario.Stringy[i]) << '\'';
        out_ << "\ntimers";
        for (std::size_t i = 0; i < scenario.Timery.size(); ++i)
            if (scenario.Timery[i] != 0) out_ << " T" << TwoDigits(i) << '=' << scenario.Timery[i];
        out_ << '\n';
    } else if (arg == "points") {
        std::string line;
        for (const std::string& p : scenario.ProvedeneBody) line += (line.empty() ? "" : " ") + p;
        Print("points", line);
    } else if (arg == "location") {
        // Looked up without the registry's placeholder, which a lookup of an
        // unknown ID would add to the game.
        const int at = scenario.AktOkno.empty() ? -1 : scenario.Objects->IndexOf(scenario.AktOkno);
        std::string line = scenario.AktOkno.empty() ? "-" : scenario.AktOkno;
        if (at >= 0) line += " " + scenario.Objects->At(at).object->GetName();
        Print("location", line);
    } else if (arg == "party") {
        // The lines ";" shows, without showing them.
        TDruzina& party = *scenario.Party;
        // Members for which MemberAt gives nothing are skipped.
        for (int i = 0; i < party.Count(); ++i)
            if (auto member = party.MemberAt(i)) Print("party", PartyStatusLine(*member));
    } else {
        message = "print menu, text, status, focus, registers, points, location or party";
        return false;
    }
    return true;
}

HeadlessRunner::Outcome HeadlessRunner::Repeat(const std::string& arg, std::string& message) {
    // Parses "N COMMAND" with an optional " until TEXT"; the last " until " in the line is where
    // it splits.
    const std::size_t space = arg.find(' ');
    const auto times = ParseInt(arg.substr(0, space));
    std::string command = space == std::string::npos ? std::string() : Trim(arg.substr(space + 1));
    std::string until;
    if (const std::size_t at = command.rfind(" until "); at != std::string::npos) {
        until = Trim(command.substr(at + 7));
        command = Trim(command.substr(0, at));
    }
    const std::string word = command.substr(0, command.find(' '));
    // N must be 1 or more, and a repeat may not hold another repeat.
    if (!times || *times < 1 || command.empty() || word == "repeat") {
        message = "repeat N COMMAND, or repeat N COMMAND until TEXT";
        return Outcome::kMalformed;
    }
    const std::string untilText = Utf8ToCp1250(until);
    // lastRound is where the previous round's writes begin in written_. It starts at the current
    // end, so before round 1 nothing is listed.
    std::size_t lastRound = written_.size();
    for (int round = 1; round <= *times && !closed_; ++round) {
        const std::size_t from = written_.size();
        // Passing repeated keeps written_ growing across rounds, so earlier rounds stay available
        // for the listings.
        const Outcome outcome = Execute(command, message, true);
        if (outcome != Outcome::kDone) {
            // A row gone from the menu: what the round before did instead.
            message = "repeat, round " + std::to_string(round) + ": " + message;
            // A failure message that already ends in a line break, such as a listing, gets no
            // further listing of the round before.
            if (round > 1 && message.back() != '\n')
                message +=
                    "; round " + std::to_string(round - 1) +
                    (lastRound < from ? " wrote:\n" + Listing(lastRound) : " wrote nothing\n");
            return outcome;
        }
        // The until text is sought only in this round's writes, so text from an earlier round does
        // not end the loop.
        if (!until.empty() && Contains(written_, from, untilText)) return Outcome::kDone;
        lastRound = from;
    }
    // Without until, finishing all N rounds is success. With it, running out of rounds fails and
    // lists what the last round wrote.
    if (until.empty()) return Outcome::kDone;
    message = "repeat " + Trim(arg) + ": '" + until + "' not written in " + std::to_string(*times) +
              " rounds; the last one wrote" +
              (lastRound < written_.size() ? ":\n" + Listing(lastRound) : " nothing\n");
    return Outcome::kFailed;
}

HeadlessRunner::Outcome HeadlessRunner::Execute(const std::string& line, std::string& error,
                                                bool repeated) {
    std::size_t space = line.find(' ');
    std::string cmd = line.substr(0, space);
    // The command is the word before the first space; the rest, trimmed, is the argument, with a
    // CP1250 copy kept for input.
    std::string arg = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
    std::string text = Utf8ToCp1250(arg);
    HeadlessHost& host = *host_;
    MainWindow& window = engine_->Window();
    WindowModel& model = engine_->Model();
    MenuModel& menu = model.Menu();
    constexpr Outcome kDone = Outcome::kDone;
    constexpr Outcome kMalformed = Outcome::kMalformed;

    // Each command that plays starts what `expect` looks at.
    static const char* const kPlaying[] = {"key",     "select", "choose", "focus",
                                           "options", "wait",   "close",  "repeat"};
    // Only a top-level playing command clears written_ and records its line. A repeat clears once,
    // and its rounds keep adding.
    if (!repeated)
        for (const char* playing : kPlaying)
            if (cmd == playing) {
                written_.clear();
                blockLine_ = lineNo_;
            }

    if (cmd == "key") {
        // Handled here without calling HandleKey: with the menu focused the selection moves by
        // one, and otherwise nothing happens.
        if (arg == "Up" || arg == "Down") {
            // The list box's own navigation; the other panes only scroll.
            if (model.Focus() == Pane::Menu) menu.MoveBy(arg == "Down" ? 1 : -1);
            return kDone;
        }
        auto key = KeyNamed(arg);
        if (!key) {
            error = "unknown key '" + arg + "'";
            return kMalformed;
        }
        window.HandleKey(model.Focus(), *key);
        return kDone;
    }
    if (cmd == "select") {
        auto row = ParseInt(arg);
        // Rows -1 to Count()-1 are accepted, and -1 is passed to Select as it is.
        if (!row || *row < -1 || *row >= menu.Count()) {
            error = "no menu row '" + arg + "'";
            return kMalformed;
        }
        menu.Select(*row);
        return kDone;
    }
    if (cmd == "choose") return Choose(arg, error) ? kDone : kMalformed;
    if (cmd == "focus") {
        if (arg == "menu")
            model.SetFocus(Pane::Menu);
        else if (arg == "text")
            model.SetFocus(Pane::Text);
        else if (arg == "status")
            model.SetFocus(Pane::Status);
        else {
            error = "unknown pane '" + arg + "'";
            return kMalformed;
        }
        return kDone;
    }
    if (cmd == "input") {
        // Input and answers are queued before the command that asks for them, and they leave
        // written_ as it is.
        host.QueueInput(text);
        return kDone;
    }
    if (cmd == "answer") {
        if (arg != "yes" && arg != "no") {
            error = "answer yes or no";
            return kMalformed;
        }
        host.QueueAnswer(arg == "yes");
        return kDone;
    }
    if (cmd == "options") {
        if (!model.OptionsShown()) {
            error = "the options dialog is not shown";
            return kMalformed;
        }
        std::istringstream words(arg);
        std::string name, state;
        words >> name >> state;
        if (name == "ok" || name == "cancel") {
            if (!state.empty()) {
                error = "options " + name + " takes nothing more";
                return kMalformed;
            }
            // ok confirms the boxes as they stand in the model, with the changes made by earlier
            // options lines.
            if (name == "ok")
                window.ConfirmOptions(model.OptionBoxes());
            else
                window.CancelOptions();
            return kDone;
        }
        // A copy is changed and stored back only when the name and the state are both valid.
        OptionSwitches boxes = model.OptionBoxes();
        bool* box = name == "AutoFocus"          ? &boxes.autoFocus
                    : name == "Select"           ? &boxes.select
                    : name == "ShortFightOutput" ? &boxes.shortFightOutput
                                                 : nullptr;
        if (box && (state == "on" || state == "off")) {
            *box = state == "on";
            model.SetOptionBoxes(boxes);
            return kDone;
        }
        error = "options NAME on|off, options ok or options cancel";
        return kMalformed;
    }
    if (cmd == "wait") {
        auto ms = ParseInt(arg);
        if (!ms || *ms < 0) {
            error = "wait needs milliseconds";
            return kMalformed;
        }
        // Time moves in one call; ticks fire inside it only while the engine keeps the timer
        // enabled.
        host.AdvanceTime(*ms);
        return kDone;
    }
    if (cmd == "close" && arg.empty()) {
        // QueryClose decides. Closing then sets closed_ through onClose, which ends Run after this
        // line.
        if (window.QueryClose()) host.CloseMainWindow();
        return kDone;
    }
    if (cmd == "print") return PrintPart(arg, error) ? kDone : kMalformed;
    if (cmd == "expect") return ExpectText(arg, error);
    if (cmd == "expect-menu") return ExpectMenu(arg, error);
    if (cmd == "repeat") return Repeat(arg, error);
    error = "unknown command '" + cmd + "'";
    return kMalformed;
}

}  // namespace ostrimar
