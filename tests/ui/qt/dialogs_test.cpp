// The text-input dialog of READ and the options dialog.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "session/options.h"
#include "ui/qt/desktop_fixture.h"
#include "ui/qt/options_form.h"
#include "ui/qt/vemra_readform.h"

namespace ostrimar::test {
namespace {

// Opens the READ dialog once for each way of closing it and checks that every way, Esc and the
// close box included, hands back the typed text rather than an empty one.
TEST_F(Desktop, TextInputGivesTheTypedTextHoweverItIsClosed) {
    // The same dialog widget serves every case, so each answer first checks that the line was
    // cleared after the previous question.
    qt::TReadForm* dialog = form->ReadForm();
    EXPECT_EQ(dialog->windowTitle(), "Vlož text");
    struct Case {
        const char* way;
        std::function<void()> close;
    } const cases[] = {
        {"Enter", [&] { QTest::keyClick(dialog->ReadEdit, Qt::Key_Return); }},
        {"Esc", [&] { QTest::keyClick(dialog->ReadEdit, Qt::Key_Escape); }},
        {"OK", [&] { dialog->Button1->click(); }},
        {"close box", [&] { dialog->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // The answerer receives the modal widget once it is shown; the test checks it is this
        // dialog, types into it and closes it the case's way.
        ModalAnswerer answerer([&](QWidget* modal) {
            EXPECT_EQ(modal, dialog);
            // Each question starts with an empty line.
            EXPECT_TRUE(dialog->ReadEdit->text().isEmpty());
            // The text mixes Czech letters and brackets; InputText must return it equal to Cp of
            // the same string, so the conversion from Qt's text is exact for these characters.
            dialog->ReadEdit->insert(QString::fromUtf8("Kůň [skáče]"));
            c.close();
        });
        EXPECT_EQ(Host().InputText(), Cp("Kůň [skáče]"));
        EXPECT_EQ(answerer.Answered(), 1);
        // Whichever way it was closed, the dialog ends hidden and was answered exactly once.
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Adds access to the options dialog; Boxes reads its three check boxes in the order OptionSwitches
// takes them: AutoFocus, Select, ShortFightOutput.
class OptionsDialog : public Desktop {
  protected:
    qt::TOptionsForm& Dialog() { return *form->OptionsForm(); }
    OptionSwitches Boxes() {
        return {Dialog().AutoFocusBox->isChecked(), Dialog().SelectBox->isChecked(),
                Dialog().ShortFightOutputBox->isChecked()};
    }
    // Opens through the engine's window, as the game does, and asserts the dialog is visible so
    // later steps never act on a hidden one.
    void Open() {
        Eng().Window().ShowOptions();
        ASSERT_TRUE(Dialog().isVisible());
    }
};

TEST_F(OptionsDialog, ShowsTheOptionsUnderTheirCaptionsWithoutBlockingTheWindow) {
    EXPECT_EQ(Dialog().windowTitle(), "Ostrimar 1.0a - nastavení");
    EXPECT_EQ(Dialog().AutoFocusBox->text(), "Automaticky přepínat kurzor při výpisu");
    EXPECT_EQ(Dialog().SelectBox->text(), "Vybrat text");
    EXPECT_EQ(Dialog().ShortFightOutputBox->text(), "V boji zobrazit jen poslední kolo");
    EXPECT_EQ(Dialog().Button1->text(), "OK");
    EXPECT_EQ(Dialog().Button2->text(), "Storno");
    EXPECT_TRUE(Dialog().Button1->isDefault());
    // With no options file the boxes start with AutoFocus and Select ticked and ShortFightOutput
    // not.
    EXPECT_EQ(Boxes(), (OptionSwitches{true, true, false}));

    Open();
    // The dialog is modeless: no modal widget is active while it is open.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Opening it again while it is open keeps the one dialog.
    Eng().Window().ShowOptions();
    EXPECT_TRUE(Dialog().isVisible());

    // Start rebuilds the session after the file is written, so the boxes are filled again from a
    // file that sets only AutoFocus=0.
    folder.WriteBytes("ostrimar.cfg", "AutoFocus=0\r\n");
    Start();
    EXPECT_EQ(Boxes(), OptionSwitches{});
}

// Each step flips Select and then ends the dialog one way; boxesAfter is what the boxes show,
// storeAfter what the engine's options hold, and file the exact bytes expected in ostrimar.cfg.
TEST_F(OptionsDialog, OkSavesTheBoxesAndStornoPutsThemBack) {
    struct Step {
        const char* what;
        std::function<void()> act;
        OptionSwitches boxesAfter;
        OptionSwitches storeAfter;
        const char* file;  // nullptr: no options file
    } const steps[] = {
        {"Storno",
         [&] { Dialog().Button2->click(); },
         {true, true, false},
         {true, true, false},
         nullptr},
        {"Esc",
         [&] { QTest::keyClick(&Dialog(), Qt::Key_Escape); },
         {true, true, false},
         {true, true, false},
         nullptr},
        {"OK",
         [&] { Dialog().Button1->click(); },
         {true, false, false},
         {true, false, false},
         "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=0\r\n"},
        // The close box only hides: the boxes stay as ticked, nothing is saved.
        {"close box",
         [&] { Dialog().close(); },
         {true, true, false},
         {true, false, false},
         "AutoFocus=1\r\nSelect=0\r\nShortFightOutput=0\r\n"},
    };
    // The steps share one dialog and one store in order, so the close-box step begins after OK
    // saved Select=0: its flip back to ticked shows only in the box, while the store and the file
    // keep OK's values.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Open();
        Dialog().SelectBox->setChecked(!Dialog().SelectBox->isChecked());
        s.act();
        EXPECT_FALSE(Dialog().isVisible());
        EXPECT_EQ(Boxes(), s.boxesAfter);
        EXPECT_EQ(Eng().Options().Switches(), s.storeAfter);
        // Storno and Esc write nothing, so the file exists only from the OK step on.
        EXPECT_EQ(std::filesystem::exists(folder.Path() / "ostrimar.cfg"), s.file != nullptr);
        if (s.file) {
            // OK writes all three names, each as 1 or 0 and each line ending in CR LF.
            EXPECT_EQ(folder.ReadBytes("ostrimar.cfg"), s.file);
        }
    }
}

// Storno restores the values from the file, not from the store: ShortFightOutput, set to 0 in the
// store before the dialog opened, is on again because the file says 1.
TEST_F(OptionsDialog, StornoTakesTheFileBackOverTheStore) {
    folder.WriteBytes("ostrimar.cfg", "AutoFocus=1\r\nSelect=1\r\nShortFightOutput=1\r\n");
    Start();
    Eng().Options().SetOption("ShortFightOutput", "0");
    Open();
    Dialog().Button2->click();
    EXPECT_TRUE(Eng().Options().IsOn("ShortFightOutput"));
    EXPECT_TRUE(Dialog().ShortFightOutputBox->isChecked());
}

TEST_F(OptionsDialog, AnOptionsFileThatCannotBeWrittenIsReported) {
    // A folder with the options file's name makes writing that file fail.
    std::filesystem::create_directory(folder.Path() / "ostrimar.cfg");
    std::string told;
    // Only a message box is handled here: its text is kept and the box accepted.
    ModalAnswerer answerer([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            told = box->text().toStdString();
            box->accept();
        }
    });
    Open();
    Dialog().ShortFightOutputBox->setChecked(true);
    Dialog().Button1->click();
    EXPECT_FALSE(Dialog().isVisible());
    // The report names the file that could not be written.
    EXPECT_NE(told.find("ostrimar.cfg"), std::string::npos) << told;
    // The choice holds for this run all the same.
    EXPECT_TRUE(Eng().Options().IsOn("ShortFightOutput"));
}

}  // namespace
}  // namespace ostrimar::test
