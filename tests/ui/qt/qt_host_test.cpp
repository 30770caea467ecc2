// The host on Qt against the reference host: the text pane counts the same
// positions, and files stay in the working folder and are replaced whole.
#include <QPlainTextEdit>
#include <QTextCursor>

#include "ui/qt/desktop_fixture.h"
#include "ui/qt/qt_text.h"

namespace ostrimar::test {
namespace {

// After each change to the text model, the pane must show the model's joined text and a selection
// that starts and ends at the model's positions, so both count positions alike on Czech text and
// line breaks; the steps past the end check that the pane follows whatever the model makes of
// out-of-range values.
TEST_F(Desktop, TextPaneShowsTheModelsTextAndSelection) {
    struct Step {
        const char* what;
        std::function<void(TextModel&)> act;
    } const steps[] = {
        {"a Czech line", [](TextModel& t) { t.AppendLine(Cp("Kůň úpěl")); }},
        {"an empty line", [](TextModel& t) { t.AppendLine(""); }},
        {"one more", [](TextModel& t) { t.AppendLine(Cp("Ďábelské ódy.")); }},
        {"a selection", [](TextModel& t) { t.SetSelection(3, 7); }},
        {"a selection past the end", [](TextModel& t) { t.SetSelection(20, 100); }},
        {"a caret past the end", [](TextModel& t) { t.SetSelection(500, 0); }},
        {"drop a line and a half", [](TextModel& t) { t.DropBefore(12); }},
        {"caret at the start", [](TextModel& t) { t.SetSelection(0, 0); }},
        {"drop past the end", [](TextModel& t) { t.DropBefore(1000); }},
        {"clear", [](TextModel& t) { t.Clear(); }},
        {"an empty line into the empty pane", [](TextModel& t) { t.AppendLine(""); }},
        {"then text", [](TextModel& t) { t.AppendLine(Cp("Žluťoučký")); }},
        {"select all", [](TextModel& t) { t.SetSelection(0, t.Length()); }},
    };
    // The steps run in order on one model, so each starts from the text the earlier steps left.
    TextModel& text = Eng().Model().Text();
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(text);
        // FromQt converts the pane's text back so it can be compared with Joined.
        EXPECT_EQ(qt::FromQt(form->MainMemo->toPlainText()), text.Joined());
        const QTextCursor cursor = form->MainMemo->textCursor();
        EXPECT_EQ(cursor.selectionStart(), text.SelStart());
        EXPECT_EQ(cursor.selectionEnd(), text.SelStart() + text.SelLength());
    }
}

// The opposite direction: a selection the player makes in the widget, from 4 to 9, reaches the
// model as start 4 and length 5.
TEST_F(Desktop, ThePlayersCaretMovesReachTheModel) {
    TextModel& text = Eng().Model().Text();
    text.AppendLine(Cp("První řádek"));
    text.AppendLine(Cp("Druhý"));
    QTextCursor cursor = form->MainMemo->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    form->MainMemo->setTextCursor(cursor);
    EXPECT_EQ(text.SelStart(), 4);
    EXPECT_EQ(text.SelLength(), 5);
}

// A missing file reads as nullopt; a write replaces whatever was there, and the host and the disk
// then hold the same bytes.
TEST_F(Desktop, FilesStayInTheWorkingFolderAndAreReplacedWhole) {
    const std::string save = Cp("[Prepinace]\r\nJméno=Kůň\r\n");
    EXPECT_FALSE(Host().FileExists("pozice1.sav"));
    EXPECT_EQ(Host().ReadFile("pozice1.sav"), std::nullopt);
    folder.WriteBytes("pozice1.sav", "stará pozice");
    EXPECT_TRUE(Host().WriteFileAtomic("pozice1.sav", save));
    EXPECT_TRUE(Host().FileExists("pozice1.sav"));
    EXPECT_EQ(Host().ReadFile("pozice1.sav"), save);
    EXPECT_EQ(folder.ReadBytes("pozice1.sav"), save);

    // A cp1250 name lands as the same name in the file system's encoding.
    EXPECT_TRUE(Host().WriteFileAtomic(Cp("hráč.sav"), "x"));
    // The name passed in Cp reads back from disk under its UTF-8 spelling.
    EXPECT_EQ(folder.ReadBytes("hráč.sav"), "x");
    EXPECT_TRUE(Host().FileExists(Cp("hráč.sav")));

    // Only plain names of files in the working folder are served.
    std::filesystem::create_directory(folder.Path() / "sub");
    // Empty and dot names, parent paths, either kind of slash and the name of a subfolder are each
    // refused by all three calls.
    for (const char* name : {"", ".", "..", "../pozice1.sav", "sub/x.sav", "sub\\x.sav", "sub"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Host().WriteFileAtomic(name, "y"));
        EXPECT_EQ(Host().ReadFile(name), std::nullopt);
        EXPECT_FALSE(Host().FileExists(name));
    }
    // No temporary file is left behind.
    std::vector<std::string> names;
    // The names are sorted so the comparison does not depend on the directory's order.
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"hráč.sav", "pozice1.sav", "sub"}));
}

}  // namespace
}  // namespace ostrimar::test
