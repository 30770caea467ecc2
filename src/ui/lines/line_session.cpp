/*
 * Plays the game as a line dialogue on a text stream, for terminals, pipes and braille displays. A
 * LineInput (StreamInput on an istream, FdInput on a polled descriptor, or another implementation)
 * supplies the player's lines. ReadLine runs the engine's timer between keystrokes. The model's
 * transcript callback gathers every output line in written_, and PrintNew, Settle and AfterTick
 * turn those lines and the current menu into plain numbered text. All output goes through
 * TeeBuffer, which can copy it into a transcript file. Run loops on menu commands; AskYesNo,
 * AskText and RunOptions read their answers through the same ReadLine.
 */
#include "ui/lines/line_session.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/engine.h"
#include "rules/boj.h"
#include "rules/druzina.h"
#include "rules/postava.h"
#include "rules/status.h"
#include "scenario/cp1250.h"
#include "scenario/registry.h"
#include "scenario/scenario.h"
#include "scenario/strutil.h"
#include "session/hlavnimenu.h"
#include "session/mainwindow.h"
#include "session/window_model.h"

namespace ostrimar::lines {
namespace {

// Matches the host's 20 ms cycle timer: ReadLine never waits longer than this while the timer is
// enabled.
constexpr int kTickMs = 20;
// With the timer off, the read still returns this often so that a closed main window is noticed.
constexpr int kIdleWaitMs = 200;
constexpr const char* kMenuPrompt = "> ";

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Converts cp1250 game text to UTF-8 for output and replaces every byte below 0x20, tab included,
// with a space.
std::string Utf8(const std::string& cp) {
    std::string out = Cp1250ToUtf8(cp);
    // Control characters would move a braille display's cursor.
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}

// Fewer than six digits keeps std::stoi in range: the largest accepted value is 99999. An empty
// string is not a number.
bool IsNumber(const std::string& s) {
    return !s.empty() && s.size() < 6 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Lower case without diacritics (cp1250), so that "nova" finds "Nová hra":
// many braille tables and keyboards make the accents slow to type.
std::string Folded(const std::string& cp) {
    // The two tables are matched by position. A character found in kFrom is replaced by the
    // character at the same index in kTo, after ToLower. The static_assert keeps both tables the
    // same length.
    static constexpr char kFrom[] =
        "\x9a\x9d\x9e\x9f\x9c\xbe\xb9\xb3\xe0\xe1\xe2\xe3\xe4\xe5\xe6"
        "\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef\xf0\xf1\xf2\xf3\xf4\xf5"
        "\xf6\xf8\xf9\xfa\xfb\xfc\xfd\xfe";
    static constexpr char kTo[] =
        "stzzslalr"
        "aaaal"
        "ccc"
        "eeee"
        "ii"
        "dd"
        "nn"
        "oooo"
        "r"
        "uuuu"
        "yt";
    static_assert(sizeof kFrom == sizeof kTo);
    std::string out = ToLower(cp);
    for (char& c : out)
        if (const char* at = c != '\0' ? std::strchr(kFrom, c) : nullptr) c = kTo[at - kFrom];
    return out;
}

// Indexed like Box below: caption i describes switch i.
constexpr const char* kOptionCaptions[3] = {"Automaticky přepínat kurzor při výpisu", "Vybrat text",
                                            "V boji zobrazit jen poslední kolo"};

bool& Box(OptionSwitches& on, int box) {
    // Index 0 is autoFocus and 1 is select. Any other index, not only 2, yields shortFightOutput.
    return box == 0 ? on.autoFocus : box == 1 ? on.select : on.shortFightOutput;
}

// The transcript line without the " {0}" or " {1}" the hidden transcript adds.
std::string WithoutClearMark(const std::string& line) {
    // Strips any single character between " {" and "}" at the end. For example, "Vítej {1}" (size
    // 10) becomes "Vítej", and a line shorter than four characters is returned unchanged.
    if (line.size() >= 4 && line.compare(line.size() - 4, 2, " {") == 0 && line.back() == '}')
        return line.substr(0, line.size() - 4);
    return line;
}

int SlotOf(const std::string& rowId) {
    static const std::string prefix = "SysMenuSlot";
    // A row id that is shorter than the prefix or differs from it gives slot 0, which callers
    // treat as no slot.
    if (rowId.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = rowId.substr(prefix.size());
    // "SysMenuSlot3" gives 3. "SysMenuSlotX" or a bare "SysMenuSlot" gives 0, because the
    // remaining digits must pass IsNumber.
    return IsNumber(digits) ? std::stoi(digits) : 0;
}

// A plain file name in the game's folder that names no file of the game's.
bool TranscriptNameOk(const std::string& name) {
    // Rejects names that are empty, contain '/', start with '.', or are only ".txt". Only names
    // longer than four characters that end in ".txt" pass.
    return !name.empty() && name.find('/') == std::string::npos && name.front() != '.' &&
           name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

}  // namespace

LineInput::Result StreamInput::Read(std::string& line, int) {
    // Blocks without a timeout, so the engine's timer gets no ticks while a stream line is
    // awaited.
    if (!std::getline(in_, line)) return Result::End;
    return Result::Line;
}

FdInput::FdInput(int fd) : fd_(fd), terminal_(isatty(fd) == 1) {}

// Lines are cut from an internal buffer that keeps any bytes after the last newline for the next
// call. This lets a single read() deliver several lines or part of one.
LineInput::Result FdInput::Read(std::string& line, int timeoutMs) {
    for (;;) {
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return Result::Line;
        }
        // After the end of input, a last line without a newline is still returned once, and End
        // follows on the next call.
        if (ended_) {
            if (buffer_.empty()) return Result::End;
            line = std::move(buffer_);
            buffer_.clear();
            return Result::Line;
        }
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, timeoutMs);
        if (ready == 0) return Result::Timeout;
        // poll errors are also reported as Timeout, so ReadLine simply runs its timer check and
        // calls again.
        if (ready < 0) return Result::Timeout;  // a signal: the caller waits again
        char chunk[512];
        const ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<std::size_t>(n));
        } else if (terminal_ && n == 0) {
            // Ctrl+D on a terminal: the terminal goes on after it.
            return Result::End;
        } else {
            // End of a pipe or file, or a read error on any descriptor. From now on only the
            // buffered remainder is returned.
            ended_ = true;
        }
    }
}

int TeeBuffer::overflow(int c) {
    // EOF is not a character to write. not_eof reports success without output.
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    const char ch = static_cast<char>(c);
    out_->sputn(&ch, 1);
    if (copy_) copy_->sputn(&ch, 1);
    return c;
}

// Writes the block to both buffers. The full count n is reported whatever either sputn returned.
std::streamsize TeeBuffer::xsputn(const char* s, std::streamsize n) {
    out_->sputn(s, n);
    if (copy_) copy_->sputn(s, n);
    return n;
}

// The copy is synced first. Only the main stream's result decides success.
int TeeBuffer::sync() {
    if (copy_) copy_->pubsync();
    return out_->pubsync();
}

const char* LineSession::CommandHelp() {
    return "  číslo nebo název   vybere řádek nabídky (stačí začátek názvu, i bez diakritiky)\n"
           "  ?                  vypíše nabídku znovu\n"
           "  znovu              zopakuje poslední text\n"
           "  kde                řekne, kde jsi\n"
           "  ;                  stav družiny\n"
           "  o                  nastavení\n"
           "  z                  zpět (Esc)\n"
           "  k                  konec hry (zeptá se)\n"
           "  zapis [SOUBOR.txt] zápis hry do souboru (zapis.txt); znovu zapis jej ukončí\n"
           "  pomoc              tento seznam\n";
}

// tee_ wraps the caller's stream buffer, and out_ writes through tee_, so every later output can
// also reach the transcript file.
LineSession::LineSession(Engine& engine, LinesHost& host, LineInput& input, std::ostream& out)
    : engine_(engine), host_(host), input_(input), tee_(out.rdbuf()), out_(&tee_) {
    // Every line the game writes, cleared from the pane or not: the last
    // turn of a fight is cleared by the victory in the same step.
    engine_.Model().onTranscript = [this](const std::string& line) {
        // Lines collect here during key handling and timer ticks. PrintNew prints them and empties
        // the vector.
        written_.push_back(WithoutClearMark(line));
    };
}

LineSession::~LineSession() {
    // Detaches the callback so the model does not call into a destroyed session. Flushing before
    // the copy is dropped lets buffered text still reach the transcript file.
    engine_.Model().onTranscript = nullptr;
    out_.flush();
    tee_.SetCopy(nullptr);
}

bool LineSession::OpenTranscript(const std::string& path, std::string& error) {
    // Flushing first sends text already written to the previous copy, or to none, before the new
    // file takes over.
    out_.flush();
    tee_.SetCopy(nullptr);
    if (transcript_.is_open()) transcript_.close();
    // Append mode keeps earlier transcripts in the same file.
    transcript_.open(path, std::ios::out | std::ios::app | std::ios::binary);
    if (!transcript_) {
        error = "nelze otevřít soubor " + path;
        return false;
    }
    tee_.SetCopy(transcript_.rdbuf());
    return true;
}

void LineSession::Transcribe(const std::string& prompt, const std::string& line) {
    if (!transcript_.is_open()) return;
    out_.flush();
    // The prompt went through the copy unless a line editor drew it.
    if (input_.EchoesItself()) transcript_ << prompt;
    transcript_ << line << '\n';
    transcript_.flush();
}

// Returns false at the end of input or when the main window closed. After a non-interactive end,
// every later call returns false at once.
bool LineSession::ReadLine(const std::string& prompt, std::string& line) {
    if (ended_) return false;
    prompt_ = prompt;
    input_.Prompt(out_, prompt);
    for (;;) {
        int wait = kIdleWaitMs;
        if (host_.TimerEnabled()) {
            const std::int64_t now = host_.NowMs();
            // When ticks fall more than a second behind, for example after the timer was off, the
            // schedule restarts at now instead of firing every missed tick.
            if (nextTick_ == 0 || now - nextTick_ > 1000) nextTick_ = now;
            // Example: now 1005 and nextTick_ 1010 give a 5 ms wait. When a tick is overdue, the
            // wait is 0.
            wait = static_cast<int>(std::clamp<std::int64_t>(nextTick_ - now, 0, kTickMs));
        }
        switch (input_.Read(line, wait)) {
            case LineInput::Result::Line:
                Transcribe(prompt, line);
                return true;
            case LineInput::Result::End:
                Transcribe(prompt, "");
                // A terminal's Ctrl+D returns false without ending the session, so Run can ask
                // whether to quit and then read again.
                if (!input_.Interactive()) ended_ = true;
                return false;
            case LineInput::Result::Timeout:
                break;
        }
        if (host_.TimerEnabled() && host_.NowMs() >= nextTick_) {
            // One tick per loop pass. Falling 60 ms behind runs three passes with zero waits, each
            // advancing the schedule by 20 ms.
            nextTick_ += kTickMs;
            engine_.TimerTick();
            AfterTick();
        }
        if (host_.Closed()) return false;
    }
}

void LineSession::AfterTick() {
    // Read at once what the clock's scripts wrote, and the menu when the
    // clock changed it (the end of the game shows the system menu).
    std::vector<std::string> status;
    // Status changes alone do not interrupt the player's typing. They are printed with the next
    // text or command.
    const bool text = !written_.empty();
    // The menu is reprinted only at the menu prompt and only after one has been shown. A change in
    // its title or any row counts.
    const bool menu = atMenuPrompt_ && menuShown_ && CurrentMenu() != shownMenu_;
    if (!text && !menu) {
        // The status alone (poison) is said only with a text or a key.
        return;
    }
    // The half-typed line is cleared, the new output is printed, and then the prompt is redrawn
    // below it.
    input_.Interrupt(out_);
    PrintNew();
    if (menu) PrintMenu();
    input_.Resume(out_, prompt_);
}

bool LineSession::PrintPlace(bool always) {
    TScenario& scenario = engine_.Scenario();
    // Returns false when no game runs or no window is current. Otherwise it prints only when the
    // place key changed, unless always is set.
    if (!scenario.GameRunning || scenario.AktOkno.empty()) return false;
    // Compared in lower case, so a change of letter case alone is not a new place.
    const std::string key = ToLower(scenario.AktOkno);
    if (!always && key == place_) return false;
    place_ = key;
    out_ << "\nMísto: " << Utf8(scenario.Objects->Najdi(scenario.AktOkno)->GetName()) << '\n';
    return true;
}

void LineSession::PrintStatusChanges() {
    TDruzina& party = *engine_.Scenario().Party;
    std::vector<std::string> now;
    for (int i = 0; i < party.Count(); ++i)
        if (auto member = party.MemberAt(i)) now.push_back(PartyStatusLine(*member));
    // Nothing is printed while the previous snapshot is empty. This covers the first call and an
    // empty party, which only record the current lines.
    const bool print = !status_.empty() && now != status_ && engine_.Scenario().GameRunning;
    if (print) {
        out_ << "Družina:\n";
        // Only lines absent from the previous snapshot are printed. A member whose line
        // disappeared is not mentioned.
        for (const std::string& line : now)
            if (std::find(status_.begin(), status_.end(), line) == status_.end())
                out_ << Utf8(line) << '\n';
    }
    status_ = std::move(now);
}

bool LineSession::PrintNew() {
    PrintPlace(false);
    const bool any = !written_.empty();
    if (any) {
        // Command sets lastTextDone_, so the first text after a command replaces what "znovu"
        // repeats. Text from later ticks before the next command is added to it.
        if (lastTextDone_) lastText_.clear();
        lastTextDone_ = false;
        out_ << '\n';
        for (const std::string& line : written_) {
            out_ << Utf8(line) << '\n';
            lastText_.push_back(line);
        }
        written_.clear();
    }
    PrintStatusChanges();
    return any;
}

LineSession::MenuShown LineSession::CurrentMenu() const {
    const MenuModel& menu = engine_.Model().Menu();
    THlavniMenu& controller = engine_.Menu();
    TScenario& scenario = engine_.Scenario();
    auto active = scenario.Party->GetActiveCharacter();
    // The active character's name goes into titles through with(); the subject's name goes in
    // through about().
    const std::string who = active ? Utf8(active->GetName()) : std::string();
    const auto subjectObject = controller.Subject.lock();
    const std::string subject = subjectObject ? Utf8(subjectObject->GetName()) : std::string();
    // with("Inventář", "Eva") gives "Inventář – Eva". An empty name leaves the base unchanged.
    auto with = [](std::string base, const std::string& name) {
        return name.empty() ? base : base + " – " + name;
    };
    // about(" (kouzlo)") with subject "Oheň" gives "Oheň (kouzlo)". Without a subject, only the
    // suffix remains.
    auto about = [&](const std::string& base) { return subject.empty() ? base : subject + base; };
    const std::string& name = controller.MenuName;
    std::string title = "Nabídka";
    if (name == "mainmenu")
        title = scenario.Fight->Running() ? with("Boj", who) : "Hlavní nabídka";
    else if (name == "systemmenu")
        title = "Menu hry";
    else if (name == "inventorymenu")
        title = with("Inventář", who);
    else if (name == "stuffmenu")
        title = with("Vybavení", who);
    else if (name == "inventoryitemmenu")
        title = about(" (v inventáři)");
    else if (name == "stuffitemmenu")
        title = about(" (vybavení)");
    else if (name == "spellitemmenu")
        title = about(" (kouzlo)");
    else if (name == "availmenu")
        title = "V dohledu";
    else if (name == "availitemmenu" || name == "enemymenu")
        title = subject.empty() ? title : subject;
    else if (name == "usetomenu")
        title = subject.empty() ? "Použij na" : "Použij " + subject + " na";
    else if (name == "usespelltomenu")
        title = subject.empty() ? "Kouzlo na" : "Kouzlo " + subject + " na";
    else if (name == "pathsmenu")
        title = "Jdi";
    else if (name == "charactermenu")
        title = with("Postava", who);
    else if (name == "bonusmenu")
        title = with("Zvýšení vlastností", who);
    else if (name == "choosecharactermenu")
        title = "Výběr postavy";
    else if (name == "givetomenu")
        title = subject.empty() ? "Předej komu" : "Předej " + subject + " komu";
    else if (name == "spellsmenu")
        title = with("Kouzla", who);
    else if (name == "fightstylemenu")
        title = with("Styl boje", who);
    else if (name == "choosetargetmenu")
        title = with("Cíl útoku", who);
    else if (name == "enemiesmenu")
        title = "Nepřátelé";
    else if (name == "prohravbojimenu")
        title = "Prohraný boj";
    else if (name == "loadmenu")
        title = "Načíst hru";
    else if (name == "savemenu")
        title = "Uložit hru";
    else if (name == "wait")
        title = "Čekání";
    else if (name == "user")
        if (auto own = controller.CurrentScenarioMenu.lock()) {
            // The scenario's own menu object names a user menu, except when the name is empty or
            // the placeholder "Neznámý objekt". In those cases the title stays "Nabídka".
            const std::string ownName = Utf8(own->GetName());
            if (!ownName.empty() && ownName != "Neznámý objekt") title = ownName;
        }

    MenuShown shown{title, {}};
    // The active character is marked where the party is listed.
    const bool party =
        name == "choosecharactermenu" || name == "givetomenu" || name == "usespelltomenu";
    // Row ids are used only when their count equals the menu's row count. Otherwise no row is
    // marked.
    const bool idsMatch = static_cast<int>(controller.ItemIds.size()) == menu.Count();
    for (int i = 0; i < menu.Count(); ++i) {
        std::string row = Utf8(menu.Rows()[static_cast<std::size_t>(i)]);
        if (party && idsMatch && active &&
            EqualsIgnoreCase(controller.ItemIds[static_cast<std::size_t>(i)], active->Id))
            row += " (aktivní)";
        shown.rows.push_back(std::move(row));
    }
    return shown;
}

void LineSession::PrintMenu() {
    // The snapshot taken here is what AfterTick, Settle and Run compare against to notice a
    // changed menu.
    shownMenu_ = CurrentMenu();
    menuShown_ = true;
    out_ << '\n' << shownMenu_.title << ":\n";
    for (std::size_t i = 0; i < shownMenu_.rows.size(); ++i)
        out_ << i + 1 << ". " << shownMenu_.rows[i] << '\n';
}

void LineSession::PrintStatus() {
    out_ << "\nDružina:\n";
    const TextModel& status = engine_.Model().Status();
    if (status.LineCount() == 0) out_ << "(nikdo)\n";
    for (const std::string& line : status.Lines()) out_ << Utf8(line) << '\n';
    // Updates the status snapshot so that the lines just shown are not reported again as changes.
    PrintStatusChanges();  // said now: not again as a change
}

void LineSession::PrintHelp() {
    out_ << "Napiš číslo nebo název volby a Enter. ? nabídka, ; družina, o nastavení, "
            "z zpět, k konec, pomoc další příkazy.\n";
}

void LineSession::Settle(bool saySameMenu) {
    // The line mode has no panes: whatever took the focus, the next line is
    // a choice from the menu again.
    engine_.Model().SetFocus(Pane::Menu);
    PrintNew();
    // The menu is printed when none was shown yet or when it differs from the last printed one.
    // Otherwise a note is given only if saySameMenu is set.
    if (!menuShown_ || CurrentMenu() != shownMenu_)
        PrintMenu();
    else if (saySameMenu)
        out_ << "(" << shownMenu_.title << " beze změny, ? ji vypíše.)\n";
}

void LineSession::Run() {
    WindowModel& model = engine_.Model();
    model.SetFocus(Pane::Menu);
    PrintHelp();
    Settle();
    std::string line;
    while (!host_.Closed()) {
        atMenuPrompt_ = true;
        // Taken before the read: the timer may change the menu while the player is typing.
        const MenuShown before = CurrentMenu();
        const bool got = ReadLine(kMenuPrompt, line);
        atMenuPrompt_ = false;
        if (!got) {
            // Stops when the window closed, the input ended for good, or the player did not want
            // to go on after a terminal's Ctrl+D.
            if (host_.Closed() || ended_ || !AskToEnd()) break;
            continue;
        }
        // A bare number means a row of the menu the player read: when the
        // clock changed the menu meanwhile, it is refused once.
        if (IsNumber(Trim(line)) && CurrentMenu() != before) {
            out_ << "Nabídka se mezitím změnila, vyber znovu:\n";
            PrintMenu();
            continue;
        }
        Command(line);
    }
    out_ << '\n';
    out_.flush();
}

bool LineSession::AskToEnd() {
    // Ctrl+D on a terminal: a running game is not thrown away unasked.
    if (!engine_.Scenario().GameRunning) return false;
    out_ << '\n';
    // While set, a second end of input at the close question counts as yes in AskYesNo.
    endAsked_ = true;
    const bool yes = engine_.Window().QueryClose();
    endAsked_ = false;
    if (yes) {
        host_.CloseMainWindow();
        return false;
    }
    Settle(false);
    return true;
}

void LineSession::Choose(int row) {
    WindowModel& model = engine_.Model();
    THlavniMenu& controller = engine_.Menu();
    // The menu name, row id, row name and subject are read before Enter, because handling the key
    // may change the menu and the subject.
    const std::string menuBefore = controller.MenuName;
    const std::string rowId = row < static_cast<int>(controller.ItemIds.size())
                                  ? controller.ItemIds[static_cast<std::size_t>(row)]
                                  : std::string();
    const std::string rowName = Utf8(model.Menu().Rows()[static_cast<std::size_t>(row)]);
    const auto subjectObject = controller.Subject.lock();
    const std::string subject = subjectObject ? Utf8(subjectObject->GetName()) : std::string();
    // A loaded game is somewhere again, even where it was before.
    if (menuBefore == "loadmenu") place_.clear();
    model.Menu().Select(row);
    engine_.Window().HandleKey(Pane::Menu, Key::Enter);
    // The confirmation is generated only when the choice wrote no text of its own.
    if (written_.empty()) SayWhatHappened(menuBefore, rowId, rowName, subject);
}

void LineSession::SayWhatHappened(const std::string& menuBefore, const std::string& rowId,
                                  const std::string& rowName, const std::string& subject) {
    TScenario& scenario = engine_.Scenario();
    const std::string menuNow = engine_.Menu().MenuName;
    std::string said;
    // The save counts only when the chosen row names a slot above 0 and the menu was left. The
    // load counts only when a game is running after it.
    if (menuBefore == "savemenu" && SlotOf(rowId) > 0 && menuNow != "savemenu")
        said = "Uloženo do pozice " + std::to_string(SlotOf(rowId)) + ".";
    else if (menuBefore == "loadmenu" && SlotOf(rowId) > 0 && scenario.GameRunning)
        said = "Načtena pozice " + std::to_string(SlotOf(rowId)) + ".";
    else if (menuBefore == "givetomenu") {
        TDruzina& party = *scenario.Party;
        // The message is given only when the chosen row id is a party member's id.
        for (int i = 0; i < party.Count(); ++i)
            if (auto m = party.MemberAt(i); m && EqualsIgnoreCase(m->Id, rowId))
                said = "Předáno postavě " + rowName + ": " + subject + ".";
    } else if (rowId == "MainMenuZvolZbran")
        said = "Zvolená zbraň: " + subject + ".";
    else if (rowId == "MainMenuOblekni")
        said = "Nasazeno: " + subject + ".";
    else if (rowId == "MainMenuOdloz")
        said = "Odloženo: " + subject + ".";
    else if (menuBefore == "choosecharactermenu" && rowId.rfind("SysMenu", 0) != 0)
        said = "Vybraná postava: " + rowName + ".";
    else if (menuBefore == "fightstylemenu")
        said = "Styl boje: " + rowName + ".";
    if (said.empty()) return;
    // A printed place already starts with a blank line. Otherwise one is added before the message.
    if (!PrintPlace(false)) out_ << '\n';
    out_ << said << '\n';
}

void LineSession::Command(const std::string& utf8) {
    const std::string word = Trim(utf8);
    WindowModel& model = engine_.Model();
    MainWindow& window = engine_.Window();
    model.SetFocus(Pane::Menu);
    const MenuModel& menu = model.Menu();
    // Marks a new command, so the next printed text starts a new buffer for "znovu".
    lastTextDone_ = true;
    if (word.empty()) {
        PrintHelp();
        return;
    }
    if (word == "?") {
        PrintNew();
        PrintMenu();
        return;
    }
    if (word == ";") {
        window.HandleKey(Pane::Menu, Key::Semicolon);
        // The status pane is opened with the semicolon key, printed, and closed with Esc, so the
        // engine sees the same key sequence as in the window.
        PrintStatus();
        window.HandleKey(Pane::Status, Key::Esc);
        Settle(false);
        return;
    }
    const std::string cp = Utf8ToCp1250(word);
    // Every word command below is compared in cp1250 without case or diacritics, so "Pomoc",
    // "POMOC" and accented spellings all match.
    const std::string folded = Folded(cp);
    if (folded == "pomoc" || folded == "help") {
        out_ << "Příkazy:\n" << CommandHelp();
        return;
    }
    if (folded == "znovu") {
        if (lastText_.empty()) out_ << "Zatím nebyl žádný text.\n";
        out_ << '\n';
        for (const std::string& line : lastText_) out_ << Utf8(line) << '\n';
        // "znovu" does not start a new buffer: text that arrives afterwards joins the repeated
        // text.
        lastTextDone_ = false;
        return;
    }
    if (folded == "kde") {
        if (!PrintPlace(true)) out_ << "Hra neběží.\n";
        out_ << "Nabídka: " << CurrentMenu().title << ".\n";
        return;
    }
    if (folded == "zapis" || folded.rfind("zapis ", 0) == 0) {
        // "zapis" with or without a name ends a running transcript. The name is ignored in that
        // case.
        if (transcript_.is_open()) {
            out_ << "Zápis ukončen.\n";
            out_.flush();
            tee_.SetCopy(nullptr);
            transcript_.close();
            return;
        }
        // The name is taken from the unfolded input, so its letter case and accents are kept.
        std::string name = folded == "zapis" ? std::string("zapis.txt") : Trim(word.substr(6));
        std::string error;
        if (!TranscriptNameOk(name))
            out_ << "Zápis jen do souboru se jménem končícím .txt, bez složky: " << name << '\n';
        else if (!OpenTranscript(name, error))
            out_ << "Zápis nejde: " << error << '\n';
        else
            out_ << "Zapisuji do souboru " << name << ".\n";
        return;
    }
    if (folded == "o") {
        window.HandleKey(Pane::Menu, Key::F4);
        // The options dialog runs here, after the F4 key was fully handled, because OptionsShown
        // only sets a flag.
        if (optionsPending_ || model.OptionsShown()) RunOptions();
        Settle(false);
        return;
    }
    if (folded == "z") {
        const MenuShown before = CurrentMenu();
        window.HandleKey(Pane::Menu, Key::Esc);
        // When Esc wrote nothing and left the same menu, only a short note is printed and the menu
        // is not reprinted.
        if (written_.empty() && CurrentMenu() == before) {
            out_ << "Odsud zpět nevede.\n";
            return;
        }
        Settle();
        return;
    }
    if (folded == "k") {
        if (window.QueryClose()) host_.CloseMainWindow();
        Settle(false);
        return;
    }
    if (IsNumber(word)) {
        const int n = std::stoi(word);
        // Example: with four rows, "5" and "0" are refused with the valid range 1 to 4.
        if (n < 1 || n > menu.Count()) {
            out_ << "Volba " << word << " není: nabídka má řádky 1 až " << menu.Count() << ".\n";
            return;
        }
        Choose(n - 1);
        Settle();
        return;
    }
    // A row's name, case and diacritics ignored; the beginning of one name
    // is enough.
    int exact = -1;
    std::vector<int> starting;
    for (int i = 0; i < menu.Count(); ++i) {
        // Rows are trimmed and folded the same way as the input before they are compared.
        const std::string row = Folded(Trim(menu.Rows()[static_cast<std::size_t>(i)]));
        if (row == folded) {
            exact = i;
            // An exact match wins at once. Rows after it are not scanned, and earlier prefix
            // matches are ignored.
            break;
        }
        // "nova" is a prefix of the folded "Nová hra" and is collected as a candidate.
        if (row.compare(0, folded.size(), folded) == 0) starting.push_back(i);
    }
    // A prefix shared by exactly one row chooses that row. Two or more matches list the candidates
    // instead.
    if (exact < 0 && starting.size() == 1) exact = starting.front();
    if (exact < 0) {
        if (starting.empty()) {
            out_ << "Taková volba není: " << word << '\n';
            PrintHelp();
        } else {
            out_ << "Tak začíná víc voleb:";
            for (int i : starting)
                out_ << (i == starting.front() ? " " : ", ") << i + 1 << ". "
                     << Utf8(menu.Rows()[static_cast<std::size_t>(i)]);
            out_ << '\n';
        }
        return;
    }
    Choose(exact);
    Settle();
}

bool LineSession::AskYesNo(const std::string& question) {
    PrintNew();
    std::string line;
    for (;;) {
        // Ctrl+D again at the question Ctrl+D asked is a yes (and a
        // terminal that hung up answers so).
        if (!ReadLine(Utf8(question) + " (a/n) ", line)) return endAsked_;
        const std::string answer = Folded(Utf8ToCp1250(Trim(line)));
        if (answer == "a" || answer == "ano" || answer == "y") return true;
        // An empty answer means no. Any other unrecognized answer asks the question again.
        if (answer == "n" || answer == "ne" || answer.empty()) return false;
    }
}

std::string LineSession::AskText() {
    // The question is the text written just before the prompt; when it was
    // printed already, its last line is said again.
    if (!PrintNew()) {
        const TextModel& text = engine_.Model().Text();
        if (text.LineCount() > 0) out_ << Utf8(text.Lines().back()) << '\n';
    }
    std::string line;
    if (!ReadLine("Vlož text: ", line)) return {};
    // Returns the answer as cp1250 without surrounding blanks. At the end of input it returns an
    // empty string.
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
    // Loops until ConfirmOptions or CancelOptions closes the dialog. The switches are read from
    // the model on each pass, so toggles persist between prompts.
    while (model.OptionsShown()) {
        OptionSwitches boxes = model.OptionBoxes();
        out_ << "\nNastavení:\n";
        for (int i = 0; i < 3; ++i)
            out_ << i + 1 << ". [" << (Box(boxes, i) ? 'x' : ' ') << "] " << kOptionCaptions[i]
                 << '\n';
        out_ << "Číslo přepne volbu, prázdný řádek nebo ok uloží, z zruší.\n";
        if (!ReadLine(kMenuPrompt, line)) {
            engine_.Window().CancelOptions();
            return;
        }
        const std::string word = Folded(Utf8ToCp1250(Trim(line)));
        if (word.empty() || word == "ok") {
            // When confirmation fails, no message is printed and the dialog is shown again while
            // the model still reports it open.
            if (engine_.Window().ConfirmOptions(boxes)) out_ << "Nastavení uloženo.\n";
        } else if (word == "z" || word == "storno") {
            engine_.Window().CancelOptions();
            out_ << "Nastavení zrušeno.\n";
        } else if (IsNumber(word) && std::stoi(word) >= 1 && std::stoi(word) <= 3) {
            bool& b = Box(boxes, std::stoi(word) - 1);
            b = !b;
            // A toggle is only stored in the model. It is saved when the player confirms.
            model.SetOptionBoxes(boxes);
        }
    }
}

}  // namespace ostrimar::lines
