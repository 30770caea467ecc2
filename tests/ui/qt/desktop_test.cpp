// The desktop main window: its build, the anchors, the keys, closing and the
// cycle timer.
#include <QFontInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include "session/hlavnimenu.h"
#include "session/options.h"
#include "ui/qt/desktop_fixture.h"
#include "ui/qt/options_form.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_readform.h"

namespace ostrimar::test {
namespace {

TEST_F(Desktop, StartsWithTheFocusInTheMenuAndTheClockStopped) {
    EXPECT_EQ(form->windowTitle(), "Ostrimar");
    EXPECT_EQ(Eng().Model().Focus(), Pane::Menu);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->Timer1->interval(), 20);
    EXPECT_TRUE(Eng().Menu().IsMenu("SystemMenu"));
    EXPECT_TRUE(form->MainMemo->isReadOnly());
    EXPECT_TRUE(form->InfoMemo->isReadOnly());
    // The status pane is reached by ";" only, never by Tab.
    EXPECT_EQ(form->InfoMemo->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_TRUE(form->ReportMemo->isHidden());

    // Tab goes from the menu to the text and back, past the status pane.
    QTest::keyClick(form->MainBox, Qt::Key_Tab);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Text);
    QTest::keyClick(form->MainMemo, Qt::Key_Tab);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Menu);
}

TEST_F(Desktop, PanesSpeakArialOrAFontOfTheSameMetrics) {
    struct Case {
        QWidget* pane;
        int pixels;
        bool bold;
    } const cases[] = {
        {form->MainBox, 19, true},
        {form->MainMemo, 16, true},
        {form->InfoMemo, 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pane->objectName().toStdString());
        QFontInfo info(c.pane->font());
        EXPECT_EQ(info.pixelSize(), c.pixels);
        EXPECT_EQ(info.bold(), c.bold);
        EXPECT_TRUE(info.family() == "Arial" || info.family() == "Liberation Sans")
            << info.family().toStdString();
    }
}

TEST_F(Desktop, ControlsFollowTheirAnchorsAndTheResizeRule) {
    struct Case {
        int width, height;
        QRect menu, text, status;
    } const cases[] = {
        // The designed client area of the 788 x 541 window.
        {780, 507, {20, 24, 265, 370}, {325, 24, 435, 370}, {20, 408, 742, 82}},
        {1000, 600, {20, 24, 340, 463}, {400, 24, 580, 463}, {20, 501, 962, 82}},
        // Smaller than the minimum size: the window stops there.
        {100, 100, {20, 24, 150, 79}, {210, 24, 212, 79}, {20, 117, 404, 82}},
    };
    form->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        form->resize(c.width, c.height);
        QCoreApplication::processEvents();
        EXPECT_EQ(form->MainBox->geometry(), c.menu);
        EXPECT_EQ(form->MainMemo->geometry(), c.text);
        EXPECT_EQ(form->InfoMemo->geometry(), c.status);
    }
}

TEST(DesktopKeys, QtKeysMapOntoTheKeyTable) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text;
        std::optional<Key> expected;
    } const cases[] = {
        {Qt::Key_Return, Qt::NoModifier, "\r", Key::Enter},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", Key::Enter},
        {Qt::Key_Return, Qt::ShiftModifier, "\r", Key::Enter},
        {Qt::Key_Return, Qt::ControlModifier, "", std::nullopt},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", Key::Esc},
        {Qt::Key_Semicolon, Qt::NoModifier, ";", Key::Semicolon},
        // A Czech layout types ";" with another key.
        {Qt::Key_Dead_Grave, Qt::ShiftModifier, ";", Key::Semicolon},
        {Qt::Key_Semicolon, Qt::ControlModifier, ";", std::nullopt},
        {Qt::Key_F4, Qt::NoModifier, "", Key::F4},
        {Qt::Key_F4, Qt::AltModifier, "", std::nullopt},
        {Qt::Key_Up, Qt::ControlModifier, "", Key::CtrlUp},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "", Key::CtrlDown},
        {Qt::Key_Up, Qt::NoModifier, "", std::nullopt},
        {Qt::Key_Down, Qt::NoModifier, "", std::nullopt},
        {Qt::Key_A, Qt::NoModifier, "a", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        QKeyEvent event(QEvent::KeyPress, c.key, c.mods, QString::fromLatin1(c.text));
        EXPECT_EQ(qt::PaneKey(event), c.expected);
    }
}

TEST_F(Desktop, KeysReachTheKeyTableAndTheListKeepsItsArrows) {
    for (const char* row : {"Nová hra", "Načti", "Konec"}) Eng().Model().Menu().Add(Cp(row));
    Eng().Model().Menu().Select(0);
    QTest::keyClick(form->MainBox, Qt::Key_Down);
    EXPECT_EQ(Eng().Model().Menu().Selected(), 1);

    QTest::keyClick(form->MainBox, Qt::Key_Semicolon, Qt::NoModifier);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Status);
    QTest::keyClick(form->InfoMemo, Qt::Key_F4);
    EXPECT_FALSE(form->OptionsForm()->isVisible());
    QTest::keyClick(form->InfoMemo, Qt::Key_Escape);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Menu);

    QTest::keyClick(form->MainBox, Qt::Key_F4);
    EXPECT_TRUE(form->OptionsForm()->isVisible());
    form->OptionsForm()->hide();

    Eng().Model().SetFocus(Pane::Text);
    QTest::keyClick(form->MainMemo, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Menu);
    Eng().Model().SetFocus(Pane::Text);
    QTest::keyClick(form->MainMemo, Qt::Key_F4);
    EXPECT_TRUE(form->OptionsForm()->isVisible());
    QTest::keyClick(form->MainMemo, Qt::Key_Return);
    EXPECT_EQ(Eng().Model().Focus(), Pane::Menu);
    EXPECT_EQ(Eng().Model().Menu().Selected(), 1);  // the keys left the list alone
}

TEST_F(Desktop, ARowThatIsOnlyMarkedIsNoChoiceAndTheFirstKeyGoesWhereItSays) {
    // The first key in a list without a chosen row: the arrows take the
    // first row, Home and End the first and the last.
    struct Case {
        Qt::Key key;
        int row;
    } const cases[] = {{Qt::Key_Down, 0}, {Qt::Key_Up, 0}, {Qt::Key_End, 3}, {Qt::Key_Home, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Eng().Model().Menu().Clear();  // the system menu's rows shown at start-up
        for (const char* row : {"Jdi", "Prostředí", "Inventář", "Menu"})
            Eng().Model().Menu().Add(Cp(row));
        // Qt marks a row when the list gets the focus, without selecting it.
        form->MainBox->setCurrentRow(2, QItemSelectionModel::NoUpdate);
        EXPECT_EQ(Eng().Model().Menu().Selected(), -1);
        QTest::keyClick(form->MainBox, c.key);
        EXPECT_EQ(Eng().Model().Menu().Selected(), c.row);
        EXPECT_EQ(form->MainBox->currentRow(), c.row);
    }
    QTest::keyClick(form->MainBox, Qt::Key_End);
    EXPECT_EQ(Eng().Model().Menu().Selected(), 3);
    Eng().Model().Menu().Select(7);
    EXPECT_EQ(Eng().Model().Menu().Selected(), -1);
}

TEST_F(Desktop, EveryWayOfClosingAsksOnceAndNoKeepsTheGame) {
    form->show();
    Host().SetTimerEnabled(true);
    {
        CloseAnswers close({false});
        EXPECT_FALSE(form->close());  // the close box
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->Timer1->isActive());
        ASSERT_EQ(close.asked.size(), 1u);
        EXPECT_EQ(close.asked[0], "Opravdu chcete ukončit hru?");
    }
    {
        // The script's end of the program asks through the engine, then the
        // window closes without asking again.
        CloseAnswers close({true});
        Eng().Window().RequestClose();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->Timer1->isActive());
        // The rest of the closing run neither restarts the clock nor asks again.
        Host().SetTimerEnabled(true);
        EXPECT_FALSE(form->Timer1->isActive());
        Eng().Window().RequestClose();
        EXPECT_EQ(close.asked.size(), 1u);
    }
    {
        // The keyboard.
        CloseAnswers close({false});
        Start();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form->MainBox, Qt::Key_F4, Qt::AltModifier);
        EXPECT_EQ(close.asked.size(), 1u);
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->OptionsForm()->isVisible());
    }
    CloseAnswers close({true});
    EXPECT_TRUE(form->close());
    EXPECT_EQ(close.asked.size(), 1u);
}

TEST_F(Desktop, TicksGoOnWhileAModalDialogIsOpen) {
    int ticks = 0;
    form->tickAction = [&] { ++ticks; };
    Host().SetTimerEnabled(true);

    int target = 3;
    ModalAnswerer answerer([](QWidget* modal) { modal->close(); }, [&] { return ticks >= target; });
    Host().InputText();
    EXPECT_GE(ticks, 3);
    target = ticks + 3;
    Host().AskCloseQuestion(Cp("Opravdu chcete ukončit hru?"));
    EXPECT_GE(ticks, target);
    EXPECT_EQ(answerer.Answered(), 2);
}

TEST_F(Desktop, ATickArrivingInsideATickIsSkipped) {
    int depth = 0, deepest = 0, ticks = 0, polls = 0;
    form->tickAction = [&] {
        ++ticks;
        deepest = std::max(deepest, ++depth);
        // The first tick runs a script that asks for a text; the dialog
        // stays open for many periods of the timer.
        if (ticks == 1) Host().InputText();
        --depth;
    };
    Host().SetTimerEnabled(true);
    ModalAnswerer answerer([](QWidget* modal) { modal->close(); }, [&] { return ++polls >= 40; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 10000));
    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace ostrimar::test
