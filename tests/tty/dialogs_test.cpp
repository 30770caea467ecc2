// The terminal window's dialogs: the close question, the text input and the
// options dialog over the option store and its file.
#include "ui/tty/dialogs.h"

#include <gtest/gtest.h>

#include "session/options.h"
#include "support/fixture.h"

namespace ostrimar::tty {
namespace {

// Wraps a special key with 0 in its second field, as Press does in the controller tests.
KeyPress K(TermKey key) {
    return {key, 0};
}

// No has the focus at first, so Enter answers false. Left moves the focus to Yes and Space presses
// it. Esc, n and N answer No even after a Tab; a and Y answer Yes. Any other key returns nullopt
// and the question stays open.
TEST(CloseQuestion, NoIsTheDefaultAndEscOrNSayNo) {
    {
        CloseQuestion q("?");
        EXPECT_FALSE(q.YesFocused());
        EXPECT_EQ(q.OnKey(K(TermKey::Enter)), std::optional<bool>(false));
    }
    {
        CloseQuestion q("?");
        EXPECT_EQ(q.OnKey(K(TermKey::Left)), std::nullopt);
        EXPECT_TRUE(q.YesFocused());
        EXPECT_EQ(q.OnKey(Typed(U' ')), std::optional<bool>(true));
    }
    for (KeyPress k : {K(TermKey::Esc), Typed(U'n'), Typed(U'N')}) {
        CloseQuestion q("?");
        q.OnKey(K(TermKey::Tab));
        EXPECT_EQ(q.OnKey(k), std::optional<bool>(false));
    }
    for (KeyPress k : {Typed(U'a'), Typed(U'Y')}) {
        CloseQuestion q("?");
        EXPECT_EQ(q.OnKey(k), std::optional<bool>(true));
    }
    CloseQuestion q("?");
    EXPECT_EQ(q.OnKey(Typed(U'x')), std::nullopt);
    EXPECT_EQ(q.OnKey(K(TermKey::F4)), std::nullopt);
}

// Each letter is stored as its cp1250 byte, so the stored text equals the converted UTF-8 string.
// A refused character leaves the text unchanged. '?' itself is typed as '?'.
TEST(LineEdit, TypedCzechLettersBecomeCp1250AndOthersAreRefused) {
    LineEdit edit;
    for (char32_t c : std::u32string(U"Kůň č€")) EXPECT_TRUE(edit.OnKey(Typed(c)));
    EXPECT_EQ(edit.Text(), Utf8ToCp1250("Kůň č€"));
    // Characters cp1250 cannot hold and control characters are not typed.
    EXPECT_FALSE(edit.OnKey(Typed(U'日')));
    EXPECT_FALSE(edit.OnKey(Typed(U'\x01')));
    EXPECT_FALSE(edit.OnKey(Typed(U'\x85')));
    EXPECT_EQ(edit.Text(), Utf8ToCp1250("Kůň č€"));
    EXPECT_TRUE(edit.OnKey(Typed(U'?')));
    EXPECT_EQ(edit.Text().back(), '?');
}

// Trace: "abcd" with the cursor at 4; Left gives 3, and Backspace removes c to give "abd". Home
// and Delete remove a, and x is inserted, giving "xbd" with the cursor at 1. Backspace at the
// start, Delete at the end and Right at the end change nothing.
TEST(LineEdit, EditsAtTheCursor) {
    LineEdit edit;
    for (char c : std::string("abcd")) edit.OnKey(Typed(static_cast<char32_t>(c)));
    edit.OnKey(K(TermKey::Left));
    edit.OnKey(K(TermKey::Backspace));
    EXPECT_EQ(edit.Text(), "abd");
    edit.OnKey(K(TermKey::Home));
    edit.OnKey(K(TermKey::Delete));
    edit.OnKey(Typed(U'x'));
    EXPECT_EQ(edit.Text(), "xbd");
    EXPECT_EQ(edit.Cursor(), 1);
    edit.OnKey(K(TermKey::Home));
    edit.OnKey(K(TermKey::Backspace));
    edit.OnKey(K(TermKey::End));
    edit.OnKey(K(TermKey::Delete));
    edit.OnKey(K(TermKey::Right));
    EXPECT_EQ(edit.Text(), "xbd");
    EXPECT_EQ(edit.Cursor(), 3);
}

TEST(LineEdit, ALongTextScrollsSoTheCursorShows) {
    LineEdit edit;
    for (int i = 0; i < 30; ++i) edit.OnKey(Typed(U'a' + static_cast<char32_t>(i % 26)));
    // The cursor after 30 characters takes a cell of its own, so 10 cells show characters 21 to 29
    // and the cursor: 30 − 10 + 1 = 21.
    EXPECT_EQ(edit.FirstShown(10), 21);  // cursor after the 30th character, in the last cell
    edit.OnKey(K(TermKey::Home));
    EXPECT_EQ(edit.FirstShown(10), 0);
}

// Typing returns false because the dialog stays open. Enter and Esc both return true and keep the
// typed text, so Esc does not discard it.
TEST(TextInputDialog, EnterAndEscBothCloseWithTheTypedText) {
    for (TermKey close : {TermKey::Enter, TermKey::Esc}) {
        TextInputDialog d;
        EXPECT_FALSE(d.OnKey(Typed(U'h')));
        EXPECT_FALSE(d.OnKey(Typed(U'a')));
        EXPECT_TRUE(d.OnKey(K(close)));
        EXPECT_EQ(d.Edit().Text(), "ha");
    }
    TextInputDialog d;
    // Tab moves the focus from the field to OK; typed letters are then ignored, and Space presses
    // OK with an empty text.
    d.OnKey(K(TermKey::Tab));
    EXPECT_TRUE(d.OkFocused());
    EXPECT_FALSE(d.OnKey(Typed(U'x')));  // the button types nothing
    EXPECT_TRUE(d.OnKey(Typed(U' ')));
    EXPECT_EQ(d.Edit().Text(), "");
}

class TtyOptionsDialogTest : public test::EngineTest {
  protected:
    // Each dialog is built on the fixture's engine and loads the options from the folder before a
    // test uses it.
    OptionsDialog Dialog() {
        OptionsDialog d(*engine);
        d.LoadOptions();
        return d;
    }
    std::vector<std::string> File() { return SplitLines(folder.ReadBytes("ostrimar.cfg")); }
};

// With no file the first two boxes are ticked and the third is not, and loading writes no file.
TEST_F(TtyOptionsDialogTest, WithoutAFileTheDefaultsAreTicked) {
    OptionsDialog d = Dialog();
    EXPECT_TRUE(d.Checked(0));
    EXPECT_TRUE(d.Checked(1));
    EXPECT_FALSE(d.Checked(2));
    EXPECT_FALSE(host->FileExists("ostrimar.cfg"));
}

// A file that exists turns off every key it lacks, unlike a missing file, so Select is off as
// well.
TEST_F(TtyOptionsDialogTest, AFileWithOnlyAutoFocusOffTicksNothing) {
    folder.WriteBytes("ostrimar.cfg", "AutoFocus=0\r\n");
    OptionsDialog d = Dialog();
    for (int i = 0; i < OptionsDialog::kBoxCount; ++i) EXPECT_FALSE(d.Checked(i)) << i;
    EXPECT_FALSE(engine->Options().IsOn("Select"));
}

// Down moves to box 1 and Space unticks it. The option changes only on OK, and the file then holds
// every option in this order, with CRLF line ends.
TEST_F(TtyOptionsDialogTest, UntickingSelectAndOkWritesTheFile) {
    OptionsDialog d = Dialog();
    d.Show();
    d.OnKey(K(TermKey::Down));
    d.OnKey(Typed(U' '));
    EXPECT_TRUE(engine->Options().IsOn("Select"));  // nothing applies before OK
    d.OnKey(K(TermKey::Enter));                     // on a box, Enter is OK
    EXPECT_FALSE(d.Visible());
    EXPECT_FALSE(engine->Options().IsOn("Select"));
    EXPECT_EQ(File(), (std::vector<std::string>{"AutoFocus=1", "Select=0", "ShortFightOutput=0"}));
    EXPECT_EQ(folder.ReadBytes("ostrimar.cfg"),
              "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=0\r\n");
}

// Storno is reached either by Esc or by Tab, Tab, Right. Both close the dialog, tick the box
// again, keep the option and write no file.
TEST_F(TtyOptionsDialogTest, StornoPutsTheBoxesBackAndKeepsTheOption) {
    for (bool byEsc : {false, true}) {
        OptionsDialog d = Dialog();
        d.Show();
        d.OnKey(K(TermKey::Down));
        d.OnKey(Typed(U' '));
        EXPECT_FALSE(d.Checked(1));
        if (byEsc) {
            d.OnKey(K(TermKey::Esc));
        } else {
            // Tab to the buttons, then right to Storno.
            d.OnKey(K(TermKey::Tab));
            d.OnKey(K(TermKey::Tab));
            d.OnKey(K(TermKey::Right));
            EXPECT_EQ(d.Focus(), OptionsDialog::kStorno);
            d.OnKey(K(TermKey::Enter));
        }
        EXPECT_FALSE(d.Visible());
        EXPECT_TRUE(d.Checked(1));
        EXPECT_TRUE(engine->Options().IsOn("Select"));
        EXPECT_FALSE(host->FileExists("ostrimar.cfg"));
    }
}

// Two BackTabs from box 0 reach OK, and Space there presses it, saving AutoFocus off.
TEST_F(TtyOptionsDialogTest, SpaceOnTheButtonsPressesThem) {
    OptionsDialog d = Dialog();
    d.Show();
    d.OnKey(Typed(U' '));  // AutoFocus off
    d.OnKey(K(TermKey::BackTab));
    d.OnKey(K(TermKey::BackTab));
    EXPECT_EQ(d.Focus(), OptionsDialog::kOk);
    d.OnKey(Typed(U' '));
    EXPECT_FALSE(d.Visible());
    EXPECT_FALSE(engine->Options().IsOn("AutoFocus"));
    EXPECT_EQ(File().front(), "AutoFocus=0");
}

// A key the dialog does not know is loaded into the options. OK rewrites the file with only the
// three known keys and clears the unknown one; AutoFocus is 0 because the file lacked it.
TEST_F(TtyOptionsDialogTest, ExtraLinesOfTheFileStayUntilTheNextOk) {
    folder.WriteBytes("ostrimar.cfg", "Zvuk=1\r\nSelect=0\r\n");
    OptionsDialog d = Dialog();
    EXPECT_EQ(engine->Options().GetOption("Zvuk"), "1");
    d.Show();
    d.OnKey(K(TermKey::Enter));
    EXPECT_EQ(engine->Options().GetOption("Zvuk"), "");
    EXPECT_EQ(File(), (std::vector<std::string>{"AutoFocus=0", "Select=0", "ShortFightOutput=0"}));
}

}  // namespace
}  // namespace ostrimar::tty
