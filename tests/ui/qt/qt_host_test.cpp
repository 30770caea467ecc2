// The host on Qt against the reference host: the text pane counts the same
// positions, and files stay in the working folder and are replaced whole.
#include <QPlainTextEdit>

#include "ui/qt/desktop_fixture.h"
#include "ui/qt/qt_text.h"

namespace ostrimar::test {
namespace {

TEST_F(Desktop, TextPaneCountsAsTheReferenceHostDoes) {
    HeadlessHost reference(folder.Path());
    struct Step {
        const char* what;
        std::function<void(IHost&)> act;
        // Where an append or a drop leaves the caret is the toolkit's affair;
        // an explicit selection must agree.
        bool selects = false;
    } const steps[] = {
        {"a Czech line", [](IHost& h) { h.TextAppendLine(Cp("Kůň úpěl")); }},
        {"an empty line", [](IHost& h) { h.TextAppendLine(""); }},
        {"one more", [](IHost& h) { h.TextAppendLine(Cp("Ďábelské ódy.")); }},
        {"a selection", [](IHost& h) { h.TextSetSelection(3, 7); }, true},
        {"a selection past the end", [](IHost& h) { h.TextSetSelection(20, 100); }, true},
        {"a caret past the end", [](IHost& h) { h.TextSetSelection(500, 0); }, true},
        {"drop a line and a half", [](IHost& h) { h.TextDropBefore(12); }},
        {"caret at the start", [](IHost& h) { h.TextSetSelection(0, 0); }, true},
        {"drop past the end", [](IHost& h) { h.TextDropBefore(1000); }},
        {"clear", [](IHost& h) { h.TextClear(); }},
        {"an empty line into the empty pane", [](IHost& h) { h.TextAppendLine(""); }},
        {"then text", [](IHost& h) { h.TextAppendLine(Cp("Žluťoučký")); }},
        {"select all", [](IHost& h) { h.TextSetSelection(0, h.TextLength()); }, true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(reference);
        s.act(Host());
        EXPECT_EQ(Host().TextLineCount(), reference.TextLineCount());
        EXPECT_EQ(Host().TextLength(), reference.TextLength());
        EXPECT_EQ(qt::FromQt(form->MainMemo->toPlainText()), [&] {
            std::string text;
            for (std::size_t i = 0; i < reference.TextLines().size(); ++i)
                text += (i ? "\n" : "") + reference.TextLines()[i];
            return text;
        }());
        if (!s.selects) continue;
        EXPECT_EQ(Host().TextSelStart(), reference.TextSelStart());
        EXPECT_EQ(Host().TextSelLength(), reference.TextSelLength());
    }
}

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
    EXPECT_EQ(folder.ReadBytes("hráč.sav"), "x");
    EXPECT_TRUE(Host().FileExists(Cp("hráč.sav")));

    // Only plain names of files in the working folder are served.
    std::filesystem::create_directory(folder.Path() / "sub");
    for (const char* name : {"", ".", "..", "../pozice1.sav", "sub/x.sav", "sub\\x.sav", "sub"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Host().WriteFileAtomic(name, "y"));
        EXPECT_EQ(Host().ReadFile(name), std::nullopt);
        EXPECT_FALSE(Host().FileExists(name));
    }
    // No temporary file is left behind.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"hráč.sav", "pozice1.sav", "sub"}));
}

}  // namespace
}  // namespace ostrimar::test
