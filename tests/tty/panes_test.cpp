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

// The game text of the window model and the terminal's view of it.
struct Pane {
    TextModel text;
    TextView view;
    TextView::View Arrange(int width, int height) { return view.Arrange(text, width, height); }
};

void AddTenLines(Pane& pane) {
    for (int i = 0; i < 10; ++i) pane.text.AppendLine("radek " + std::to_string(i));
}

TEST(TextView, NewLinesScrollToTheEndAndTheTopOfOutputShowsTheBeginning) {
    Pane pane;
    AddTenLines(pane);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    // What ScrollOutputToTop asks of the pane: the caret at the start, where
    // it already stood.
    pane.text.SetSelection(0, 0);
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
}

TEST(TextView, ASelectionComesIntoViewFromItsBeginning) {
    Pane pane;
    AddTenLines(pane);
    pane.Arrange(20, 4);
    // The caret at line 2 and everything after it selected, as new output
    // after a fight turn's mark is: its beginning shows at the top.
    const int line2 = 2 * 8;
    pane.text.SetSelection(line2, pane.text.Length() - line2);
    EXPECT_EQ(pane.Arrange(20, 4).top, 2);
    // A selection near the end does not scroll past the last full page.
    pane.text.SetSelection(pane.text.Length() - 2, 0);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    // A visible selection leaves the view alone.
    pane.text.SetSelection(7 * 8, 3);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    // Lines written after the caret was set scroll to the end again.
    pane.text.SetSelection(0, 0);
    pane.Arrange(20, 4);
    pane.text.AppendLine("konec");
    EXPECT_EQ(pane.Arrange(20, 4).top, 7);
}

TEST(TextView, ThePlayersScrollingStopsAtBothEnds) {
    Pane pane;
    AddTenLines(pane);
    pane.view.ScrollHome();
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
    pane.view.ScrollBy(-1);
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
    pane.view.ScrollBy(2);
    EXPECT_EQ(pane.Arrange(20, 4).top, 2);
    pane.view.ScrollPage(1);
    EXPECT_EQ(pane.Arrange(20, 4).top, 5);
    pane.view.ScrollPage(5);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    pane.view.ScrollEnd();
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
}

TEST(TextView, AResizeKeepsTheSameTextAtTheTop) {
    Pane pane;
    pane.text.AppendLine("jedna dva tri ctyri pet sest sedm osm devet deset");
    pane.text.AppendLine("konec");
    pane.view.ScrollHome();
    pane.Arrange(10, 2);
    pane.view.ScrollBy(3);
    TextView::View narrow = pane.Arrange(10, 2);
    const int topPosition = narrow.rows[static_cast<std::size_t>(narrow.top)].position;
    // Wider rows: the row now at the top still holds the text that was there.
    TextView::View wide = pane.Arrange(25, 2);
    const WrappedRow& top = wide.rows[static_cast<std::size_t>(wide.top)];
    EXPECT_LE(top.position, topPosition);
    EXPECT_GT(top.position + (top.end - top.begin) + 1, topPosition);
}

TEST(TextView, ACleanedPaneStartsAtTheTop) {
    Pane pane;
    AddTenLines(pane);
    EXPECT_EQ(pane.Arrange(20, 4).top, 6);
    pane.text.Clear();
    EXPECT_EQ(pane.Arrange(10, 3).rows.size(), 0u);
    pane.text.AppendLine("nove");
    EXPECT_EQ(pane.Arrange(20, 4).top, 0);
}

TEST(MenuView, TheSelectedRowStaysInViewAndANewMenuStartsAtTheTop) {
    MenuModel menu;
    MenuView view;
    for (int i = 0; i < 10; ++i) menu.Add("polozka " + std::to_string(i));
    menu.MoveEnd();
    EXPECT_EQ(view.Arrange(menu, 4), 6);
    menu.MoveBy(-8);
    EXPECT_EQ(view.Arrange(menu, 4), 1);
    menu.Clear();
    for (int i = 0; i < 10; ++i) menu.Add("jina " + std::to_string(i));
    EXPECT_EQ(view.Arrange(menu, 4), 0);
}

}  // namespace
}  // namespace ostrimar::tty
