/*
 * Plays scripted sessions through the headless runner and checks the menus they show: the system
 * menu before a game, a WAIT that parks the intro in a one-row wait menu, scenario menus made of
 * MenuItem objects that MenuItemSet opens and Esc or UpperMenu leaves, and the load, save, close
 * and options dialogs. Each case loads a scenario with Scenario, runs one script with Play and
 * inspects status, out and err. A later Play in the same case reads the same folder, so files
 * written between runs are seen. A script the runner cannot parse ends with status 2 and an 'error
 * line' message.
 */
#include "e2e/runner_fixture.h"

namespace ostrimar {
namespace {

using test::RunnerTest;

class MenusTest : public RunnerTest {};

// A small game with a journal menu, a sub-menu that leads back up, a menu
// that borrows the paths menu's behaviour and an introduction that waits.
const char* const kGame = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.#První část. WAIT; Druhá část.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name><PathsOnStart>vez</PathsOnStart></NewObject>
<NewObject><ID>vez</ID><Type>okno</Type><Name>Věž</Name><OnEnter>Vystoupal jsi na věž.</OnEnter></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name><ItemsOnStart>svicka#klic</ItemsOnStart></NewObject>
<NewObject><ID>svicka</ID><Type>predmet</Type><Name>Svíčka</Name></NewObject>
<NewObject><ID>klic</ID><Type>predmet</Type><Name>Klíč</Name></NewObject>
<NewObject><ID>StandardMenuDenik</ID><Type>MenuItem</Type><Name>Deník</Name><MenuAction>MenuItemSet(denik);</MenuAction></NewObject>
<NewObject><ID>denik</ID><Type>MenuItem</Type><SubType>Menu</SubType><ItemsOnStart>zapisky#cesty</ItemsOnStart></NewObject>
<NewObject><ID>zapisky</ID><Type>MenuItem</Type><Name>Zápisky</Name><MenuAction>MenuItemSet(stranky);</MenuAction></NewObject>
<NewObject><ID>stranky</ID><Type>MenuItem</Type><SubType>menu</SubType><UpperMenu>denik</UpperMenu><ItemsOnStart>stranka1</ItemsOnStart></NewObject>
<NewObject><ID>stranka1</ID><Type>MenuItem</Type><Name>První stránka</Name><MenuAction>Na první stránce nic není.</MenuAction></NewObject>
<NewObject><ID>cesty</ID><Type>MenuItem</Type><Name>Kam dál</Name><MenuAction>MenuItemSet(mista);SetState(PathsMenu);</MenuAction></NewObject>
<NewObject><ID>mista</ID><Type>MenuItem</Type><SubType>menu</SubType><ItemsOnStart>vez</ItemsOnStart></NewObject>
)";

// The intro's '#' splits it into separate out lines, and WAIT; stops it in the one-row wait menu
// until Pokračuj writes the rest. The pane then holds only 'Druhá část.', 11 characters, hence the
// caret from 0 to 11. Before the game, Esc leaves the system menu as it was.
TEST_F(MenusTest, ANewGameWaitsForPokracujAndTheMainMenuFollows) {
    Scenario(kGame);
    auto r = Play(R"(print menu
key Esc
print menu
choose Nová hra
print menu
choose Pokračuj
print menu
print text
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, R"(menu systemmenu -1
row Nová hra
row Načti
row Nastavení
row Konec
menu systemmenu -1
row Nová hra
row Načti
row Nastavení
row Konec
out Začíná hra. {0}
out První část. {0}
menu wait -1
row Pokračuj
out Druhá část. {0}
menu mainmenu -1
row Prostředí
row Jdi
row V dohledu
row Inventář
row Vybavení
row Postava
row Výběr postavy
row Deník
row Menu
text Druhá část.
caret 0 11
)");
}

// The three Esc presses unwind one step each: focus goes from the text back to the menu, stranky
// gives way to denik through UpperMenu with Zápisky, row 0, selected, and denik gives way to the
// main menu with row 7 selected, counting from Prostředí at 0 to Deník.
TEST_F(MenusTest, ScenarioMenusLeadDownAndUpThroughUpperMenu) {
    Scenario(kGame);
    auto r = Play(R"(choose Nová hra
choose Pokračuj
choose Deník
print menu
choose Zápisky
print menu
choose První stránka
print focus
key Esc
print focus
key Esc
print menu
key Esc
print menu
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"(menu user -1
row Zápisky
row Kam dál
menu user -1
row První stránka
out Na první stránce nic není. {0}
focus text
focus menu
menu user 0
row Zápisky
row Kam dál
menu mainmenu 7
)"),
              std::string::npos)
        << r.out;
}

// Where Deník and Zápisky open menus named user, SetState(PathsMenu) makes the mista rows show as
// pathsmenu, and choosing Věž moves there and runs its OnEnter.
TEST_F(MenusTest, SetStateMakesAScenarioMenuWalkLikeThePathsMenu) {
    Scenario(kGame);
    auto r = Play(R"(choose Nová hra
choose Pokračuj
choose Deník
choose Kam dál
print menu
choose Věž
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("menu pathsmenu -1\nrow Věž\nout Vystoupal jsi na věž. {0}\n"), std::string::npos)
        << r.out;
}

// Select 3 with Enter opens Inventář and select 0 opens Svíčka; each Esc goes up one level and
// brings back the row chosen there, 0 and then 3.
TEST_F(MenusTest, EscReturnsToTheRowsChosenBefore) {
    Scenario(kGame);
    auto r = Play(R"(choose Nová hra
choose Pokračuj
focus menu
select 3
key Enter
print menu
select 0
key Enter
print menu
key Esc
print menu
key Esc
print menu
key Esc
print menu
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(R"(menu inventorymenu -1
row Svíčka
row Klíč
menu inventoryitemmenu -1
row Popis
row Polož
row Předej
menu inventorymenu 0
row Svíčka
row Klíč
menu mainmenu 3
)"),
              std::string::npos)
        << r.out;
    // Esc in the main menu changes nothing, the selection included.
    std::string first = r.out.substr(r.out.find("menu mainmenu 3"));
    // The tail from 'menu mainmenu 3' holds two prints, before and after the last Esc, so its
    // halves match only if that Esc changed nothing.
    EXPECT_EQ(first.substr(0, first.size() / 2), first.substr(first.size() / 2));
}

TEST_F(MenusTest, SlotMenusOfferWhatExists) {
    Scenario(kGame);
    auto r = Play(R"(choose Načti
print menu
key Esc
choose Nová hra
choose Pokračuj
choose Menu
print menu
choose Ulož
print menu
)");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("menu loadmenu -1\nrow Zpět\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("menu systemmenu -1\nrow Zpět do hry\nrow Nová hra\nrow Načti\nrow Ulož\nrow Nastavení\n"
                         "row Konec\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("menu savemenu -1\nrow Prázdná pozice 1\n"), std::string::npos) << r.out;
    // Empty files written straight into the folder are enough for the next Play's load menu to
    // list two slots, both still shown as empty positions.
    folder.WriteBytes("pozice1.sav", "");
    folder.WriteBytes("pozice2.sav", "");
    auto again = Play("choose Načti\nprint menu\n");
    EXPECT_NE(again.out.find("menu loadmenu -1\nrow Prázdná pozice 1\nrow Prázdná pozice 2\n"), std::string::npos)
        << again.out;
}

TEST_F(MenusTest, TheCloseQuestionDecides) {
    Scenario(kGame);
    // After 'answer no' the close is refused and the system menu still prints; after 'answer yes'
    // the run writes 'closed' and the later print writes nothing. Choosing Konec ends the run the
    // same way.
    auto r = Play("answer no\nclose\nprint menu\nanswer yes\nclose\nprint menu\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "menu systemmenu -1\nrow Nová hra\nrow Načti\nrow Nastavení\nrow Konec\nclosed\n");
    auto end = Play("choose Konec\nprint menu\n");
    EXPECT_EQ(end.out, "closed\n");
}

TEST_F(MenusTest, MalformedCommandsStopTheScriptWithTheirLine) {
    Scenario(kGame);
    for (const char* script : {"print menu\n\n# remark\njump\nprint menu\n", "print menu\nx\n",
                               "choose Nic takového\n", "select 9\n", "key Space\n", "options ok\n",
                               "wait soon\n", "print everything\n"}) {
        auto r = Play(script);
        EXPECT_EQ(r.status, 2) << script;
        EXPECT_EQ(r.err.rfind("error line ", 0), 0u) << r.err;
    }
    auto r = Play("print focus\n\n# remark\njump\nprint menu\n");
    EXPECT_EQ(r.err.substr(0, 13), "error line 4:");
    EXPECT_EQ(r.out, "focus menu\n");
}

}  // namespace
}  // namespace ostrimar

namespace ostrimar {
namespace {

class OptionsDialogTest : public test::RunnerTest {};

TEST_F(OptionsDialogTest, OkWritesTheBoxesAndStornoPutsThemBack) {
    // An empty scenario is enough, as the dialog opens with F4 or from the system menu before any
    // game. Ok writes each box as key=value on CRLF lines, AutoFocus keeping 1, and 'options' with
    // no dialog open is a script error.
    Scenario("");
    auto r = Play("key F4\noptions Select off\noptions cancel\nchoose Nastavení\noptions Select off\n"
                  "options ShortFightOutput on\noptions ok\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(folder.ReadBytes("ostrimar.cfg"), "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=1\r\n");
    auto closed = Play("options ok\n");
    EXPECT_EQ(closed.status, 2);
}

}  // namespace
}  // namespace ostrimar
