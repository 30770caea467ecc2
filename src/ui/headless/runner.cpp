#include "ui/headless/runner.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "engine/engine.h"
#include "scenario/cp1250.h"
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

}  // namespace

HeadlessRunner::HeadlessRunner(const std::filesystem::path& workingFolder, std::uint32_t seed,
                               std::ostream& out, std::ostream& err)
    : out_(out), err_(err), host_(std::make_unique<HeadlessHost>(workingFolder, seed)) {
    host_->onClose = [this] { closed_ = true; };
    host_->onTick = [this] {
        if (engine_) engine_->TimerTick();
    };
    engine_ = std::make_unique<Engine>(*host_);
    engine_->Model().onTranscript = [this](const std::string& line) { Print("out", line); };
    engine_->Model().SetFocus(Pane::Menu);
}

HeadlessRunner::~HeadlessRunner() = default;

void HeadlessRunner::EnableWarnings() {
    frontend::SendWarnings(*engine_, err_);
}

void HeadlessRunner::Print(const std::string& word, const std::string& cp1250Text) {
    out_ << word;
    if (!cp1250Text.empty()) out_ << ' ' << Cp1250ToUtf8(cp1250Text);
    out_ << '\n';
}

int HeadlessRunner::Run(std::istream& script) {
    std::string raw;
    int lineNo = 0;
    while (!closed_ && std::getline(script, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line.front() == '#') continue;
        std::string error;
        if (!Execute(line, error)) {
            out_.flush();
            err_ << "error line " << lineNo << ": " << error << '\n';
            return 2;
        }
        if (closed_) Print("closed", "");
    }
    out_.flush();
    return 0;
}

bool HeadlessRunner::Execute(const std::string& line, std::string& error) {
    std::size_t space = line.find(' ');
    std::string cmd = line.substr(0, space);
    std::string arg = space == std::string::npos ? std::string() : Trim(line.substr(space + 1));
    std::string text = Utf8ToCp1250(arg);
    HeadlessHost& host = *host_;
    MainWindow& window = engine_->Window();
    WindowModel& model = engine_->Model();
    MenuModel& menu = model.Menu();

    if (cmd == "key") {
        if (arg == "Up" || arg == "Down") {
            // The list box's own navigation; the other panes only scroll.
            if (model.Focus() == Pane::Menu) menu.MoveBy(arg == "Down" ? 1 : -1);
            return true;
        }
        auto key = KeyNamed(arg);
        if (!key) {
            error = "unknown key '" + arg + "'";
            return false;
        }
        window.HandleKey(model.Focus(), *key);
        return true;
    }
    if (cmd == "select") {
        auto row = ParseInt(arg);
        if (!row || *row < -1 || *row >= menu.Count()) {
            error = "no menu row '" + arg + "'";
            return false;
        }
        menu.Select(*row);
        return true;
    }
    if (cmd == "choose") {
        const auto& rows = menu.Rows();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i] == text) {
                model.SetFocus(Pane::Menu);
                menu.Select(static_cast<int>(i));
                window.HandleKey(Pane::Menu, Key::Enter);
                return true;
            }
        }
        error = "no menu row '" + arg + "'";
        return false;
    }
    if (cmd == "focus") {
        if (arg == "menu")
            model.SetFocus(Pane::Menu);
        else if (arg == "text")
            model.SetFocus(Pane::Text);
        else if (arg == "status")
            model.SetFocus(Pane::Status);
        else {
            error = "unknown pane '" + arg + "'";
            return false;
        }
        return true;
    }
    if (cmd == "input") {
        host.QueueInput(text);
        return true;
    }
    if (cmd == "answer") {
        if (arg != "yes" && arg != "no") {
            error = "answer yes or no";
            return false;
        }
        host.QueueAnswer(arg == "yes");
        return true;
    }
    if (cmd == "options") {
        if (!model.OptionsShown()) {
            error = "the options dialog is not shown";
            return false;
        }
        std::istringstream words(arg);
        std::string name, state;
        words >> name >> state;
        if (name == "ok" || name == "cancel") {
            if (!state.empty()) {
                error = "options " + name + " takes nothing more";
                return false;
            }
            if (name == "ok")
                window.ConfirmOptions(model.OptionBoxes());
            else
                window.CancelOptions();
            return true;
        }
        OptionSwitches boxes = model.OptionBoxes();
        bool* box = name == "AutoFocus"          ? &boxes.autoFocus
                    : name == "Select"           ? &boxes.select
                    : name == "ShortFightOutput" ? &boxes.shortFightOutput
                                                 : nullptr;
        if (box && (state == "on" || state == "off")) {
            *box = state == "on";
            model.SetOptionBoxes(boxes);
            return true;
        }
        error = "options NAME on|off, options ok or options cancel";
        return false;
    }
    if (cmd == "wait") {
        auto ms = ParseInt(arg);
        if (!ms || *ms < 0) {
            error = "wait needs milliseconds";
            return false;
        }
        host.AdvanceTime(*ms);
        return true;
    }
    if (cmd == "close" && arg.empty()) {
        if (window.QueryClose()) host.CloseMainWindow();
        return true;
    }
    if (cmd == "print") {
        if (arg == "menu") {
            const std::string& name = engine_->Menu().MenuName;
            out_ << "menu " << (name.empty() ? "-" : Cp1250ToUtf8(name)) << ' ' << menu.Selected()
                 << '\n';
            for (const auto& row : menu.Rows()) Print("row", row);
        } else if (arg == "text") {
            const TextModel& pane = model.Text();
            for (const auto& l : pane.Lines()) Print("text", l);
            out_ << "caret " << pane.SelStart() << ' ' << pane.SelStart() + pane.SelLength()
                 << '\n';
        } else if (arg == "status") {
            for (const auto& l : model.Status().Lines()) Print("status", l);
        } else if (arg == "focus") {
            out_ << "focus " << PaneWord(model.Focus()) << '\n';
        } else {
            error = "print menu, text, status or focus";
            return false;
        }
        return true;
    }
    error = "unknown command '" + cmd + "'";
    return false;
}

}  // namespace ostrimar
