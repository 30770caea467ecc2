#include "ui/lines/line_session.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "scenario/cp1250.h"
#include "session/mainwindow.h"
#include "session/window_model.h"

namespace ostrimar::lines {
namespace {

constexpr int kTickMs = 20;
constexpr int kIdleWaitMs = 200;

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::string Utf8(const std::string& cp) {
    std::string out = Cp1250ToUtf8(cp);
    // Control characters would move a braille display's cursor.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() < 6 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

constexpr const char* kOptionCaptions[3] = {"Automaticky přepínat kurzor při výpisu", "Vybrat text",
                                            "V boji zobrazit jen poslední kolo"};

bool& Box(OptionSwitches& on, int box) {
    return box == 0 ? on.autoFocus : box == 1 ? on.select : on.shortFightOutput;
}

}  // namespace

LineInput::Result StreamInput::Read(std::string& line, int) {
    if (!std::getline(in_, line)) return Result::End;
    return Result::Line;
}

LineInput::Result FdInput::Read(std::string& line, int timeoutMs) {
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return Result::Line;
        }
        if (ended_) {
            if (buffer_.empty()) return Result::End;
            line = std::move(buffer_);
            buffer_.clear();
            return Result::Line;
        }
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        if (ready == 0) return Result::Timeout;
        if (ready < 0) return Result::Timeout;  // a signal: the caller waits again
        char chunk[512];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n <= 0)
            ended_ = true;
        else
            buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

LineSession::LineSession(Engine& engine, LinesHost& host, LineInput& input, std::ostream& out)
    : engine_(engine), host_(host), input_(input), out_(out) {}

bool LineSession::ReadLine(std::string& line) {
    if (ended_) return false;
    out_.flush();
    for (;;) {
        int wait = kIdleWaitMs;
        if (host_.TimerEnabled()) {
            const std::int64_t now = host_.NowMs();
            if (nextTick_ == 0 || now - nextTick_ > 1000) nextTick_ = now;
            wait = static_cast<int>(std::clamp<std::int64_t>(nextTick_ - now, 0, kTickMs));
        }
        switch (input_.Read(line, wait)) {
            case LineInput::Result::Line:
                return true;
            case LineInput::Result::End:
                ended_ = true;
                return false;
            case LineInput::Result::Timeout:
                break;
        }
        if (host_.TimerEnabled() && host_.NowMs() >= nextTick_) {
            nextTick_ += kTickMs;
            engine_.TimerTick();
            // What the clock's scripts wrote is read at once.
            if (PrintNewText()) out_.flush();
        }
        if (host_.Closed()) return false;
    }
}

bool LineSession::PrintNewText() {
    const TextModel& text = engine_.Model().Text();
    const int from = text.NewTextFrom(seenGeneration_, seenLines_);
    seenGeneration_ = text.Generation();
    const int count = text.LineCount();
    const int seen = seenLines_;
    seenLines_ = count;
    // The line where the new text begins, counting each line break as one.
    int position = 0, first = 0;
    while (first < count && position + static_cast<int>(text.Lines()[first].size()) < from) {
        position += static_cast<int>(text.Lines()[first].size()) + 1;
        ++first;
    }
    if (from == 0) first = 0;
    if (first >= count || (from > 0 && count == seen)) return false;
    out_ << '\n';
    for (int i = first; i < count; ++i) out_ << Utf8(text.Lines()[i]) << '\n';
    return true;
}

void LineSession::PrintMenu() {
    const MenuModel& menu = engine_.Model().Menu();
    seenMenu_ = menu.Generation();
    seenMenuRevision_ = menu.Revision();
    out_ << "\nNabídka:\n";
    for (int i = 0; i < menu.Count(); ++i) out_ << i + 1 << ". " << Utf8(menu.Rows()[i]) << '\n';
}

void LineSession::PrintStatus() {
    out_ << "\nDružina:\n";
    const TextModel& status = engine_.Model().Status();
    if (status.LineCount() == 0) out_ << "(nikdo)\n";
    for (const std::string& line : status.Lines()) out_ << Utf8(line) << '\n';
}

void LineSession::PrintHelp() {
    out_ << "Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, "
            "z zpět, k konec.\n";
}

void LineSession::Settle() {
    // The line mode has no panes: whatever took the focus, the next line is
    // a choice from the menu again.
    engine_.Model().SetFocus(Pane::Menu);
    const bool newText = PrintNewText();
    const MenuModel& menu = engine_.Model().Menu();
    if (newText || menu.Generation() != seenMenu_ || menu.Revision() != seenMenuRevision_)
        PrintMenu();
}

void LineSession::Run() {
    WindowModel& model = engine_.Model();
    model.SetFocus(Pane::Menu);
    PrintHelp();
    Settle();
    std::string line;
    while (!host_.Closed()) {
        out_ << "> ";
        if (!ReadLine(line)) break;
        Command(line);
    }
    out_ << '\n';
    out_.flush();
}

void LineSession::Choose(int row) {
    WindowModel& model = engine_.Model();
    model.Menu().Select(row);
    // Selecting is no change to announce: the menu shows as it was.
    seenMenuRevision_ = model.Menu().Revision();
    engine_.Window().HandleKey(Pane::Menu, Key::Enter);
}

void LineSession::Command(const std::string& utf8) {
    const std::string word = Trim(utf8);
    WindowModel& model = engine_.Model();
    MainWindow& window = engine_.Window();
    model.SetFocus(Pane::Menu);
    const MenuModel& menu = model.Menu();
    if (word.empty()) {
        PrintHelp();
        return;
    }
    if (word == "?") {
        PrintNewText();
        PrintMenu();
        return;
    }
    if (word == ";") {
        window.HandleKey(Pane::Menu, Key::Semicolon);
        PrintStatus();
        window.HandleKey(Pane::Status, Key::Esc);
        Settle();
        return;
    }
    const std::string lower = ToLower(Utf8ToCp1250(word));
    if (lower == "o") {
        window.HandleKey(Pane::Menu, Key::F4);
        if (optionsPending_ || model.OptionsShown()) RunOptions();
        Settle();
        return;
    }
    if (lower == "z") {
        window.HandleKey(Pane::Menu, Key::Esc);
        Settle();
        return;
    }
    if (lower == "k") {
        if (window.QueryClose()) host_.CloseMainWindow();
        Settle();
        return;
    }
    if (IsNumber(word)) {
        const int n = std::stoi(word);
        if (n < 1 || n > menu.Count()) {
            out_ << "Volba " << word << " není: nabídka má řádky 1 až " << menu.Count() << ".\n";
            return;
        }
        Choose(n - 1);
        Settle();
        return;
    }
    // A row's name, case ignored; the beginning of one name is enough.
    int exact = -1, prefixed = -1, prefixes = 0;
    for (int i = 0; i < menu.Count(); ++i) {
        const std::string row = ToLower(Trim(menu.Rows()[i]));
        if (row == lower) {
            exact = i;
            break;
        }
        if (row.compare(0, lower.size(), lower) == 0) {
            prefixed = i;
            ++prefixes;
        }
    }
    if (exact < 0 && prefixes == 1) exact = prefixed;
    if (exact < 0) {
        out_ << (prefixes > 1 ? "Tak začíná víc voleb: " : "Taková volba není: ") << word << '\n';
        PrintHelp();
        return;
    }
    Choose(exact);
    Settle();
}

bool LineSession::AskYesNo(const std::string& question) {
    PrintNewText();
    std::string line;
    for (;;) {
        out_ << Utf8(question) << " (a/n) ";
        if (!ReadLine(line)) return false;
        const std::string answer = ToLower(Utf8ToCp1250(Trim(line)));
        if (answer == "a" || answer == "ano" || answer == "y") return true;
        if (answer == "n" || answer == "ne" || answer.empty()) return false;
    }
}

std::string LineSession::AskText() {
    // The question is the text written just before the prompt; when it was
    // printed already, its last line is said again.
    if (!PrintNewText()) {
        const TextModel& text = engine_.Model().Text();
        if (text.LineCount() > 0) out_ << Utf8(text.Lines().back()) << '\n';
    }
    out_ << "Vlož text: ";
    std::string line;
    if (!ReadLine(line)) return {};
    return Utf8ToCp1250(Trim(line));
}

void LineSession::OptionsShown() {
    // Shown once the key has been handled, not inside it.
    optionsPending_ = true;
}

void LineSession::RunOptions() {
    optionsPending_ = false;
    WindowModel& model = engine_.Model();
    std::string line;
    while (model.OptionsShown()) {
        OptionSwitches boxes = model.OptionBoxes();
        out_ << "\nNastavení:\n";
        for (int i = 0; i < 3; ++i)
            out_ << i + 1 << ". [" << (Box(boxes, i) ? 'x' : ' ') << "] " << kOptionCaptions[i]
                 << '\n';
        out_ << "Číslo přepne volbu, prázdný řádek nebo ok uloží, z zruší.\n> ";
        if (!ReadLine(line)) {
            engine_.Window().CancelOptions();
            return;
        }
        const std::string word = ToLower(Utf8ToCp1250(Trim(line)));
        if (word.empty() || word == "ok") {
            engine_.Window().ConfirmOptions(boxes);
        } else if (word == "z" || word == "storno") {
            engine_.Window().CancelOptions();
        } else if (IsNumber(word) && std::stoi(word) >= 1 && std::stoi(word) <= 3) {
            bool& b = Box(boxes, std::stoi(word) - 1);
            b = !b;
            model.SetOptionBoxes(boxes);
        }
    }
}

}  // namespace ostrimar::lines
