/*
 * Binds one game to the web page. WebSession owns a WebHost and an Engine built on that host. It
 * forwards the page's keys, menu moves, focus, caret and option buttons into the engine's window
 * model, and ModelJson turns that model back into JSON for the page to read. ScenarioProblem is
 * separate from any session: it loads scenario bytes into a short-lived Engine over ProbeHost,
 * whose one file is the probe name, to find out whether they hold a game object. Text is cp1250
 * inside and UTF-8 in every JSON string.
 */
#include "ui/web/web_session.h"

#include "engine/engine.h"
#include "platform/json_text.h"
#include "rules/boj.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/savegame.h"
#include "session/window_model.h"

namespace ostrimar::web {
namespace {

// The page reads this word from the "asking" field; None and any value the switch does not list
// both give "none".
const char* QuestionWord(Question question) {
    switch (question) {
        case Question::CloseQuestion:
            return "close";
        case Question::TextInput:
            return "input";
        case Question::None:
            break;
    }
    return "none";
}

// Every line goes through JsonText, so {"a","b"} becomes ["a","b"] and an empty vector becomes [].
void AppendLines(std::string& json, const std::vector<std::string>& lines) {
    json += '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) json += ',';
        json += JsonText(lines[i]);
    }
    json += ']';
}

// Writes "name":{...} with no comma before it, so the caller places the separators. The counters
// are copied through as decimal numbers.
void AppendText(std::string& json, const char* name, const TextModel& text) {
    json += '"';
    json += name;
    json += "\":{\"lines\":";
    AppendLines(json, text.Lines());
    json += ",\"selStart\":" + std::to_string(text.SelStart()) +
            ",\"selLength\":" + std::to_string(text.SelLength()) +
            ",\"revision\":" + std::to_string(text.Revision()) +
            ",\"generation\":" + std::to_string(text.Generation()) +
            ",\"caretRevision\":" + std::to_string(text.CaretRevision()) + '}';
}

const char* Bool(bool b) {
    return b ? "true" : "false";
}

// Files of the probe: the one scenario it is asked about, nothing else.
class ProbeHost : public IHost {
  public:
    // Only a view of the bytes is kept, so the bytes must outlive the host; ScenarioProblem keeps
    // both within one scope.
    explicit ProbeHost(std::string_view bytes) : IHost(1), bytes_(bytes) {}
    std::optional<std::string> ReadFile(const std::string& name) const override {
        if (name != kName) return std::nullopt;
        return std::string(bytes_);
    }
    // Writes always fail, and the clock, the timer and the dialogs stay at rest, so a probe load
    // cannot change the player's folder.
    bool WriteFileAtomic(const std::string&, std::string_view) override { return false; }
    bool FileExists(const std::string& name) const override { return name == kName; }
    std::int64_t NowMs() const override { return 0; }
    LocalDateTime Now() const override { return {}; }
    void SetTimerEnabled(bool) override {}
    bool TimerEnabled() const override { return false; }
    bool AskCloseQuestion(const std::string&) override { return false; }
    std::string InputText() override { return {}; }
    void ShowOptionsDialog() override {}
    void CloseMainWindow() override {}

    static constexpr const char* kName = "probe.vmr";

  private:
    std::string_view bytes_;
};

}  // namespace

// Cp1250 is first converted to UTF-8, then quoted and escaped as a JSON string.
std::string JsonText(std::string_view cp1250) {
    return JsonString(Cp1250ToUtf8(cp1250));
}

// The checks run cheapest first. Empty bytes and bytes with a NUL (for example "ab\0c") are
// rejected before any engine is built.
std::string ScenarioProblem(std::string_view bytes) {
    if (bytes.empty()) return Cp1250ToUtf8(Cp("soubor je prázdný"));
    if (bytes.find('\0') != std::string_view::npos)
        return Cp1250ToUtf8(Cp("není to textový soubor scénáře"));
    ProbeHost host(bytes);
    Engine engine(host);
    // The load opens the scenario by this name, which is the only name ProbeHost answers.
    engine.Scenario().ScenarioFileName = ProbeHost::kName;
    engine.Scenario().LoadScenario();
    if (engine.Scenario().LastLoad.objects == 0)
        return Cp1250ToUtf8(Cp("neobsahuje žádný objekt hry (<NewObject>)"));
    return {};
}

WebSession::WebSession(const std::filesystem::path& folder, std::uint32_t seed,
                       std::int64_t startMs)
    : host_(std::make_unique<WebHost>(folder, seed, startMs)) {
    // The callbacks are bound before the engine exists, and the tick tests engine_, so a tick with
    // no engine does nothing.
    host_->onTick = [this] {
        if (engine_) engine_->TimerTick();
    };
    host_->inputQuestion = [this] { return InputQuestion(); };
    engine_ = std::make_unique<Engine>(*host_);
    engine_->Model().SetFocus(Pane::Menu);
}

WebSession::~WebSession() {
    // The callbacks are cleared first, so a tick or model-change notice fired while the engine is
    // reset reaches nothing.
    host_->onTick = nullptr;
    host_->onModelChanged = nullptr;
    engine_.reset();
}

void WebSession::Key(int code) {
    static constexpr ostrimar::Key kKeys[] = {ostrimar::Key::Enter,     ostrimar::Key::Esc,
                                              ostrimar::Key::Semicolon, ostrimar::Key::F4,
                                              ostrimar::Key::CtrlUp,    ostrimar::Key::CtrlDown};
    // Codes outside 0..5, and every key after the window is closed, are dropped. For example, code
    // 3 looks up F4.
    if (code < 0 || code >= static_cast<int>(std::size(kKeys)) || host_->Closed()) return;
    engine_->Window().HandleKey(engine_->Model().Focus(), kKeys[code]);
}

void WebSession::MoveInMenu(int delta) {
    MenuModel& menu = engine_->Model().Menu();
    // Only the exact kHome and kEnd values jump; every other delta, including a page move such as
    // -12, goes to MoveBy.
    if (delta == kHome)
        menu.MoveHome();
    else if (delta == kEnd)
        menu.MoveEnd();
    else
        menu.MoveBy(delta);
}

void WebSession::SelectRow(int row) {
    MenuModel& menu = engine_->Model().Menu();
    // An out-of-range row, -1 included, leaves the selection as it was.
    if (row >= 0 && row < menu.Count()) menu.Select(row);
}

void WebSession::Focus(int pane) {
    static constexpr Pane kPanes[] = {Pane::None, Pane::Menu, Pane::Text, Pane::Status};
    // Pane 0 (None) is refused, so the page can never take the focus away from every pane.
    if (pane >= 1 && pane <= 3) engine_->Model().SetFocus(kPanes[pane]);
}

void WebSession::Caret(int start, int length) {
    engine_->Model().Text().PlayerSelected(start, length);
}

bool WebSession::OptionsOk(bool autoFocus, bool select, bool shortFightOutput) {
    return engine_->Window().ConfirmOptions({autoFocus, select, shortFightOutput}, false);
}

void WebSession::OptionsCancel() {
    engine_->Window().CancelOptions();
}

void WebSession::RequestClose() {
    // Once the window is closed, no second close question is asked.
    if (!host_->Closed()) engine_->Window().RequestClose();
}

void WebSession::SelectFirstRowOfNewMenu() {
    MenuModel& menu = engine_->Model().Menu();
    if (menu.Selected() < 0 && menu.Count() > 0) menu.Select(0);
}

WebSession::ResumeFile WebSession::WriteResume(const std::string& file) {
    TScenario& sc = engine_->Scenario();
    // The order matters. No game, or a closed window, removes the file, while an open dialog keeps
    // the old one. During a running fight the slot-0 file is copied byte for byte, because the
    // fight state itself is not written.
    if (host_->Closed() || !sc.GameRunning) return ResumeFile::Remove;
    // Inside a dialog the game stands in the middle of a script.
    if (host_->InDialog()) return ResumeFile::Kept;
    if (sc.Fight && sc.Fight->Running()) {
        const auto autosave = host_->ReadFile(SlotFileName(0));
        if (!autosave) return ResumeFile::Kept;
        return host_->WriteFileAtomic(file, *autosave) ? ResumeFile::Written : ResumeFile::Kept;
    }
    return host_->WriteLines(file, SaveGameLines(*engine_)) ? ResumeFile::Written
                                                            : ResumeFile::Kept;
}

bool WebSession::Resume(const std::string& file) {
    // FileExists is checked first, so a missing file returns false without LoadGame being called.
    if (!host_->FileExists(file) || !LoadGame(*engine_, file)) return false;
    engine_->Menu().ShowMainMenu();
    engine_->Window().OutputLine(Cp("Hra pokračuje tam, kde jste ji opustili."), false);
    return true;
}

bool WebSession::LabelSlot(int n, const std::string& label) {
    if (n < 1 || n > 30) return false;
    std::vector<std::string> labels =
        host_->ReadLines("saves.cfg").value_or(std::vector<std::string>{});
    for (int i = static_cast<int>(labels.size()) + 1; i <= 30; ++i)
        labels.push_back("Pozice " + std::to_string(i));
    labels[static_cast<std::size_t>(n - 1)] = label;
    engine_->Scenario().Objects->Najdi("SysMenuSlot" + std::to_string(n))->SetName(label);
    return host_->WriteLines("saves.cfg", labels);
}

std::string WebSession::InputQuestion() const {
    const std::string& text = engine_->Model().QuestionText();
    // Trailing newlines are skipped first. For example, "A\nB\n\n" gives end=2 and newline=1, so
    // "B" is returned. Text that is empty or all newlines gives "".
    const std::size_t end = text.find_last_not_of('\n');
    if (end == std::string::npos) return {};
    const std::size_t newline = text.rfind('\n', end);
    const std::size_t begin = newline == std::string::npos ? 0 : newline + 1;
    return text.substr(begin, end - begin + 1);
}

std::string WebSession::ModelJson() const {
    const WindowModel& model = engine_->Model();
    const MenuModel& menu = model.Menu();
    // This is one flat JSON object: revision, focus, menu, text, status, options, asking, timer
    // and closed, in that order.
    std::string json = "{\"revision\":" + std::to_string(model.Revision());
    json += ",\"focus\":\"";
    json += PaneWord(model.Focus());
    json += "\",\"focusRevision\":" + std::to_string(model.FocusRevision());
    json += ",\"menu\":{\"rows\":";
    AppendLines(json, menu.Rows());
    json += ",\"selected\":" + std::to_string(menu.Selected()) +
            ",\"revision\":" + std::to_string(menu.Revision()) +
            ",\"generation\":" + std::to_string(menu.Generation()) + "},";
    AppendText(json, "text", model.Text());
    json += ',';
    AppendText(json, "status", model.Status());
    const OptionSwitches& boxes = model.OptionBoxes();
    json += ",\"options\":{\"shown\":";
    json += Bool(model.OptionsShown());
    json += ",\"autoFocus\":";
    json += Bool(boxes.autoFocus);
    json += ",\"select\":";
    json += Bool(boxes.select);
    json += ",\"shortFightOutput\":";
    json += Bool(boxes.shortFightOutput);
    json += "},\"asking\":\"";
    json += QuestionWord(model.Asking());
    json += "\",\"timer\":";
    json += Bool(host_->TimerEnabled());
    json += ",\"closed\":";
    json += Bool(host_->Closed());
    json += '}';
    return json;
}

}  // namespace ostrimar::web
