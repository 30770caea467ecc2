// What a screen reader learns of the desktop window, read through Qt's
// accessibility interfaces (no AT-SPI needed), and the order of the focus
// and the selection announced after it.
#include <QAccessible>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "rules/boj.h"
#include "session/mainwindow.h"
#include "support/two_wolves.h"
#include "ui/qt/desktop_fixture.h"
#include "ui/qt/options_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_readform.h"

namespace ostrimar::test {
namespace {

// The guard asks the name (READ); the journal has a page to read.
const char* const kGame = R"(<ScenarioStart>nadvori</ScenarioStart>
<NewObject><ID>GlobalActions</ID><IntroText>Začíná hra.#Strážný se ptá: Jak se jmenuješ?#READ(S01);Vítej.#Brána je otevřená.</IntroText></NewObject>
<NewObject><ID>nadvori</ID><Type>okno</Type><Name>Nádvoří</Name></NewObject>
<NewObject><ID>hrdina</ID><Type>postava</Type><Name>Hrdina</Name></NewObject>
)";

// The focus changes and the selections announced to a screen reader, in order.
struct Seen {
    bool focus;
    QObject* object;
    int selectionStart = -1, selectionEnd = -1, cursor = -1;
};

QString Name(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(none)");
}

class Accessibility : public Desktop {
  protected:
    std::vector<Seen> events;

    virtual const char* Game() const { return kGame; }
    void SetUp() override {
        folder.WriteBytes("ostrimar.vmr", Cp1250File(Game()));
        Desktop::SetUp();
        QObject::connect(qApp, &QApplication::focusChanged, form.get(),
                         [this](QWidget*, QWidget* now) {
                             events.push_back({true, now});
                         });
        form->selectionAnnounced = [this](QPlainTextEdit* pane, int start, int end, int caret) {
            events.push_back({false, pane, start, end, caret});
        };
    }
    void ShowActive() {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }
    // True when a selection is announced on `pane` after the focus last came
    // to it, and the last one selects [start, end) with the caret at `start`.
    ::testing::AssertionResult SelectionFollowsFocus(QObject* pane, int start, int end) {
        int focus = -1, selection = -1;
        for (int i = 0; i < static_cast<int>(events.size()); ++i) {
            const Seen& e = events[static_cast<std::size_t>(i)];
            if (e.object != pane) continue;
            (e.focus ? focus : selection) = i;
        }
        if (focus < 0) return ::testing::AssertionFailure() << "the focus never came";
        if (selection < focus)
            return ::testing::AssertionFailure() << "no selection after the focus";
        const Seen& s = events[static_cast<std::size_t>(selection)];
        if (s.selectionStart != start || s.selectionEnd != end || s.cursor != start)
            return ::testing::AssertionFailure()
                   << "selection " << s.selectionStart << ".." << s.selectionEnd << " caret "
                   << s.cursor << ", expected " << start << ".." << end;
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Accessibility, ThePanesAndTheDialogsFieldsHaveNamesAndTheWindowIsAFrame) {
    struct Case {
        QObject* object;
        const char* name;
    } const cases[] = {
        {form->MainBox, "Nabídka"},
        {form->MainMemo, "Text"},
        {form->InfoMemo, "Družina"},
        {form->ReadForm()->ReadEdit, "Vlož text"},
        {form->ReadForm()->Button1, "OK"},
        {form->OptionsForm()->AutoFocusBox, "Automaticky přepínat kurzor při výpisu"},
        {form->OptionsForm()->SelectBox, "Vybrat text"},
        {form->OptionsForm()->ShortFightOutputBox, "V boji zobrazit jen poslední kolo"},
        {form->OptionsForm()->Button1, "OK"},
        {form->OptionsForm()->Button2, "Storno"},
    };
    for (const Case& c : cases) EXPECT_EQ(Name(c.object), QString::fromUtf8(c.name));

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Ostrimar");
    // The hidden transcript is no child of the window and has no text to read.
    for (int i = 0; i < window->childCount(); ++i)
        EXPECT_NE(window->child(i)->object(), form->ReportMemo);
    QAccessibleInterface* transcript = QAccessible::queryAccessibleInterface(form->ReportMemo);
    ASSERT_NE(transcript, nullptr);
    EXPECT_EQ(transcript->textInterface(), nullptr);
}

TEST_F(Accessibility, NewTextIsSelectedFromItsStartAfterTheFocusAndTheQuestionIsInTheDialog) {
    ShowActive();
    QString description, editDescription;
    ModalAnswerer answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<qt::TReadForm*>(modal);
        if (!dialog) return;
        description = dialog->accessibleDescription();
        editDescription =
            Name(dialog->ReadEdit) + " / " +
            QAccessible::queryAccessibleInterface(dialog->ReadEdit)->text(QAccessible::Description);
        dialog->ReadEdit->setText("Jirka");
        dialog->accept();
    });
    Eng().Model().Menu().Select(0);  // Nová hra
    QTest::keyClick(form->MainBox, Qt::Key_Return);
    QTest::qWait(50);
    EXPECT_EQ(answer.Answered(), 1);
    // The dialog reads what leads up to the question too; the field only
    // names itself, so the question is heard once.
    EXPECT_EQ(description, QString::fromUtf8("Začíná hra.\nStrážný se ptá: Jak se jmenuješ?"));
    EXPECT_EQ(editDescription, QString::fromUtf8("Vlož text / "));

    // The window comes back to the front when the dialog closes (a window
    // manager does that; the offscreen platform needs telling).
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::qWait(20);

    // The new text (after the answered question) has the focus; the caret
    // stands at its start, the anchor at its end.
    ASSERT_EQ(Eng().Model().Focus(), Pane::Text);
    EXPECT_TRUE(form->MainMemo->hasFocus());
    const int length = form->MainMemo->document()->characterCount() - 1;
    const int news = form->MainMemo->toPlainText().indexOf(QString::fromUtf8("Vítej."));
    EXPECT_EQ(form->MainMemo->textCursor().position(), news);
    EXPECT_EQ(form->MainMemo->textCursor().anchor(), length);
    EXPECT_TRUE(SelectionFollowsFocus(form->MainMemo, news, length));

    // Esc: the menu gets the focus with a current row to announce.
    events.clear();
    QTest::keyClick(form->MainMemo, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Menu);
    EXPECT_TRUE(form->MainBox->hasFocus());
    EXPECT_GE(form->MainBox->currentRow(), 0);
    // Only marked, not chosen: the first arrow still lands on the first row.
    EXPECT_EQ(Eng().Model().Menu().Selected(), -1);
    QTest::keyClick(form->MainBox, Qt::Key_Down);
    EXPECT_EQ(Eng().Model().Menu().Selected(), 0);

    // ";": the named status pane, its text selected from the start after the focus.
    events.clear();
    QTest::keyClick(form->MainBox, Qt::Key_Semicolon);
    QTest::qWait(20);
    EXPECT_TRUE(form->InfoMemo->hasFocus());
    const int statusLength = form->InfoMemo->document()->characterCount() - 1;
    EXPECT_GT(statusLength, 0);
    EXPECT_TRUE(SelectionFollowsFocus(form->InfoMemo, 0, statusLength));
}

// The line a screen reader reads at the caret.
QString LineAtCaret(QObject* pane) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(pane)->textInterface();
    int start = 0, end = 0;
    return text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
}

TEST_F(Accessibility, NewTextIsReadWithTheFocusAsOneLineUntilTheCaretMovesOrThePaneIsLeft) {
    ShowActive();
    ModalAnswerer answer([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<qt::TReadForm*>(modal)) dialog->accept();
    });
    Eng().Model().Menu().Select(0);  // Nová hra
    QTest::keyClick(form->MainBox, Qt::Key_Return);
    QTest::qWait(50);
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::qWait(20);
    ASSERT_TRUE(form->MainMemo->hasFocus());
    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(form->MainMemo)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form->MainMemo)->role(),
              QAccessible::EditableText);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->MainMemo)->state().readOnly);
    EXPECT_EQ(text->characterCount(), form->MainMemo->document()->characterCount() - 1);
    int start = -1, end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), QString::fromUtf8("Vítej.\nBrána je otevřená."));
    // The news, both its lines, is the line at the caret.
    EXPECT_EQ(LineAtCaret(form->MainMemo), QString::fromUtf8("Vítej.\nBrána je otevřená."));

    // The player moves: lines as the pane shows them, each with its break.
    QTest::keyClick(form->MainMemo, Qt::Key_Up);
    EXPECT_EQ(LineAtCaret(form->MainMemo), QString::fromUtf8("Strážný se ptá: Jak se jmenuješ?\n"));
    QTest::keyClick(form->MainMemo, Qt::Key_Down);
    EXPECT_EQ(LineAtCaret(form->MainMemo), QString::fromUtf8("Vítej.\n"));
    text->textAfterOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(text->text(start, end), QString::fromUtf8("Brána je otevřená."));
    text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, end);

    // The party status is news each time it is asked for; once left, a pane
    // is read line by line.
    QTest::keyClick(form->MainMemo, Qt::Key_Semicolon);
    QTest::qWait(20);
    ASSERT_TRUE(form->InfoMemo->hasFocus());
    EXPECT_EQ(LineAtCaret(form->InfoMemo), form->InfoMemo->toPlainText());
    QTest::keyClick(form->InfoMemo, Qt::Key_Escape);
    QTest::qWait(20);
    Eng().Model().Text().SetSelection(0, 5);
    EXPECT_EQ(LineAtCaret(form->MainMemo), QString::fromUtf8("Začíná hra.\n"));
}

TEST_F(Accessibility, TextWithoutTheFocusIsAnnouncedAndANewMenuOrTheReturnToItNamesTheRow) {
    ShowActive();
    std::vector<std::pair<qt::TForm1::Spoken, QString>> spoken;
    form->spoken = [&](qt::TForm1::Spoken how, const QString& what) {
        spoken.emplace_back(how, what);
    };
    QTest::qWait(20);
    spoken.clear();
    using S = qt::TForm1::Spoken;
    MenuModel& menu = Eng().Model().Menu();
    QListWidgetItem* first = form->MainBox->item(0);

    // A choice that only changes the menu: the same rows, renamed, and the
    // list (no row is chosen yet) or the chosen row is told.
    menu.Clear();
    for (const char* row : {"Náměstí", "Pobřežní cesta"}) menu.Add(Cp(row));
    QTest::qWait(20);
    EXPECT_EQ(form->MainBox->item(0), first);
    EXPECT_EQ(first->text(), QString::fromUtf8("Náměstí"));
    EXPECT_EQ(form->MainBox->count(), 2);
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_EQ(spoken[0], std::make_pair(S::Row, QString::fromUtf8("Nabídka")));
    menu.Clear();
    for (const char* row : {"Radnice", "Kovárna", "Přístav"}) menu.Add(Cp(row));
    menu.Select(1);
    QTest::qWait(20);
    ASSERT_EQ(spoken.size(), 2u);
    EXPECT_EQ(spoken[1], std::make_pair(S::Row, QString::fromUtf8("Kovárna")));

    // Text the clock writes, in the menu or in the text: the announcer, a
    // notification named by the text, speaks it once.
    form->tickAction = [&] {
        Eng().Window().OutputLine(Cp("Zvon odbíjí."), false);
        form->Timer1->stop();
    };
    form->Timer1->start();
    QTest::qWait(100);
    ASSERT_EQ(spoken.size(), 3u);
    EXPECT_EQ(spoken[2], std::make_pair(S::Announced, QString::fromUtf8("Zvon odbíjí.")));
    QAccessibleInterface* announcer = QAccessible::queryAccessibleInterface(form->Announcer);
    EXPECT_EQ(announcer->role(), QAccessible::Notification);
    EXPECT_EQ(announcer->text(QAccessible::Name), QString::fromUtf8("Zvon odbíjí."));
    EXPECT_FALSE(announcer->state().invisible);

    // Esc back from the text names the chosen row.
    Eng().Model().SetFocus(Pane::Text);
    QTest::qWait(20);
    QTest::keyClick(form->MainMemo, Qt::Key_Escape);
    QTest::qWait(20);
    ASSERT_EQ(spoken.size(), 4u);
    EXPECT_EQ(spoken[3], std::make_pair(S::Row, QString::fromUtf8("Kovárna")));
}

const char* const kGate = kTwoWolvesAtTheGate;

class AccessibilityAfterAFight : public Accessibility {
  protected:
    const char* Game() const override { return kGate; }
    void Choose(const char* row) {
        const auto& rows = Eng().Model().Menu().Rows();
        const auto at = std::find(rows.begin(), rows.end(), Cp(row));
        ASSERT_NE(at, rows.end()) << row;
        Eng().Model().Menu().Select(static_cast<int>(at - rows.begin()));
        QTest::keyClick(form->MainBox, Qt::Key_Return);
    }
};

// A screen reader reads from the caret: after a fight the caret stands at
// the start of each new text again, not where the fight's last turn began.
TEST_F(AccessibilityAfterAFight, NewTextAfterAFightIsSelectedFromItsStart) {
    ShowActive();
    Choose("Nová hra");
    Choose("V dohledu");
    Choose("Vlk");
    Choose("Zaútočit");
    // A blow may miss: the fight goes on until both wolves fall.
    for (int turn = 0; turn < 50 && Eng().Scenario().Fight->Running(); ++turn) {
        Choose("Zaútočit");
        Choose("Vlk");
    }
    ASSERT_FALSE(Eng().Scenario().Fight->Running());
    // Back to the menu, as a player does, and the next text.
    QTest::keyClick(form->MainMemo, Qt::Key_Escape);
    QTest::qWait(20);
    ASSERT_EQ(Eng().Model().Focus(), Pane::Menu);
    events.clear();
    Choose("Prostředí");
    QTest::qWait(20);
    ASSERT_EQ(Eng().Model().Focus(), Pane::Text);
    EXPECT_EQ(form->MainMemo->toPlainText(), QString::fromUtf8("Za branou je cesta."));
    const int length = form->MainMemo->document()->characterCount() - 1;
    EXPECT_EQ(form->MainMemo->textCursor().position(), 0);
    EXPECT_EQ(form->MainMemo->textCursor().anchor(), length);
    EXPECT_TRUE(SelectionFollowsFocus(form->MainMemo, 0, length));
}

}  // namespace
}  // namespace ostrimar::test
