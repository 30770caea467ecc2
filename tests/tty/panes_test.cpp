// The panes' contents: wrapping at word boundaries, scrolling that follows
// the engine's caret and selection, and the menu list's moves.
#include "ui/tty/panes.h"

#include <gtest/gtest.h>

namespace ostrimar::tty {
namespace {

std::vector<std::string> RowTexts(const std::vector<std::string>& lines, int width) {
    std::vector<std::string> out;
    for (const WrappedRow& r : WrapLines(lines, width))
        out.push_back(lines[static_cast<std::size_t>(r.line)].substr(
            static_cast<std::size_t>(r.begin), static_cast<std::size_t>(r.end - r.begin)));
    return out;
}

TEST(WrapLines, BreaksAtWordsAndCutsOnlyWordsLongerThanARow) {
    EXPECT_EQ(RowTexts({"Vystoupal jsi na vez."}, 10),
              (std::vector<std::string>{"Vystoupal", "jsi na", "vez."}));
    EXPECT_EQ(RowTexts({"abcdefghijklmn op"}, 5),
              (std::vector<std::string>{"abcde", "fghij", "klmn", "op"}));
    // A space just past the row's end still breaks there.
    EXPECT_EQ(RowTexts({"abcde fgh"}, 5), (std::vector<std::string>{"abcde", "fgh"}));
    // Several spaces at a break vanish; an empty line keeps its row.
    EXPECT_EQ(RowTexts({"ab   cd", "", "x"}, 3), (std::vector<std::string>{"ab", "cd", "", "x"}));
}

TEST(WrapLines, RowsKnowTheirTextPositions) {
    // Positions run through the lines, each line break counting one.
    auto rows = WrapLines({"ab cd", "ef"}, 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].position, 0);
    EXPECT_EQ(rows[1].position, 3);
    EXPECT_EQ(rows[2].position, 6);
    EXPECT_EQ(RowAt(rows, 0), 0);
    EXPECT_EQ(RowAt(rows, 2), 0);  // the space at the break stays with the row before
    EXPECT_EQ(RowAt(rows, 4), 1);
    EXPECT_EQ(RowAt(rows, 7), 2);
    EXPECT_EQ(RowAt(rows, 100), 2);
}

PaneText TenLines() {
    PaneText pane;
    for (int i = 0; i < 10; ++i) pane.AppendLine("radek " + std::to_string(i));
    return pane;
}

TEST(PaneText, NewLinesScrollToTheEndAndTheTopOfOutputShowsTheBeginning) {
    PaneText pane = TenLines();
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    // What ScrollOutputToTop asks of the pane.
    pane.SetSelection(0, 1);
    pane.SetSelection(0, 0);
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
}

TEST(PaneText, ASelectionComesIntoViewFromItsBeginning) {
    PaneText pane = TenLines();
    pane.Arrange(20, 4);
    // The caret at line 2 and everything after it selected, as new output
    // after a fight turn's mark is: its beginning shows at the top.
    const int line2 = 2 * 8;
    pane.SetSelection(line2, pane.Length() - line2);
    EXPECT_EQ(pane.Arrange(20, 4).top, 2);
    // A selection near the end does not scroll past the last full page.
    pane.SetSelection(pane.Length() - 2, 0);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    // A visible selection leaves the view alone.
    pane.SetSelection(7 * 8, 3);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
}

TEST(PaneText, ThePlayersScrollingStopsAtBothEnds) {
    PaneText pane = TenLines();
    pane.ScrollHome();
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
    pane.ScrollBy(-1);
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
    pane.ScrollBy(2);
    EXPECT_EQ(pane.Arrange(20, 4).top, 2);
    pane.ScrollPage(1);
    EXPECT_EQ(pane.Arrange(20, 4).top, 5);
    pane.ScrollPage(5);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    pane.ScrollEnd();
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
}

TEST(PaneText, AResizeKeepsTheSameTextAtTheTop) {
    PaneText pane;
    pane.AppendLine("jedna dva tri ctyri pet sest sedm osm devet deset");
    pane.AppendLine("konec");
    pane.ScrollHome();
    pane.Arrange(10, 2);
    pane.ScrollBy(3);
    PaneText::View narrow = pane.Arrange(10, 2);
    const int topPosition = narrow.rows[static_cast<std::size_t>(narrow.top)].position;
    // Wider rows: the row now at the top still holds the text that was there.
    PaneText::View wide = pane.Arrange(25, 2);
    const WrappedRow& top = wide.rows[static_cast<std::size_t>(wide.top)];
    EXPECT_LE(top.position, topPosition);
    EXPECT_GT(top.position + (top.end - top.begin) + 1, topPosition);
}

TEST(PaneText, DroppingTheBeginningKeepsTheSelectionOnTheSameText) {
    PaneText pane;
    pane.AppendLine("stare kolo");
    pane.AppendLine("nove kolo");
    pane.SetSelection(11, 4);
    pane.DropBefore(11);
    EXPECT_EQ(pane.Lines(), (std::vector<std::string>{"nove kolo"}));
    EXPECT_EQ(pane.Length(), 9);
    EXPECT_EQ(pane.SelStart(), 0);
    EXPECT_EQ(pane.SelLength(), 4);
}

TEST(PaneText, SelectionIsClampedToTheText) {
    PaneText pane;
    pane.AppendLine("abc");
    pane.SetSelection(2, 10);
    EXPECT_EQ(pane.SelStart(), 2);
    EXPECT_EQ(pane.SelLength(), 1);
    pane.SetSelection(-4, 1);
    EXPECT_EQ(pane.SelStart(), 0);
    pane.Clear();
    EXPECT_EQ(pane.Length(), 0);
    EXPECT_EQ(pane.Arrange(10, 3).rows.size(), 0u);
}

TEST(MenuList, AnyMoveWithoutASelectionSelectsTheFirstRow) {
    for (int delta : {1, -1, 5}) {
        MenuList menu;
        for (const char* row : {"Nova hra", "Nacti", "Nastaveni", "Konec"}) menu.Add(row);
        EXPECT_EQ(menu.Selected(), -1);
        menu.MoveBy(delta);
        EXPECT_EQ(menu.Selected(), 0) << delta;
    }
}

TEST(MenuList, MovesStopAtTheEndsAndTheSelectedRowStaysInView) {
    MenuList menu;
    for (int i = 0; i < 10; ++i) menu.Add("polozka " + std::to_string(i));
    menu.MoveEnd();
    EXPECT_EQ(menu.Selected(), 9);
    EXPECT_EQ(menu.Arrange(4), 6);
    menu.MoveBy(1);
    EXPECT_EQ(menu.Selected(), 9);
    menu.MoveBy(-8);
    EXPECT_EQ(menu.Selected(), 1);
    EXPECT_EQ(menu.Arrange(4), 1);
    menu.MoveHome();
    EXPECT_EQ(menu.Arrange(4), 0);
    menu.SetSelected(10);
    EXPECT_EQ(menu.Selected(), -1);
    MenuList empty;
    empty.MoveBy(1);
    EXPECT_EQ(empty.Selected(), -1);
}

}  // namespace
}  // namespace ostrimar::tty
