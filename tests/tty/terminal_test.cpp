// ostrimar-tui played in a real terminal: tmux runs it detached, the test
// types keys and reads the screen back.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <thread>

#include "support/fixture.h"
#include "support/shell.h"

namespace ostrimar {
namespace {

using namespace std::chrono_literals;

using Shell = test::ShellRun;

Shell RunShell(const std::string& cmd) {
    return test::RunShell(cmd + " 2>&1");
}

std::string Quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool TmuxAvailable() {
    return RunShell("command -v tmux >/dev/null").status == 0;
}

// Screen lines as code points, so a column is an index.
std::u32string Decode(const std::string& utf8) {
    std::u32string out;
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            cp = (cp << 6) |
                 (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// One tmux server of our own, with one detached session running the program.
class Terminal {
  public:
    Terminal(const std::filesystem::path& folder, int columns, int rows,
             const std::string& term = "tmux-256color", const std::string& args = "") {
        static int count = 0;
        socket_ = "ostrimar-test-" + std::to_string(getpid()) + "-" + std::to_string(++count);
        std::string conf = (folder / ".tmux.conf").string();
        RunShell("printf 'set -g remain-on-exit on\\nset -g status off\\n' > " + Quote(conf));
        // A shell stays in between to note how the program ended: tmux does
        // not always reap a pane's process. It ignores Ctrl+C itself; the
        // program sets its own handler.
        status_ = folder / ".exit-status";
        std::filesystem::remove(status_);
        std::string program = "cd " + Quote(folder.string()) +
                              " && trap '' INT; env LANG=C.UTF-8 " + "LC_ALL=C.UTF-8 TERM=" + term +
                              " " + Quote(OSTRIMAR_TUI_PATH) + " " + args + "; echo $? > " +
                              Quote(status_.string());
        Shell r =
            Tmux("-f " + Quote(conf) + " new-session -d -s game -x " + std::to_string(columns) +
                 " -y " + std::to_string(rows) + " " + Quote(program));
        started_ = r.status == 0;
        EXPECT_TRUE(started_) << r.out;
    }
    ~Terminal() { Tmux("kill-server"); }

    Shell Tmux(const std::string& args) { return RunShell("tmux -L " + socket_ + " " + args); }

    std::string Screen() { return Tmux("capture-pane -p -t game").out; }
    std::vector<std::u32string> Lines() {
        std::vector<std::u32string> lines;
        for (const std::string& l : SplitLines(Screen())) lines.push_back(Decode(l));
        return lines;
    }
    std::string Format(const std::string& f) {
        std::string out = Tmux("display-message -p -t game " + Quote(f)).out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
    // How the program ended, as the shell saw it (128 + N for signal N);
    // empty while it runs.
    std::string ExitStatus() {
        std::ifstream in(status_);
        std::string word;
        in >> word;
        return word;
    }
    bool Dead() { return !ExitStatus().empty(); }
    // The program's process: the child of the pane's shell.
    std::string ProgramPid() {
        const std::string shell = Format("#{pane_pid}");
        for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string pid, name, state, ppid;
            // The name has no spaces here: "(ostrimar-tui)".
            if (stat >> pid >> name >> state >> ppid && ppid == shell && name == "(ostrimar-tui)")
                return pid;
        }
        return {};
    }

    void Keys(const std::string& keys) { Tmux("send-keys -t game " + keys); }

    // Polls the screen until `ready` holds or ten seconds have passed.
    bool WaitFor(const std::function<bool()>& ready) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ready()) return true;
            std::this_thread::sleep_for(30ms);
        }
        return ready();
    }
    bool WaitForText(const std::string& utf8) {
        return WaitFor([&] { return Screen().find(utf8) != std::string::npos; });
    }
    bool WaitGone(const std::string& utf8) {
        return WaitFor([&] { return Screen().find(utf8) == std::string::npos; });
    }
    bool Started() const { return started_; }

  private:
    std::string socket_;
    std::filesystem::path status_;
    bool started_ = false;
};

const char* const kGame = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.#První část. WAIT; Druhá část.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>MenuItem</Type><Name>Deník</Name><MenuAction>MenuItemSet(denik);</MenuAction></NewObject>
<NewObject><ID>denik</ID><Type>MenuItem</Type><SubType>Menu</SubType><ItemsOnStart>zapisky</ItemsOnStart></NewObject>
<NewObject><ID>zapisky</ID><Type>MenuItem</Type><Name>Zápisky</Name><MenuAction>MenuItemSet(stranky);</MenuAction></NewObject>
<NewObject><ID>stranky</ID><Type>MenuItem</Type><SubType>menu</SubType><UpperMenu>denik</UpperMenu><ItemsOnStart>stranka1</ItemsOnStart></NewObject>
<NewObject><ID>stranka1</ID><Type>MenuItem</Type><Name>První stránka</Name><MenuAction>Na první stránce nic není, jen žluťoučký kůň úpěl ďábelské ódy.</MenuAction></NewObject>
)";

class TerminalTest : public ::testing::Test {
  protected:
    test::TempFolder folder;

    void SetUp() override {
        if (!TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_NE(std::string(OSTRIMAR_TUI_PATH), "") << "ostrimar-tui was not built (no ncursesw)";
        folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGame));
    }
};

// The first steps of a new player: a new game, a menu, the game's text, and
// the close question answered No, then Yes. With 256 colours, with 8 and
// without any; only keys every one of these terminals knows.
TEST_F(TerminalTest, ANewGameIsPlayedAndTheCloseQuestionAnswered) {
    for (const char* term : {"tmux-256color", "screen", "xterm-mono"}) {
        SCOPED_TRACE(term);
        Terminal t(folder.Path(), 80, 24, term);
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
        EXPECT_NE(t.Screen().find("Načti"), std::string::npos);
        EXPECT_NE(t.Screen().find("Nastavení"), std::string::npos);

        t.Keys("Down Enter");
        ASSERT_TRUE(t.WaitForText("První část.")) << t.Screen();
        EXPECT_NE(t.Screen().find("Začíná hra."), std::string::npos);
        ASSERT_TRUE(t.WaitForText("Pokračuj")) << t.Screen();
        // The new text has the focus; Ctrl+Up there gives it back to the
        // menu, whose key hints then show.
        EXPECT_NE(t.Screen().find("PgUp PgDn posun"), std::string::npos) << t.Screen();
        t.Keys("C-Up");
        ASSERT_TRUE(t.WaitForText("Tab text")) << t.Screen();
        t.Keys("Down Enter");
        ASSERT_TRUE(t.WaitForText("Druhá část.")) << t.Screen();
        ASSERT_TRUE(t.WaitForText("Výběr postavy")) << t.Screen();

        // The journal: the eighth row of the main menu. The new text has
        // the focus again, so Tab first.
        t.Keys("Tab Down Down Down Down Down Down Down Down Enter");
        ASSERT_TRUE(t.WaitForText("Zápisky")) << t.Screen();
        t.Keys("Down Enter");
        ASSERT_TRUE(t.WaitForText("První stránka")) << t.Screen();
        t.Keys("Down Enter");
        ASSERT_TRUE(t.WaitForText("Na první stránce nic není")) << t.Screen();
        // Wrapped at a word: the pane is narrower than the sentence.
        EXPECT_NE(t.Screen().find("žluťoučký"), std::string::npos) << t.Screen();
        EXPECT_NE(t.Screen().find("ódy."), std::string::npos) << t.Screen();

        t.Keys("F10");
        ASSERT_TRUE(t.WaitForText("Opravdu chcete ukončit hru?")) << t.Screen();
        t.Keys("Enter");  // Ne, the default
        ASSERT_TRUE(t.WaitGone("Opravdu chcete ukončit hru?")) << t.Screen();
        EXPECT_FALSE(t.Dead());
        EXPECT_NE(t.Screen().find("Na první stránce nic není"), std::string::npos);

        // Back up to the main menu, through its last row "Menu" to the
        // system menu, whose last row Konec asks the same question.
        t.Keys("Escape Escape Escape");
        ASSERT_TRUE(t.WaitForText("Výběr postavy")) << t.Screen();
        t.Keys("Down Down Down Down Down Down Down Down Down Down Enter");
        ASSERT_TRUE(t.WaitForText("Konec")) << t.Screen();
        t.Keys("Down Down Down Down Down Down Enter");
        ASSERT_TRUE(t.WaitForText("Opravdu chcete ukončit hru?")) << t.Screen();
        t.Keys("Left Enter");  // Ano
        ASSERT_TRUE(t.WaitFor([&] { return t.Dead(); })) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), "0");
        // The terminal is back as it was: the game's screen is gone.
        EXPECT_EQ(t.Screen().find("Nabídka"), std::string::npos) << t.Screen();
    }
}

// Column of the menu pane's top-right corner on the first pane row.
int MenuCornerColumn(Terminal& t) {
    auto lines = t.Lines();
    if (lines.size() < 2) return -1;
    const std::u32string& row = lines[1];
    for (std::size_t i = 1; i < row.size(); ++i)
        if (row[i] == U'┐' || row[i] == U'╗') return static_cast<int>(i);
    return -1;
}

TEST_F(TerminalTest, EveryResizeLaysThePanesOutAgain) {
    Terminal t(folder.Path(), 80, 24);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    EXPECT_EQ(MenuCornerColumn(t), 26);  // 34 % of 80 is 27 columns
    EXPECT_EQ(t.Lines().size(), 24u);

    t.Tmux("resize-window -t game -x 200 -y 60");
    ASSERT_TRUE(t.WaitFor([&] { return MenuCornerColumn(t) == 67; })) << t.Screen();
    auto lines = t.Lines();
    ASSERT_EQ(lines.size(), 60u);
    // The key hints stay on the last row, the status pane just above them.
    EXPECT_NE(t.Screen().find("F10 konec"), std::string::npos);
    EXPECT_NE(lines[53].find(U"Družina"), std::u32string::npos) << t.Screen();

    t.Tmux("resize-window -t game -x 30 -y 10");
    ASSERT_TRUE(t.WaitForText("příliš malé")) << t.Screen();
    EXPECT_NE(t.Screen().find("40×12"), std::string::npos) << t.Screen();
    t.Tmux("resize-window -t game -x 80 -y 24");
    ASSERT_TRUE(t.WaitFor([&] { return MenuCornerColumn(t) == 26; })) << t.Screen();
    EXPECT_FALSE(t.Dead());
}

TEST_F(TerminalTest, ASignalRestoresTheTerminalAndEndsTheProgram) {
    struct Case {
        const char* how;
        const char* signal;
    } cases[] = {{"C-c", "130"}, {"TERM", "143"}, {"HUP", "129"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Terminal t(folder.Path(), 80, 24);
        ASSERT_TRUE(t.Started());
        ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
        ASSERT_FALSE(t.ProgramPid().empty());
        if (std::string(c.how) == "C-c")
            t.Keys("C-c");
        else
            RunShell(std::string("kill -") + c.how + " " + t.ProgramPid());
        ASSERT_TRUE(t.WaitFor([&] { return t.Dead(); })) << t.Screen();
        EXPECT_EQ(t.ExitStatus(), c.signal);
        EXPECT_EQ(t.Screen().find("Nová hra"), std::string::npos) << t.Screen();
    }
}

TEST_F(TerminalTest, TheOptionsDialogTicksWithSpaceAndSavesOnOk) {
    Terminal t(folder.Path(), 80, 24);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("F4");
    ASSERT_TRUE(t.WaitForText("Ostrimar 1.0a - nastavení")) << t.Screen();
    EXPECT_NE(t.Screen().find("[x] Vybrat text"), std::string::npos) << t.Screen();
    EXPECT_NE(t.Screen().find("[ ] V boji zobrazit jen poslední kolo"), std::string::npos);
    t.Keys("Down Space");
    ASSERT_TRUE(t.WaitForText("[ ] Vybrat text")) << t.Screen();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitGone("nastavení -")) << t.Screen();
    EXPECT_TRUE(t.WaitFor([&] {
        return folder.ReadBytes("ostrimar.cfg") ==
               "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=0\r\n";
    }));
    // Storno puts the box back.
    t.Keys("F4");
    ASSERT_TRUE(t.WaitForText("[ ] Vybrat text")) << t.Screen();
    t.Keys("Down Space");
    ASSERT_TRUE(t.WaitForText("[x] Vybrat text")) << t.Screen();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitGone("nastavení -")) << t.Screen();
    t.Keys("F4");
    ASSERT_TRUE(t.WaitForText("[ ] Vybrat text")) << t.Screen();
}

// Where a screen reader or a braille display looks: the terminal's cursor,
// shown, on what the player reads or chooses next.
class CursorTest : public TerminalTest {
  protected:
    // "x,y,shown", as tmux reports it.
    static std::string Cursor(Terminal& t) {
        return t.Format("#{cursor_x},#{cursor_y},#{cursor_flag}");
    }
    // Where `utf8` stands on the screen, as "x,y" in cells.
    static std::string Find(Terminal& t, const std::u32string& what, int offset = 0) {
        auto lines = t.Lines();
        for (std::size_t y = 0; y < lines.size(); ++y)
            if (auto x = lines[y].find(what); x != std::u32string::npos)
                return std::to_string(static_cast<int>(x) + offset) + "," + std::to_string(y);
        return "not on the screen";
    }
    static bool CursorIs(Terminal& t, const std::string& where) {
        return t.WaitFor([&] { return Cursor(t) == where; });
    }
};

// 80 × 24: the menu's rows begin at column 2 of row 2, the text at column
// 29, the status pane's first line at column 2 of row 18.
TEST_F(CursorTest, TheCursorStandsOnTheRowTheTextTheStatusAndTheFocusedControl) {
    Terminal t(folder.Path(), 80, 24);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    // No row is selected yet: the cursor waits on the first one.
    EXPECT_TRUE(CursorIs(t, "2,2,1")) << Cursor(t);

    struct Step {
        const char* keys;
        const char* cursor;
    } moves[] = {
        {"Down", "2,2,1"}, {"Down", "2,3,1"}, {"Down", "2,4,1"}, {"Up", "2,3,1"}, {"Up", "2,2,1"}};
    for (const Step& s : moves) {
        SCOPED_TRACE(s.keys);
        t.Keys(s.keys);
        EXPECT_TRUE(CursorIs(t, s.cursor)) << Cursor(t) << "\n" << t.Screen();
        // The selected row is marked without colour, too.
        auto lines = t.Lines();
        const int y = std::stoi(std::string(s.cursor).substr(2));
        ASSERT_GT(lines.size(), static_cast<std::size_t>(y));
        EXPECT_EQ(lines[static_cast<std::size_t>(y)][1], U'>') << t.Screen();
    }

    // New text takes the focus: the cursor stands where it begins.
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitForText("Pokračuj")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, "29,2,1")) << Cursor(t) << "\n" << t.Screen();
    EXPECT_EQ(Find(t, U"Začíná hra."), "29,2");

    // ";" (a bare one is a tmux separator): the status pane's first line.
    t.Keys("-H 3b");
    ASSERT_TRUE(t.WaitForText("↑↓ posun  Esc nebo ; nabídka")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, "2,18,1")) << Cursor(t);
    // And back to the menu, on its selected row.
    t.Keys("-H 3b");
    ASSERT_TRUE(t.WaitForText("Tab text")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U"Pokračuj") + ",1")) << Cursor(t) << "\n" << t.Screen();

    // The options dialog: the focused check box, then the focused button.
    t.Keys("F4");
    ASSERT_TRUE(t.WaitForText("1.0a - nastavení")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U"[x] Automaticky", 1) + ",1")) << Cursor(t) << t.Screen();
    EXPECT_NE(Find(t, U">[x] Automaticky"), "not on the screen") << t.Screen();
    t.Keys("Down");
    EXPECT_TRUE(CursorIs(t, Find(t, U"[x] Vybrat text", 1) + ",1")) << Cursor(t) << t.Screen();
    t.Keys("Down Down");
    ASSERT_TRUE(t.WaitForText("[>OK<]")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U">OK<", 1) + ",1")) << Cursor(t) << t.Screen();
    t.Keys("Right");
    ASSERT_TRUE(t.WaitForText("[>Storno<]")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U">Storno<", 1) + ",1")) << Cursor(t) << t.Screen();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitGone("1.0a - nastavení")) << t.Screen();

    // The close question: on Ne, the default, then on Ano.
    t.Keys("F10");
    ASSERT_TRUE(t.WaitForText("[>Ne<]")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U">Ne<", 1) + ",1")) << Cursor(t) << t.Screen();
    t.Keys("Left");
    ASSERT_TRUE(t.WaitForText("[>Ano<]")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U">Ano<", 1) + ",1")) << Cursor(t) << t.Screen();
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitGone("Opravdu")) << t.Screen();
    EXPECT_FALSE(t.Dead());
}

// Without colours the selected row keeps its marker and the cursor.
TEST_F(CursorTest, AMonochromeTerminalShowsTheSelectedRow) {
    Terminal t(folder.Path(), 80, 24, "xterm-mono");
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("Down Down");
    ASSERT_TRUE(CursorIs(t, "2,3,1")) << Cursor(t);
    auto lines = t.Lines();
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[3][1], U'>') << t.Screen();
    EXPECT_NE(lines[2][1], U'>') << t.Screen();
}

// A game for the screen-reader layout: a text longer than its pane, and a
// name asked for.
const char* const kLongGame = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.#Řádek 2.#Řádek 3.#Řádek 4.#Řádek 5.#Řádek 6.#Heslo je KOTVA.#Jak se jmenuješ?#READ(S01);Vítej.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)";

// --screen-reader: the menu above the text, the question inside its
// dialog, the cursor at the start of each new text, and ↓ reads on row by
// row to the last line.
TEST_F(CursorTest, TheScreenReaderLayoutReadsEveryRowAtTheCursor) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kLongGame));
    Terminal t(folder.Path(), 80, 24, "tmux-256color", "--screen-reader");
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("Down Enter");
    // The question is in the dialog, the cursor in its field.
    ASSERT_TRUE(t.WaitForText("Vlož text")) << t.Screen();
    ASSERT_TRUE(t.WaitForText("║ Jak se jmenuješ?")) << t.Screen();
    t.Keys("Jirka Enter");
    ASSERT_TRUE(t.WaitForText("Vítej.")) << t.Screen();
    // No screen row holds a menu row and game text side by side.
    for (const std::u32string& row : t.Lines())
        EXPECT_FALSE(row.find(U"Prostředí") != std::u32string::npos &&
                     row.find(U"Řádek") != std::u32string::npos);
    // After the answer the cursor is on what is new since; ↑ then reads
    // back row by row to the password and the first line.
    EXPECT_TRUE(CursorIs(t, Find(t, U"Vítej.") + ",1")) << Cursor(t) << "\n" << t.Screen();
    auto rowAtCursor = [&] {
        const std::string at = Cursor(t);
        const std::size_t y = std::stoul(at.substr(at.find(',') + 1));
        auto rows = t.Lines();
        return y < rows.size() ? rows[y] : std::u32string();
    };
    bool passwordRead = false, firstRead = false;
    for (int i = 0; i < 12 && !firstRead; ++i) {
        t.Keys("Up");
        std::this_thread::sleep_for(100ms);
        passwordRead =
            passwordRead || rowAtCursor().find(U"Heslo je KOTVA.") != std::u32string::npos;
        firstRead = rowAtCursor().find(U"Začíná hra.") != std::u32string::npos;
    }
    EXPECT_TRUE(firstRead) << t.Screen();
    EXPECT_TRUE(passwordRead) << t.Screen();
}

// Two wolves at the gate fall on the hero at once; each blow of his bare
// fists kills one.
const char* const kGate = R"(<ScenarioStart>brana</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Stojíš před branou.#Vlci vyrazili. GOFIGHT(brana);</IntroText></NewObject>
<NewObject><ID>brana</ID><Type>okno</Type><Name>Brána</Name><ItemsOnStart>vlk#vlk</ItemsOnStart>
<Look>Za branou je cesta.</Look><OnWinFight>Brána je volná.</OnWinFight></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><WeaponStrength>10</WeaponStrength>
<AttributesOnStart>SPD30,DEX30,STR10,MHP40,HPT40</AttributesOnStart></NewObject>
<NewObject><ID>vlk</ID><Type>bytost</Type><Name>Vlk</Name><WeaponStrength>1</WeaponStrength>
<AttributesOnStart>SPD30,HPT5,MHP5,EXP50,DEX1,INT1</AttributesOnStart></NewObject>
)";

// The hero's turn: Zaútočit, then the first wolf. The new text has the
// focus, so Tab first.
bool AttackTheFirstWolf(Terminal& t) {
    // The target menu, with the focus (a double frame): a wolf a row.
    t.Keys("Tab Down Enter");
    if (!t.WaitForText("║ Vlk   ")) return false;
    t.Keys("Down Enter");
    return t.WaitGone("║ Vlk   ");
}

// After a fight the cursor stands at the start of each new text again, not
// where the fight's last turn began.
TEST_F(CursorTest, AfterAFightTheCursorStandsAtTheStartOfTheNewText) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    Terminal t(folder.Path(), 80, 24);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("Down Enter");
    ASSERT_TRUE(t.WaitForText("*Na řadě Hrdina*")) << t.Screen();
    // A blow may miss: the fight goes on until both wolves are dead.
    for (int turn = 0; turn < 20 && t.Screen().find("Brána je volná.") == std::string::npos; ++turn)
        ASSERT_TRUE(AttackTheFirstWolf(t)) << t.Screen();
    ASSERT_TRUE(t.WaitForText("Brána je volná.")) << t.Screen();
    t.Keys("Tab Down Enter");  // Prostředí
    ASSERT_TRUE(t.WaitForText("Za branou je cesta.")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U"Za branou je cesta.") + ",1")) << Cursor(t) << t.Screen();
}

// In the screen-reader layout a fight turn is read from what is new since
// the key (the hero's blow), not from "*Na řadě …*" at its end.
TEST_F(CursorTest, InAFightTheScreenReaderLayoutReadsFromWhatIsNewSinceTheKey) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kGate));
    Terminal t(folder.Path(), 80, 24, "tmux-256color", "--screen-reader");
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("Down Enter");
    ASSERT_TRUE(t.WaitForText("*Na řadě Hrdina*")) << t.Screen();
    ASSERT_TRUE(AttackTheFirstWolf(t)) << t.Screen();
    ASSERT_TRUE(t.WaitForText("Hrdina útočí")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U"Hrdina útočí") + ",1")) << Cursor(t) << t.Screen();
}

// The journal rings a bell a second later on the clock, and calls Vesna, who
// comes three seconds later; a path leads to a place with a long name.
const char* const kClock = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name><PathsOnStart>hrad</PathsOnStart></NewObject>
<NewObject><ID>hrad</ID><Type>okno</Type><Name>Brána k hornímu hradu nad řekou</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
<NewObject><ID>vesna</ID><Type>postava</Type><Name>Vesna</Name></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>MenuItem</Type><Name>Deník</Name><MenuAction>MenuItemSet(denik);</MenuAction></NewObject>
<NewObject><ID>denik</ID><Type>MenuItem</Type><SubType>Menu</SubType><ItemsOnStart>zvonit#zavolat</ItemsOnStart></NewObject>
<NewObject><ID>zvonit</ID><Type>MenuItem</Type><Name>Zazvonit</Name><MenuAction>RUNDELAYEDACTION(zvon,1000);</MenuAction></NewObject>
<NewObject><ID>zvon</ID><Type>objekt</Type><Use>Z věže odbíjí zvon.</Use></NewObject>
<NewObject><ID>zavolat</ID><Type>MenuItem</Type><Name>Zavolat Vesnu</Name><MenuAction>RUNDELAYEDACTION(prichod,3000);</MenuAction></NewObject>
<NewObject><ID>prichod</ID><Type>objekt</Type><Use>ADDCHAR(vesna);</Use></NewObject>
)";

// In the screen-reader layout the clock's text comes to the cursor as a
// key's would, wherever the cursor was.
TEST_F(CursorTest, TheClocksTextComesToTheCursorInTheScreenReaderLayout) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kClock));
    Terminal t(folder.Path(), 80, 24, "tmux-256color", "--screen-reader");
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("Down Enter");
    ASSERT_TRUE(t.WaitForText("Začíná hra.")) << t.Screen();
    // The journal, its first row: nothing is written until the bell strikes.
    t.Keys("Tab Down Down Down Down Down Down Down Down Enter");
    ASSERT_TRUE(t.WaitForText("Zazvonit")) << t.Screen();
    t.Keys("Down Enter");
    ASSERT_TRUE(t.WaitForText("Z věže odbíjí zvon.")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U"Z věže odbíjí zvon.") + ",1")) << Cursor(t) << t.Screen();
}

// The party pane, once shown, follows the party as it changes (Vesna joins
// on the clock while it has the focus); the menu column grows to show its
// longest row whole.
TEST_F(CursorTest, ThePartyPaneFollowsThePartyAndTheMenuGrowsToItsLongestRow) {
    folder.WriteBytes("ostrimar.vmr", test::Cp1250File(kClock));
    Terminal t(folder.Path(), 80, 24);
    ASSERT_TRUE(t.Started());
    ASSERT_TRUE(t.WaitForText("Nová hra")) << t.Screen();
    t.Keys("Down Enter");
    ASSERT_TRUE(t.WaitForText("Začíná hra.")) << t.Screen();
    t.Keys("Tab Down Down Down Down Down Down Down Down Enter");
    ASSERT_TRUE(t.WaitForText("Zavolat Vesnu")) << t.Screen();
    t.Keys("Down Down Enter");  // Zavolat Vesnu
    t.Keys("-H 3b");            // ";"
    // The party pane has the focus (a double frame); Vesna comes later.
    ASSERT_TRUE(t.WaitForText("║ Hrdina")) << t.Screen();
    EXPECT_EQ(t.Screen().find("║ Vesna"), std::string::npos) << t.Screen();
    ASSERT_TRUE(t.WaitForText("║ Vesna")) << t.Screen();
    EXPECT_TRUE(CursorIs(t, Find(t, U"║ Hrdina", 2) + ",1")) << Cursor(t) << t.Screen();

    // Back to the main menu; Jdi lists the place with the long name.
    EXPECT_EQ(MenuCornerColumn(t), 26);
    t.Keys("-H 3b");
    t.Keys("Escape");
    ASSERT_TRUE(t.WaitForText("║ Jdi")) << t.Screen();
    t.Keys("Home Down Enter");  // the journal's row stays selected: Jdi is the second
    ASSERT_TRUE(t.WaitForText("Brána k hornímu hradu nad řekou")) << t.Screen();
    // 31 letters, the frame, the marker and a blank: 35 columns of the 80.
    EXPECT_TRUE(t.WaitFor([&] { return MenuCornerColumn(t) == 34; }))
        << MenuCornerColumn(t) << t.Screen();
}

}  // namespace
}  // namespace ostrimar
