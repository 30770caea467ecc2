/*
 * Drives the curses terminal. CursesSession opens and closes curses, and Screen runs the loop that
 * ticks the game clock, redraws after changes and turns curses input into KeyPress values for the
 * Controller. Each Step runs a due tick, may move the focus to the text for a screen reader,
 * redraws when marked dirty or when the host's change counter moved, then waits for a key no
 * longer than the next tick or 100 ms. AskYesNo and AskText push a modal and call Step in their
 * own loop until it answers, so ticks and drawing go on beneath them.
 */
#include "ui/tty/screen.h"

#include <curses.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/engine.h"
#include "scenario/cp1250.h"
#include "ui/tty/palette.h"

namespace ostrimar::tty {
namespace {

// Written only by the handler; ReadKey checks it after each wait and ends the program there,
// outside the handler.
volatile std::sig_atomic_t g_signal = 0;

extern "C" void OnSignal(int sig) {
    // Only records the signal; no curses call is made inside the handler.
    g_signal = sig;
}

// Leaves curses mode and ends the program by the signal it received, so the
// caller sees how it ended.
[[noreturn]] void EndBySignal(int sig) {
    // Restores the terminal first, then raises the signal again with the default action. _Exit
    // runs only if the raise returns, giving status 128 plus the signal, for example 143 for
    // SIGTERM.
    endwin();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    std::_Exit(128 + sig);
}

// Codes of our own for Ctrl+arrow sequences the terminal description lacks.
constexpr int kOwnCtrlUp = 0x6000;
// Both codes are put at the head of the Ctrl+arrow code lists in FindCtrlArrows.
constexpr int kOwnCtrlDown = 0x6001;

// The key hints on the bottom row; each fits 80 columns.
constexpr const wchar_t* kMenuHints =
    L"↑↓ výběr  Enter volba  Esc zpět  Tab text  ; družina  F4 nastavení  F10 konec";
constexpr const wchar_t* kTextHints =
    L"↑↓ PgUp PgDn posun  Enter/Esc/Tab nabídka  ; družina  F4 nastavení  F10 konec";
constexpr const wchar_t* kStatusHints = L"↑↓ posun  Esc nebo ; nabídka";
constexpr const wchar_t* kOptionsHints = L"↑↓ Tab pohyb  mezerník zaškrtnout  Enter OK  Esc Storno";
constexpr const wchar_t* kQuestionHints = L"←→ volba  Enter potvrdit  A ano  N ne  Esc ne";
constexpr const wchar_t* kInputHints = L"Enter nebo Esc hotovo  ←→ Home End  Backspace Delete";

// Marks the selected row and the focused control beside the colour.
constexpr const wchar_t* kMarker = L">";

// Idle waits are bounded so a raised signal flag is seen soon.
constexpr int kIdleWaitMs = 100;

// Decodes UTF-8 into one wide character per code point. A bad lead byte, or a missing or wrong
// continuation byte, gives U+FFFD. For example, C4 9B gives extra 1 and cp 4, then (4<<6)|0x1B =
// 0x11B.
std::wstring FromUtf8(std::string_view s) {
    std::wstring out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        char32_t cp = c;
        if (c >= 0x80) {
            if ((c & 0xE0) == 0xC0) {
                extra = 1;
                cp = c & 0x1F;
            } else if ((c & 0xF0) == 0xE0) {
                extra = 2;
                cp = c & 0x0F;
            } else if ((c & 0xF8) == 0xF0) {
                extra = 3;
                cp = c & 0x07;
            } else {
                out += L'\uFFFD';
                ++i;
                continue;
            }
        }
        // The last continuation byte, at i+extra, must lie inside the string.
        bool ok = i + extra < s.size();
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out += ok ? static_cast<wchar_t>(cp) : L'\uFFFD';
        // On failure only the lead byte is skipped, so a valid character right after it still
        // decodes.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// Engine text for the screen: one cell per cp1250 byte, control characters
// shown as spaces.
std::wstring FromCp(std::string_view cp) {
    // Control characters become spaces, so every byte keeps exactly one cell, as WrapLines counts
    // them.
    std::wstring w = FromUtf8(Cp1250ToUtf8(cp));
    for (wchar_t& c : w)
        if (c < 0x20) c = L' ';
    return w;
}

// Writes at most `width` characters, so the caller's width bounds how far a string reaches. The
// attribute stays set for whatever is drawn next.
void Put(int y, int x, const std::wstring& s, int width, unsigned long attr) {
    if (width <= 0) return;
    attrset(static_cast<attr_t>(attr));
    mvaddnwstr(y, x, s.c_str(), std::min(static_cast<int>(s.size()), width));
}

void Fill(int y, int x, int width, unsigned long attr) {
    if (width > 0) Put(y, x, std::wstring(static_cast<std::size_t>(width), L' '), width, attr);
}

void FillRect(const Rect& r, unsigned long attr) {
    for (int y = 0; y < r.height; ++y) Fill(r.top + y, r.left, r.width, attr);
}

// A row that does not fit ends in an ellipsis.
std::wstring Fit(std::wstring s, int width) {
    // A width of zero or less gives an empty string. For example, a seven-letter caption at width
    // 4 keeps three letters and an ellipsis.
    if (width <= 0) return {};
    if (static_cast<int>(s.size()) > width) {
        s.resize(static_cast<std::size_t>(width));
        s.back() = L'…';
    }
    return s;
}

// A frame with a title in its top edge. The focused pane gets a double line.
void Frame(const Rect& r, bool dbl, unsigned long attr, const std::wstring& title,
           unsigned long titleAttr) {
    // Nothing is drawn below 2×2 cells; 2×2 is the corners alone.
    if (r.width < 2 || r.height < 2) return;
    attrset(static_cast<attr_t>(attr));
    const cchar_t* h = dbl ? WACS_D_HLINE : WACS_HLINE;
    const cchar_t* v = dbl ? WACS_D_VLINE : WACS_VLINE;
    const int bottom = r.top + r.height - 1, right = r.left + r.width - 1;
    for (int x = r.left + 1; x < right; ++x) {
        mvadd_wch(r.top, x, h);
        mvadd_wch(bottom, x, h);
    }
    for (int y = r.top + 1; y < bottom; ++y) {
        mvadd_wch(y, r.left, v);
        mvadd_wch(y, right, v);
    }
    mvadd_wch(r.top, r.left, dbl ? WACS_D_ULCORNER : WACS_ULCORNER);
    mvadd_wch(r.top, right, dbl ? WACS_D_URCORNER : WACS_URCORNER);
    mvadd_wch(bottom, r.left, dbl ? WACS_D_LLCORNER : WACS_LLCORNER);
    mvadd_wch(bottom, right, dbl ? WACS_D_LRCORNER : WACS_LRCORNER);
    // The title starts two cells in, padded with a space on each side and cut to width-4, so the
    // right corner and one edge cell stay visible. Frames narrower than 7 columns get no title.
    if (!title.empty() && r.width > 6)
        Put(r.top, r.left + 2, Fit(L" " + title + L" ", r.width - 4), r.width - 4, titleAttr);
}

// Shrinks the box to the terminal, then centres it. For example, a 9×48 box on 24×80 goes to top
// 7, left 16.
Rect Centred(const TerminalLayout& l, int height, int width) {
    width = std::min(width, l.columns);
    height = std::min(height, l.rows);
    return {(l.rows - height) / 2, (l.columns - width) / 2, height, width};
}

}  // namespace

// `ok_` stays false when newterm fails, and the destructor then skips endwin.
CursesSession::CursesSession() {
    // newterm instead of initscr: a missing terminal is reported, not fatal.
    if (!newterm(nullptr, stdout, stdin)) return;
    ok_ = true;
    // Keys arrive one at a time without echo. nonl keeps Return as '\r', which Translate maps to
    // Enter, and keypad makes curses decode function keys into KEY_ codes.
    cbreak();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    // Esc must answer at once, not after the default second.
    set_escdelay(25);
    // The cursor stays hidden until Draw finds a place for it.
    curs_set(0);
}

CursesSession::~CursesSession() {
    if (ok_) endwin();
}

void InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a waiting read returns at once
    // Only these three signals are caught; ReadKey reads the flag the handler sets.
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &sa, nullptr);
}

// Needs curses running, because colours, extra keys and the first layout are set up here. The
// timer's tick calls the engine directly.
Screen::Screen(Engine& engine, TtyHost& host, Controller& controller, bool screenReader)
    : engine_(engine),
      host_(host),
      controller_(controller),
      timer_([&engine] { engine.TimerTick(); }),
      screenReader_(screenReader) {
    // In the screen-reader mode, new game text moves the reading cursor to where it begins.
    host_.Views().text.SetFollowNewText(screenReader);
    SetUpColours();
    FindCtrlArrows();
    Relayout();
}

void Screen::SetUpColours() {
    // Colour is used only with at least 8 colours and 8 pairs, since six pairs are defined below.
    const bool colours = has_colors() && start_color() == OK && COLORS >= 8 && COLOR_PAIRS >= 8;
    if (!colours) {
        // Monochrome: the focus and the selection by emphasis alone.
        attrs_.frameFocus = A_BOLD;
        attrs_.title = A_NORMAL;
        attrs_.titleFocus = A_REVERSE | A_BOLD;
        attrs_.select = A_REVERSE;
        attrs_.field = A_UNDERLINE;
        attrs_.buttonFocus = A_REVERSE | A_BOLD;
        attrs_.more = A_BOLD;
        return;
    }
    short windowBg, paneBg, dark, black, white;
    // With 256 colours the window's colours are matched to the palette. With fewer colours the
    // basic ones stand in: green for the window and dark colour, white for the panes.
    if (COLORS >= 256) {
        windowBg = static_cast<short>(Nearest256(kWindowBackground));
        paneBg = static_cast<short>(Nearest256(kPaneBackground));
        dark = static_cast<short>(Nearest256(kOptionsBackground));
        black = static_cast<short>(Nearest256(kBlack));
        white = static_cast<short>(Nearest256(kWhite));
    } else {
        windowBg = COLOR_GREEN;
        paneBg = COLOR_WHITE;
        dark = COLOR_GREEN;
        black = COLOR_BLACK;
        white = COLOR_WHITE;
    }
    init_pair(1, black, windowBg);  // window background, caption, hints
    init_pair(2, black, paneBg);    // panes
    init_pair(3, dark, paneBg);     // the focused pane's frame
    init_pair(4, white, dark);      // selection, options dialog
    init_pair(5, white, black);     // text-input dialog
    init_pair(6, black, white);     // edit field, buttons
    attrs_.window = COLOR_PAIR(1);
    attrs_.hints = COLOR_PAIR(1);
    attrs_.pane = COLOR_PAIR(2);
    attrs_.frame = COLOR_PAIR(2);
    attrs_.frameFocus = COLOR_PAIR(3) | A_BOLD;
    attrs_.title = COLOR_PAIR(2);
    attrs_.titleFocus = COLOR_PAIR(4) | A_BOLD;
    attrs_.select = COLOR_PAIR(4) | A_BOLD;
    attrs_.options = COLOR_PAIR(4) | A_BOLD;
    attrs_.input = COLOR_PAIR(5);
    attrs_.field = COLOR_PAIR(6);
    attrs_.button = COLOR_PAIR(6);
    attrs_.buttonFocus = COLOR_PAIR(6) | A_REVERSE | A_BOLD;
    attrs_.more = COLOR_PAIR(3) | A_BOLD;
}

void Screen::FindCtrlArrows() {
    // Terminals send Ctrl+arrows in a few ways; a sequence the terminal
    // description does not know would otherwise arrive as Esc and letters.
    static const char* const kUp[] = {"\033[1;5A", "\033[5A", "\033Oa"};
    static const char* const kDown[] = {"\033[1;5B", "\033[5B", "\033Ob"};
    for (const char* seq : kUp)
        if (key_defined(seq) == 0) define_key(seq, kOwnCtrlUp);
    for (const char* seq : kDown)
        if (key_defined(seq) == 0) define_key(seq, kOwnCtrlDown);
    // Each list then holds our own code plus the code each sequence now maps to, whether the
    // terminal's or ours.
    ctrlUpCodes_ = {kOwnCtrlUp};
    ctrlDownCodes_ = {kOwnCtrlDown};
    for (const char* seq : kUp)
        if (int code = key_defined(seq); code > 0) ctrlUpCodes_.push_back(code);
    for (const char* seq : kDown)
        if (int code = key_defined(seq); code > 0) ctrlDownCodes_.push_back(code);
}

// Measures the menu in cells and records its widest row and its row count; Draw compares these to
// decide whether to lay out again. The controller receives the same layout.
void Screen::Relayout() {
    int rows = 0, columns = 0;
    getmaxyx(stdscr, rows, columns);
    const MenuModel& menu = engine_.Model().Menu();
    int widest = 0;
    for (const std::string& row : menu.Rows())
        widest = std::max(widest, static_cast<int>(FromCp(row).size()));
    laidOutMenuWidth_ = widest;
    laidOutMenuRows_ = menu.Count();
    layout_ = screenReader_ ? LayoutForScreenReader(columns, rows, menu.Count())
                            : LayoutForTerminal(columns, rows, widest);
    controller_.SetLayout(layout_);
    // The next Step will draw; after a resize this brings the new layout onto the screen.
    dirty_ = true;
}

// The first tick falls one interval after this call.
void Screen::TimerStarted() {
    timer_.Start(CycleTimer::Clock::now());
}

void Screen::ShowOptions() {
    controller_.Options().Show();
    dirty_ = true;
}

// Generation and line count are read before the tick, so the comparison below sees only text the
// tick wrote.
std::optional<KeyPress> Screen::Step() {
    const TextModel& text = engine_.Model().Text();
    const std::uint64_t generation = text.Generation();
    const int lines = text.LineCount();
    // No tick runs while the timer is off or after the host has closed.
    timer_.RunIfDue(host_.TimerEnabled() && !host_.Closed(), CycleTimer::Clock::now());
    // For a screen reader the clock's text comes to the cursor as a key's
    // would: the text pane takes the focus (when new text is to take it).
    if (screenReader_ && (text.Generation() != generation || text.LineCount() > lines) &&
        text.LineCount() > 0 && modals_.empty() && !controller_.Options().Visible() &&
        engine_.Model().Focus() != Pane::Text && engine_.Options().IsOn("AutoFocus"))
        engine_.Model().SetFocus(Pane::Text);
    if (RefreshPartyStatus(engine_)) dirty_ = true;
    // `drawnChanges_` holds the host's change counter at the last Draw; any change since then
    // redraws.
    if (dirty_ || drawnChanges_ != host_.Changes()) Draw();
    // The wait lasts only until the next tick is due, for example 7 ms when it is due in 7 ms, and
    // 100 ms with the timer off.
    return ReadKey(timer_.WaitMs(host_.TimerEnabled(), CycleTimer::Clock::now(), kIdleWaitMs));
}

std::optional<KeyPress> Screen::ReadKey(int timeoutMs) {
    timeout(timeoutMs);
    wint_t code = 0;
    int result = get_wch(&code);
    // The signal is acted on only here, after the wait returns. The handler does not restart a
    // waiting read, so a signal ends the wait early.
    if (g_signal) EndBySignal(g_signal);
    if (result == ERR) return std::nullopt;
    // A resize lays out again and delivers no key; Relayout sets dirty_, so the next Step redraws.
    if (result == KEY_CODE_YES && code == KEY_RESIZE) {
        Relayout();
        return std::nullopt;
    }
    // Every key that reaches here causes a redraw, even one that Translate drops.
    dirty_ = true;
    return Translate(result, code);
}

std::optional<KeyPress> Screen::Translate(int result, wint_t code) {
    // OK means a character; anything else is a function key code.
    if (result == OK) {
        switch (code) {
            // 27 is the escape character itself; the short escape delay set in CursesSession lets
            // it through at once.
            case 27:
                return KeyPress{TermKey::Esc};
            case '\r':
            case '\n':
                return KeyPress{TermKey::Enter};
            case '\t':
                return KeyPress{TermKey::Tab};
            // Both 8 and 127 count as Backspace.
            case 8:
            case 127:
                return KeyPress{TermKey::Backspace};
            default:
                // Other control characters are dropped.
                if (code < 0x20) return std::nullopt;
                return Typed(static_cast<char32_t>(code));
        }
    }
    const int key = static_cast<int>(code);
    switch (key) {
        case KEY_UP:
            return KeyPress{TermKey::Up};
        case KEY_DOWN:
            return KeyPress{TermKey::Down};
        case KEY_LEFT:
            return KeyPress{TermKey::Left};
        case KEY_RIGHT:
            return KeyPress{TermKey::Right};
        case KEY_PPAGE:
            return KeyPress{TermKey::PageUp};
        case KEY_NPAGE:
            return KeyPress{TermKey::PageDown};
        case KEY_HOME:
            return KeyPress{TermKey::Home};
        case KEY_END:
            return KeyPress{TermKey::End};
        case KEY_BACKSPACE:
            return KeyPress{TermKey::Backspace};
        case KEY_DC:
            return KeyPress{TermKey::Delete};
        case KEY_ENTER:
            return KeyPress{TermKey::Enter};
        case KEY_BTAB:
            return KeyPress{TermKey::BackTab};
        default:
            break;
    }
    if (key == KEY_F(4)) return KeyPress{TermKey::F4};
    if (key == KEY_F(10)) return KeyPress{TermKey::F10};
    auto in = [key](const std::vector<int>& codes) {
        return std::find(codes.begin(), codes.end(), key) != codes.end();
    };
    // The lists are checked after the arrows and function keys, so those keys never match a Ctrl
    // code.
    if (in(ctrlUpCodes_)) return KeyPress{TermKey::CtrlUp};
    if (in(ctrlDownCodes_)) return KeyPress{TermKey::CtrlDown};
    // Keys the terminal description names itself.
    if (const char* name = keyname(key)) {
        if (std::strcmp(name, "kUP5") == 0) return KeyPress{TermKey::CtrlUp};
        if (std::strcmp(name, "kDN5") == 0) return KeyPress{TermKey::CtrlDown};
    }
    return std::nullopt;
}

// Runs until the host reports it closed, and each key goes to the controller. A Step without a key
// (timeout, resize or dropped key) still ticks and redraws.
void Screen::Run() {
    while (!host_.Closed()) {
        if (auto key = Step()) controller_.OnKey(*key);
    }
}

// A nested loop: the dialog lives in this stack frame while its pointer sits in modals_, so it
// must be popped before returning. Keys go only to the dialog. If the host closes first, the
// answer is No.
bool Screen::AskYesNo(const std::string& question) {
    CloseQuestion dialog(question);
    modals_.push_back({&dialog, nullptr});
    dirty_ = true;
    bool answer = false;
    while (!host_.Closed()) {
        auto key = Step();
        if (!key) continue;
        if (auto a = dialog.OnKey(*key)) {
            answer = *a;
            break;
        }
    }
    modals_.pop_back();
    dirty_ = true;
    return answer;
}

// Works like AskYesNo. The text as typed is returned when Enter or Esc closes the dialog, and also
// when the host closes.
std::string Screen::AskText() {
    TextInputDialog dialog;
    modals_.push_back({nullptr, &dialog});
    dirty_ = true;
    while (!host_.Closed()) {
        auto key = Step();
        if (key && dialog.OnKey(*key)) break;
    }
    modals_.pop_back();
    dirty_ = true;
    return dialog.Edit().Text();
}

// Repaints the whole screen from the models each time: the panes, then the options dialog, then
// the modals from oldest to newest so the newest lies on top, then the hints.
void Screen::Draw() {
    // The layout follows the menu: its widest row, or in the screen-reader
    // layout its number of rows.
    {
        const MenuModel& menu = engine_.Model().Menu();
        int widest = 0;
        for (const std::string& row : menu.Rows())
            widest = std::max(widest, static_cast<int>(FromCp(row).size()));
        // Relayout may run inside Draw and sets dirty_, which the next line clears; the drawing
        // below then uses the new layout.
        if (widest != laidOutMenuWidth_ || menu.Count() != laidOutMenuRows_) Relayout();
    }
    dirty_ = false;
    drawnChanges_ = host_.Changes();
    // Each drawing step that has a place for the cursor sets cursor_, and the last one wins.
    cursor_.reset();
    erase();
    // Below the minimum size only a notice is drawn, on the middle rows.
    if (!layout_.fits) {
        FillRect({0, 0, layout_.rows, layout_.columns}, attrs_.window);
        const std::wstring lines[2] = {
            L"Okno je příliš malé.",
            L"Nejméně " + std::to_wstring(kMinColumns) + L"×" + std::to_wstring(kMinRows) + L"."};
        for (int i = 0; i < 2; ++i)
            Put(std::max(layout_.rows / 2 - 1 + i, 0), 0, Fit(lines[i], layout_.columns),
                layout_.columns, attrs_.window);
    } else {
        DrawPanes();
        if (controller_.Options().Visible()) DrawOptions();
        for (Modal& m : modals_) {
            // A modal takes the cursor from whatever was drawn before it.
            cursor_.reset();
            if (m.question) DrawQuestion(*m.question);
            if (m.input) DrawInput(*m.input);
        }
        DrawHints();
    }
    attrset(A_NORMAL);
    if (cursor_) {
        // The terminal cursor shows only where a pane or dialog put it; that is where a screen
        // reader reads.
        move(cursor_->first, cursor_->second);
        curs_set(1);
    } else {
        curs_set(0);
    }
    refresh();
}

void Screen::DrawPanes() {
    FillRect(layout_.title, attrs_.window);
    Put(0, 1, L"Ostrimar", layout_.columns - 1, attrs_.window | A_BOLD);
    const WindowModel& model = engine_.Model();
    const Pane focus = model.Focus();
    const bool dialogOpen = controller_.Options().Visible() || !modals_.empty();
    // The menu counts as focused also when no pane has the focus.
    DrawMenu(layout_.menu, focus == Pane::Menu || focus == Pane::None);
    DrawTextPane(model.Text(), host_.Views().text, layout_.text, focus == Pane::Text, "Text");
    DrawTextPane(model.Status(), host_.Views().status, layout_.status, focus == Pane::Status,
                 "Družina");
    // The caret belongs to the dialog while one is open.
    if (dialogOpen) cursor_.reset();
}

void Screen::DrawMenu(const Rect& r, bool focused) {
    FillRect(r, attrs_.pane);
    Frame(r, focused, focused ? attrs_.frameFocus : attrs_.frame, L"Nabídka",
          focused ? attrs_.titleFocus : attrs_.title);
    const MenuModel& menu = engine_.Model().Menu();
    const int height = r.InnerHeight(), width = r.InnerWidth();
    // The menu's view scrolls so that the selected row stays visible.
    const int top = host_.Views().menu.Arrange(menu, height);
    for (int i = 0; i < height && top + i < menu.Count(); ++i) {
        const int row = top + i;
        const bool selected = row == menu.Selected();
        const unsigned long attr = selected ? attrs_.select : attrs_.pane;
        Fill(r.InnerTop() + i, r.InnerLeft(), width, attr);
        // A marker as well as the colour: a terminal without colours and a
        // braille line show which row is selected.
        if (selected) Put(r.InnerTop() + i, r.InnerLeft(), kMarker, 1, attr);
        std::wstring text = FromCp(menu.Rows()[static_cast<std::size_t>(row)]);
        // width-2 leaves the marker column and one blank cell on the right.
        Put(r.InnerTop() + i, r.InnerLeft() + 1, Fit(text, width - 2), width - 2, attr);
    }
    // The cursor stands on the selected row (else the first), where a screen
    // reader and a braille display look.
    if (focused && width > 1) {
        const int row = menu.Selected() >= 0 ? menu.Selected() : 0;
        // The cursor is set only when that row is visible.
        if (row >= top && row < top + height)
            cursor_ = {r.InnerTop() + row - top, r.InnerLeft() + 1};
    }
    // Arrows in the frame show that more rows lie above or below.
    if (top > 0) Put(r.top, r.left + r.width - 3, L"↑", 1, attrs_.more);
    if (top + height < menu.Count())
        Put(r.top + r.height - 1, r.left + r.width - 3, L"↓", 1, attrs_.more);
}

void Screen::DrawTextPane(const TextModel& pane, TextView& scroll, const Rect& r, bool focused,
                          const char* title) {
    FillRect(r, attrs_.pane);
    Frame(r, focused, focused ? attrs_.frameFocus : attrs_.frame, FromUtf8(title),
          focused ? attrs_.titleFocus : attrs_.title);
    // One blank column on either side keeps the text off the frame.
    const int height = r.InnerHeight(), width = r.InnerWidth() - 2;
    // A pane too small for text still keeps its frame.
    if (width <= 0 || height <= 0) return;
    // An empty pane still shows where reading would begin.
    if (focused) cursor_ = {r.InnerTop(), r.InnerLeft() + 1};
    // Arrange applies the player's pending scrolling and the model's changes, so it runs once per
    // draw for each pane.
    TextView::View view = scroll.Arrange(pane, width, height);
    const int selBegin = pane.SelStart(), selEnd = pane.SelStart() + pane.SelLength();
    // As in the desktop window, the selection shows only in the focused pane.
    const bool showSelection = focused && pane.SelLength() > 0;
    const int count = static_cast<int>(view.rows.size());
    for (int i = 0; i < height && view.top + i < count; ++i) {
        const WrappedRow& row = view.rows[static_cast<std::size_t>(view.top + i)];
        const std::string& line = pane.Lines()[static_cast<std::size_t>(row.line)];
        std::wstring text = FromCp(std::string_view(line).substr(
            static_cast<std::size_t>(row.begin), static_cast<std::size_t>(row.end - row.begin)));
        const int y = r.InnerTop() + i, x = r.InnerLeft() + 1;
        Put(y, x, text, width, attrs_.pane);
        if (showSelection) {
            // Clips the selection to this row, in text positions. For example, for a row at
            // position 40 with 30 cells and a selection from 35 to 50, from is 0 and to is 10.
            const int from = std::max(selBegin, row.position) - row.position;
            const int to =
                std::min(selEnd, row.position + static_cast<int>(text.size())) - row.position;
            if (to > from)
                Put(y, x + from, text.substr(static_cast<std::size_t>(from)), to - from,
                    attrs_.select);
        }
    }
    // The reading cursor: where the engine put the caret (the selection
    // starts where the new text, or the status, begins), or for a screen
    // reader where the new text begins; the player's ↑ and ↓ move it.
    if (focused && count > 0) {
        // The column stays inside the text width, so a cursor after the last character still lands
        // in the pane.
        if (view.cursorRow >= view.top && view.cursorRow < view.top + height)
            cursor_ = {r.InnerTop() + view.cursorRow - view.top,
                       r.InnerLeft() + 1 + std::clamp(view.cursorColumn, 0, width - 1)};
    }
    if (view.top > 0) Put(r.top, r.left + r.width - 3, L"↑", 1, attrs_.more);
    if (view.top + height < count)
        Put(r.top + r.height - 1, r.left + r.width - 3, L"↓", 1, attrs_.more);
}

void Screen::DrawOptions() {
    OptionsDialog& d = controller_.Options();
    // At most 48 columns; the captions get 8 fewer, for the frame, marker, box and gaps.
    const int width = std::min(layout_.columns - 2, 48);
    const int textWidth = width - 8;
    std::vector<std::vector<std::wstring>> captions;
    // Frame, a blank row, the boxes, a blank row, the buttons, frame.
    int height = 5;
    for (int i = 0; i < OptionsDialog::kBoxCount; ++i) {
        // Captions wrap, as the dialog's check boxes do.
        std::string cp = Utf8ToCp1250(OptionsDialog::Caption(i));
        std::vector<std::wstring> rows;
        for (const WrappedRow& w : WrapLines({cp}, textWidth))
            rows.push_back(FromCp(cp.substr(static_cast<std::size_t>(w.begin),
                                            static_cast<std::size_t>(w.end - w.begin))));
        height += static_cast<int>(rows.size());
        captions.push_back(std::move(rows));
    }
    const Rect r = Centred(layout_, height, width);
    FillRect(r, attrs_.options);
    Frame(r, true, attrs_.options, FromUtf8(kOptionsCaption), attrs_.options);
    // The first box goes below the frame and one blank row.
    int y = r.top + 2;
    for (int i = 0; i < OptionsDialog::kBoxCount; ++i) {
        const bool focused = d.Focus() == i;
        const unsigned long attr = focused ? attrs_.buttonFocus : attrs_.options;
        if (focused) {
            Put(y, r.left + 1, kMarker, 1, attrs_.options | A_BOLD);
            // The cursor stands inside the brackets, on the check mark.
            cursor_ = {y, r.left + 3};
        }
        Put(y, r.left + 2, d.Checked(i) ? L"[x]" : L"[ ]", 3, attr);
        for (const std::wstring& row : captions[static_cast<std::size_t>(i)])
            Put(y++, r.left + 6, row, textWidth, attr);
    }
    const std::wstring ok = L"[ OK ]", storno = L"[ Storno ]";
    const int by = r.top + r.height - 2;
    // Storno ends two cells before the right edge, and OK sits one cell to its left.
    const int stornoX = r.left + r.width - 2 - static_cast<int>(storno.size());
    const int okX = stornoX - 1 - static_cast<int>(ok.size());
    Put(by, okX, ok, static_cast<int>(ok.size()),
        d.Focus() == OptionsDialog::kOk ? attrs_.buttonFocus : attrs_.button);
    Put(by, stornoX, storno, static_cast<int>(storno.size()),
        d.Focus() == OptionsDialog::kStorno ? attrs_.buttonFocus : attrs_.button);
    if (d.Focus() == OptionsDialog::kOk) FocusButton(by, okX, ok);
    if (d.Focus() == OptionsDialog::kStorno) FocusButton(by, stornoX, storno);
}

void Screen::FocusButton(int y, int x, const std::wstring& caption) {
    // "[ OK ]" becomes "[>OK<]": the focus shows without colour and on a
    // braille line; the cursor stands on the button's first letter.
    const std::size_t first = caption.find_first_not_of(L"[ ");
    const std::size_t last = caption.find_last_not_of(L"] ");
    // A caption with no padding before its text gets neither marker nor cursor.
    if (first == std::wstring::npos || first == 0) return;
    Put(y, x + static_cast<int>(first) - 1, kMarker, 1, attrs_.buttonFocus);
    // The '<' is drawn only over a space, so a caption without trailing padding keeps its bracket.
    if (last + 1 < caption.size() && caption[last + 1] == L' ')
        Put(y, x + static_cast<int>(last) + 1, L"<", 1, attrs_.buttonFocus);
    cursor_ = {y, x + static_cast<int>(first)};
}

void Screen::DrawQuestion(const CloseQuestion& q) {
    const std::wstring text = FromCp(q.Question());
    // Wide enough for the question plus 8 cells, for example 38 for 30 characters, but never wider
    // than the terminal less 2.
    const int width = std::min(layout_.columns - 2, static_cast<int>(text.size()) + 8);
    const Rect r = Centred(layout_, 7, width);
    FillRect(r, attrs_.pane);
    Frame(r, true, attrs_.frameFocus, L"Potvrzení", attrs_.titleFocus);
    Put(r.top + 2, r.left + 4, Fit(text, r.width - 6), r.width - 6, attrs_.pane);
    const std::wstring yes = L"[ Ano ]", no = L"[ Ne ]";
    const int total = static_cast<int>(yes.size() + 2 + no.size());
    // The two buttons, with two cells between them, are centred together.
    const int x = r.left + (r.width - total) / 2, y = r.top + 4;
    Put(y, x, yes, static_cast<int>(yes.size()),
        q.YesFocused() ? attrs_.buttonFocus : attrs_.button);
    Put(y, x + static_cast<int>(yes.size()) + 2, no, static_cast<int>(no.size()),
        q.YesFocused() ? attrs_.button : attrs_.buttonFocus);
    // No has the focus unless the player has moved it.
    if (q.YesFocused())
        FocusButton(y, x, yes);
    else
        FocusButton(y, x + static_cast<int>(yes.size()) + 2, no);
}

void Screen::DrawInput(TextInputDialog& d) {
    const int width = std::min(layout_.columns - 2, 60);
    // The question inside the dialog: the last line the game wrote before
    // asking, so that it is read with the field and not hidden behind it.
    const WindowModel& model = engine_.Model();
    std::string question;
    // Empty when no text has been written yet; the dialog then has no question rows.
    if (!model.Text().Lines().empty()) question = model.Text().Lines().back();
    std::vector<std::wstring> asked;
    // Wrapped to the dialog's inner width; empty rows are dropped.
    for (const WrappedRow& w : WrapLines({question}, width - 4))
        if (w.end > w.begin)
            asked.push_back(FromCp(question.substr(static_cast<std::size_t>(w.begin),
                                                   static_cast<std::size_t>(w.end - w.begin))));
    // Only the last four rows are kept, since the end of the question stands nearest the field.
    if (asked.size() > 4) asked.erase(asked.begin(), asked.end() - 4);
    const int askedRows = static_cast<int>(asked.size());
    // Frame, blank row and field rows make 5, plus the question rows and one blank row after them;
    // for example, 2 question rows give 8.
    const Rect r = Centred(layout_, 5 + askedRows + (askedRows > 0 ? 1 : 0), width);
    FillRect(r, attrs_.input);
    Frame(r, true, attrs_.input, FromUtf8(kInputCaption), attrs_.input | A_BOLD);
    for (int i = 0; i < askedRows; ++i)
        Put(r.top + 2 + i, r.left + 2, asked[static_cast<std::size_t>(i)], r.width - 4,
            attrs_.input);
    const std::wstring ok = L"[OK]";
    // The field leaves room for the OK button and one gap.
    const int fieldWidth = r.width - 4 - static_cast<int>(ok.size()) - 1;
    const int y = r.top + r.height - 3, x = r.left + 2;
    LineEdit& edit = d.Edit();
    // FirstShown moves the field's start so that the cursor stays inside it.
    const int first = edit.FirstShown(fieldWidth);
    Fill(y, x, fieldWidth, attrs_.field);
    Put(y, x, FromCp(std::string_view(edit.Text()).substr(static_cast<std::size_t>(first))),
        fieldWidth, attrs_.field);
    Put(y, x + fieldWidth + 1, ok, static_cast<int>(ok.size()),
        d.OkFocused() ? attrs_.buttonFocus : attrs_.button);
    if (!d.OkFocused())
        cursor_ = {y, x + edit.Cursor() - first};
    else
        cursor_ = {y, x + fieldWidth + 2};
}

void Screen::DrawHints() {
    const wchar_t* hints = kMenuHints;
    // A modal decides the hints first, then the options dialog, then the focused pane; the menu
    // hints are the default.
    if (!modals_.empty())
        hints = modals_.back().question ? kQuestionHints : kInputHints;
    else if (controller_.Options().Visible())
        hints = kOptionsHints;
    else if (engine_.Model().Focus() == Pane::Text)
        hints = kTextHints;
    else if (engine_.Model().Focus() == Pane::Status)
        hints = kStatusHints;
    FillRect(layout_.hints, attrs_.hints);
    Put(layout_.hints.top, 1, Fit(hints, layout_.columns - 1), layout_.columns - 1, attrs_.hints);
}

}  // namespace ostrimar::tty
