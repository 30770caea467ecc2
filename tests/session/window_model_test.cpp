// The window model: what a front-end draws and how it learns what changed.
#include "session/window_model.h"

#include <gtest/gtest.h>

namespace ostrimar {
namespace {

// Each of the four changes bumps only its own pane's revision and calls onChange once, so told
// ends at 4. Adding text leaves the menu revision unchanged.
TEST(WindowModel, EveryChangeBumpsTheRevisionOfItsPaneAndTellsTheHost) {
    WindowModel model;
    int told = 0;
    model.onChange = [&] { ++told; };
    const auto menu = model.Menu().Revision(), text = model.Text().Revision(),
               status = model.Status().Revision(), focus = model.FocusRevision();
    model.Text().AppendLine("Brána");
    EXPECT_GT(model.Text().Revision(), text);
    EXPECT_EQ(model.Menu().Revision(), menu);
    model.Menu().Add("Jdi");
    EXPECT_GT(model.Menu().Revision(), menu);
    model.Status().AppendLine("Hrdina 10/10");
    EXPECT_GT(model.Status().Revision(), status);
    model.SetFocus(Pane::Status);
    EXPECT_GT(model.FocusRevision(), focus);
    EXPECT_EQ(told, 4);
}

// NewTextFrom takes the generation and line count a front-end last saw and returns the offset
// where newer text starts. Lines are joined by "\n" with none after the last, so with nothing new
// it equals Length, 6 here. Clear and DropBefore change the generation, after which the old
// generation gives 0, meaning all text is new.
TEST(WindowModel, NewTextStartsAfterWhatAFrontEndSawUnlessTextWasTakenAway) {
    TextModel text;
    text.AppendLine("abc");
    text.AppendLine("de");
    const auto generation = text.Generation();
    const int seen = text.LineCount();
    EXPECT_EQ(text.NewTextFrom(generation, seen), text.Length());
    text.AppendLine("nove");
    // "abc\nde\n" came before: the new line begins at 7.
    EXPECT_EQ(text.NewTextFrom(generation, seen), 7);
    EXPECT_EQ(text.NewTextFrom(generation, 0), 0);
    text.Clear();
    text.AppendLine("jine");
    EXPECT_EQ(text.NewTextFrom(generation, seen), 0);
    const auto afterClear = text.Generation();
    text.DropBefore(2);
    EXPECT_NE(text.Generation(), afterClear);
}

// SetSelection bumps the caret revision even for the place the caret already holds, while
// PlayerSelected only records the new selection.
TEST(WindowModel, TheCaretIsAskedForEvenWhereItAlreadyStands) {
    TextModel text;
    text.AppendLine("abc");
    const auto caret = text.CaretRevision();
    text.SetSelection(0, 0);
    EXPECT_GT(text.CaretRevision(), caret);
    // The player's own moves need nothing brought into view.
    const auto asked = text.CaretRevision();
    text.PlayerSelected(1, 2);
    EXPECT_EQ(text.CaretRevision(), asked);
    EXPECT_EQ(text.SelStart(), 1);
    EXPECT_EQ(text.SelLength(), 2);
}

// On "abc", of length 3, the start is clamped to 0..3 and the length to what remains. So (2,10)
// gives (2,1), (-4,1) gives (0,1), (9,0) gives (3,0), and a negative length becomes 0.
TEST(WindowModel, SelectionIsClampedToTheText) {
    TextModel text;
    text.AppendLine("abc");
    struct Case {
        int start, length, wantStart, wantLength;
    } const cases[] = {{2, 10, 2, 1}, {-4, 1, 0, 1}, {9, 0, 3, 0}, {1, -3, 1, 0}};
    for (const Case& c : cases) {
        text.SetSelection(c.start, c.length);
        EXPECT_EQ(text.SelStart(), c.wantStart) << c.start << "," << c.length;
        EXPECT_EQ(text.SelLength(), c.wantLength) << c.start << "," << c.length;
    }
    text.Clear();
    EXPECT_EQ(text.Length(), 0);
    EXPECT_EQ(text.SelStart(), 0);
}

// "stare kolo" is 10 characters plus "\n", so offset 11 starts the second line. Dropping 11
// characters moves the selection back by 11, from (11,4) to (0,4).
TEST(WindowModel, DroppingTheBeginningKeepsTheSelectionOnTheSameText) {
    TextModel text;
    text.AppendLine("stare kolo");
    text.AppendLine("nove kolo");
    text.SetSelection(11, 4);
    text.DropBefore(11);
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"nove kolo"}));
    EXPECT_EQ(text.Length(), 9);
    EXPECT_EQ(text.SelStart(), 0);
    EXPECT_EQ(text.SelLength(), 4);
    // Past the end: nothing is left, not even a broken line.
    text.DropBefore(1000);
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{""}));
    EXPECT_EQ(text.Length(), 0);
}

// With no row selected, any move selects row 0. Moves stop at the ends rather than wrap: after
// MoveEnd a step down stays at 9, and eight steps up reach 1. Selecting past the last row leaves
// nothing selected, and after Clear moves find no row.
TEST(WindowModel, MenuMovesAreAListBoxsMoves) {
    for (int delta : {1, -1, 5}) {
        MenuModel menu;
        for (const char* row : {"Nova hra", "Nacti", "Nastaveni", "Konec"}) menu.Add(row);
        EXPECT_EQ(menu.Selected(), -1);
        menu.MoveBy(delta);
        EXPECT_EQ(menu.Selected(), 0) << delta;
    }
    MenuModel menu;
    for (int i = 0; i < 10; ++i) menu.Add("polozka " + std::to_string(i));
    menu.MoveEnd();
    menu.MoveBy(1);
    EXPECT_EQ(menu.Selected(), 9);
    menu.MoveBy(-8);
    EXPECT_EQ(menu.Selected(), 1);
    menu.Select(10);
    EXPECT_EQ(menu.Selected(), -1);
    const auto generation = menu.Generation();
    menu.Clear();
    EXPECT_NE(menu.Generation(), generation);
    menu.MoveBy(1);
    EXPECT_EQ(menu.Selected(), -1);
}

// The dialog's visibility, its check boxes and the open question with its text are plain stored
// state that reads back exactly as it was set.
TEST(WindowModel, TheOptionsDialogAndTheOpenQuestionAreState) {
    WindowModel model;
    model.ShowOptions({true, false, true});
    EXPECT_TRUE(model.OptionsShown());
    model.SetOptionBoxes({false, false, true});
    EXPECT_EQ(model.OptionBoxes(), (OptionSwitches{false, false, true}));
    model.HideOptions();
    EXPECT_FALSE(model.OptionsShown());
    model.SetQuestion(Question::TextInput, "Jak se jmenuješ?");
    EXPECT_EQ(model.Asking(), Question::TextInput);
    EXPECT_EQ(model.QuestionText(), "Jak se jmenuješ?");
}

}  // namespace
}  // namespace ostrimar
