/*
 * Feeds fuzz input to the engine through in-memory sessions, with one entry point for each kind of
 * input. Each Run function caps the bytes at 64 KiB and builds a Session: a MemoryHost holding the
 * scenario as ostrimar.vmr, and an Engine ticked from the host's virtual clock. It then acts as a
 * player would, choosing menu rows, pressing keys, letting time pass, saving and loading. RunSave
 * also demands that a save loaded back saves the same lines, and aborts otherwise.
 */
#include "fuzz/fuzz_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "fuzz/memory_host.h"
#include "index/index.h"
#include "lint/lint.h"
#include "platform/text_lines.h"
#include "scenario/cp1250.h"
#include "scenario/objekt.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "script/conditions.h"
#include "script/vyhodnoceni.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/savegame.h"
#include "session/window_model.h"

namespace ostrimar::fuzz {
namespace {

// Inputs beyond this are cut: longer ones find nothing new, only slower.
constexpr std::size_t kMaxInput = 64 * 1024;

// For example, a 100,000-byte input becomes its first 65,536 bytes, and shorter inputs pass whole.
std::string_view Capped(std::string_view bytes) {
    return bytes.substr(0, std::min(bytes.size(), kMaxInput));
}

// An engine on a memory host, started as the desktop program starts.
struct Session {
    MemoryHost host;
    std::unique_ptr<Engine> engine;

    explicit Session(std::string scenario) {
        host.files["ostrimar.vmr"] = std::move(scenario);
        // The hook checks the engine pointer, so a tick that arrives while no engine exists does
        // nothing.
        host.onTick = [this] {
            if (engine) engine->TimerTick();
        };
        engine = std::make_unique<Engine>(host);
        engine->Model().SetFocus(Pane::Menu);
    }
    ~Session() {
        // The hook is cleared before the engine is destroyed, so the host no longer calls into it.
        host.onTick = nullptr;
        engine.reset();
    }

    // Selects the first row with this text (cp1250) and presses Enter.
    bool Choose(std::string_view text) {
        MenuModel& menu = engine->Model().Menu();
        for (std::size_t i = 0; i < menu.Rows().size(); ++i) {
            // Rows must match exactly, so the text must already be in cp1250; if no row matches,
            // nothing is pressed and false is returned.
            if (menu.Rows()[i] != text) continue;
            engine->Model().SetFocus(Pane::Menu);
            menu.Select(static_cast<int>(i));
            engine->Window().HandleKey(Pane::Menu, Key::Enter);
            return true;
        }
        return false;
    }
    void NewGame() { Choose(Cp("Nová hra")); }
    void Play(std::int64_t ms) {
        // Once the game window has closed, time no longer passes.
        if (!host.closed) host.AdvanceTime(ms);
    }
};

// A save that is no fixpoint is a fault like a crash: shown, then aborted,
// so that the fuzzer keeps the input.
[[noreturn]] void FailFixpoint(const char* what, const std::vector<std::string>& first,
                               const std::vector<std::string>& second) {
    std::fprintf(stderr, "save fixpoint: %s\n", what);
    // A line present in only one list is shown as (none), so against an empty second list the
    // first line already differs.
    const std::size_t n = std::max(first.size(), second.size());
    for (std::size_t i = 0; i < n; ++i) {
        const std::string a = i < first.size() ? first[i] : "(none)";
        const std::string b = i < second.size() ? second[i] : "(none)";
        if (a == b) continue;
        // From the section's start, so that the object is named.
        std::size_t from = i;
        while (from > 0 && first[from].rfind("NewObject=", 0) != 0) --from;
        for (std::size_t k = from; k < i; ++k) std::fprintf(stderr, "  %s\n", first[k].c_str());
        std::fprintf(stderr, "line %zu:\n- %s\n+ %s\n", i + 1, a.c_str(), b.c_str());
        break;
    }
    std::abort();
}

}  // namespace

const std::string& BundledGame() {
    // The static is initialised once, so every target shares one read of the file named by
    // OSTRIMAR_GAME_FILE.
    static const std::string text = [] {
        std::ifstream in(OSTRIMAR_GAME_FILE, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    return text;
}

void RunScenario(std::string_view bytes) {
    Session s{std::string(Capped(bytes))};
    s.NewGame();
    s.Play(2000);
    // The first row of whatever menu is shown, and back.
    if (!s.host.closed && s.engine->Model().Menu().Count() > 0) {
        s.engine->Model().Menu().Select(0);
        s.engine->Window().HandleKey(Pane::Menu, Key::Enter);
        s.engine->Window().HandleKey(Pane::Menu, Key::Esc);
    }
    // The load runs only on a save that reported success.
    if (SaveGame(*s.engine, "pozice1.sav")) LoadGame(*s.engine, "pozice1.sav");
    s.Play(100);
}

void RunLint(std::string_view bytes) {
    const std::string_view input = Capped(bytes);
    const vmr::LintResult result = vmr::LintScenario(input);
    vmr::FormatText("f.vmr", result, false);
    vmr::FormatJson("f.vmr", result);
    vmr::FormatSarif({{"f.vmr", result}}, "0");
    vmr::FormatIndexJson("f.vmr", vmr::IndexScenario(input));
}

void RunSave(std::string_view bytes) {
    Session s{BundledGame()};
    s.host.files["pozice1.sav"] = std::string(Capped(bytes));
    // A save that the loader refuses ends the run, so only accepted saves reach the fixpoint
    // check.
    if (!LoadGame(*s.engine, "pozice1.sav")) return;
    // What a save writes, loaded back, must save the same bytes: a key that
    // is written one way and read another would change a game at each load.
    const std::vector<std::string> first = SaveGameLines(*s.engine);
    s.host.files["pozice2.sav"] = JoinLines(first);
    // The engine's own save must load again, and saving once more must give the same lines as
    // before.
    if (!LoadGame(*s.engine, "pozice2.sav")) FailFixpoint("its own save is refused", first, {});
    const std::vector<std::string> second = SaveGameLines(*s.engine);
    if (second != first) FailFixpoint("saved again, it differs", first, second);
    // After the check, a second of play from the main menu and one more save exercise the loaded
    // state.
    s.engine->Menu().ShowMainMenu();
    s.Play(1000);
    SaveGameLines(*s.engine);
}

void RunCondition(std::string_view bytes) {
    Session s{BundledGame()};
    s.NewGame();
    EvaluateCondition(*s.engine, Capped(bytes));
}

void RunScript(std::string_view bytes) {
    Session s{BundledGame()};
    s.NewGame();
    // The object gets its ID and property text before InitFromProperties, and it joins the
    // scenario's objects before its Use action runs.
    auto object = std::make_shared<TObjekt>(s.engine.get());
    object->Id = "FuzzObjekt";
    object->SetPropertiesFromText("<Name>Fuzz</Name><Use>" + std::string(Capped(bytes)) + "</Use>");
    object->InitFromProperties();
    s.engine->Scenario().Objects->AddObjekt(object);
    object->RunAction("Use", true);
    s.Play(1000);
}

void RunCommands(std::string_view bytes) {
    Session s{BundledGame()};
    std::string_view rest = Capped(bytes);
    // Bounded play: a few hundred commands, a few minutes of game time.
    int commands = 0;
    std::int64_t time = 0;
    // Stops at the end of the input, when the window has closed, or after 300 lines, blank ones
    // included.
    while (!rest.empty() && !s.host.closed && commands++ < 300) {
        std::size_t end = rest.find('\n');
        // Each line is trimmed of spaces, tabs and CR, then split at its first space into command
        // and argument.
        std::string line = TrimChars(rest.substr(0, end), MakeSet(" \t\r"));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        std::size_t space = line.find(' ');
        const std::string cmd = line.substr(0, space);
        const std::string arg = space == std::string::npos ? std::string() : line.substr(space + 1);
        // Only choose and input use the cp1250 form; the other commands compare the raw argument.
        const std::string text = Utf8ToCp1250(arg);
        WindowModel& model = s.engine->Model();
        MenuModel& menu = model.Menu();
        if (cmd == "key") {
            if (arg == "Up" || arg == "Down") {
                // Up and Down move the selection directly, and only while the menu has focus.
                if (model.Focus() == Pane::Menu) menu.MoveBy(arg == "Down" ? 1 : -1);
            } else if (auto key = KeyNamed(arg)) {
                s.engine->Window().HandleKey(model.Focus(), *key);
            }
        } else if (cmd == "select") {
            // Rows from -1 up to the last row are accepted, and anything else is ignored.
            if (auto row = ParseInt(arg); row && *row >= -1 && *row < menu.Count())
                menu.Select(*row);
        } else if (cmd == "choose") {
            s.Choose(text);
        } else if (cmd == "focus") {
            if (arg == "menu") model.SetFocus(Pane::Menu);
            if (arg == "text") model.SetFocus(Pane::Text);
            if (arg == "status") model.SetFocus(Pane::Status);
        } else if (cmd == "input") {
            s.host.inputs.push_back(text);
        } else if (cmd == "answer") {
            s.host.answers.push_back(arg == "yes");
        } else if (cmd == "options") {
            if (model.OptionsShown()) {
                if (arg == "ok") s.engine->Window().ConfirmOptions(model.OptionBoxes());
                if (arg == "cancel") s.engine->Window().CancelOptions();
            }
        } else if (cmd == "wait") {
            // Waits add up to at most 600,000 ms: after a wait of 400,000 and then another of
            // 400,000, the second step is cut to 200,000, and later waits do nothing.
            if (auto ms = ParseInt(arg); ms && *ms > 0 && time < 600000) {
                const std::int64_t step = std::min<std::int64_t>(*ms, 600000 - time);
                time += step;
                s.Play(step);
            }
        } else if (cmd == "close") {
            // The window closes only when QueryClose agrees, and closing then ends the loop.
            if (s.engine->Window().QueryClose()) s.host.CloseMainWindow();
        }
    }
}

}  // namespace ostrimar::fuzz
