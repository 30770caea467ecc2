/*
 * Builds the non-modal options dialog: three bold white check boxes on a dark green, partly
 * transparent background, with OK and Storno buttons kept at a fixed distance from the
 * bottom-right corner. The boxes are first filled from the engine's saved options, and each toggle
 * then writes all three ticks into the window model. OK passes the ticks to the main window's
 * confirm step and reports a failed save in a message box. Storno and Esc cancel through the main
 * window and reload the saved options.
 */
#include "ui/qt/options_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QMessageBox>
#include <QPushButton>

#include "scenario/engine_context.h"
#include "session/mainwindow.h"
#include "session/window_model.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/qt_look.h"

namespace ostrimar::qt {
namespace {

// The designed client area: outer 361 by 277 less the frame gives 353 by 243, used for the first
// size and for the button offsets.
const QSize kClient = ClientForOuter(361, 277);

// Every box starts at x 24 and is 17 pixels high; white text stands out on the dark green
// background.
QCheckBox* MakeBox(QWidget* parent, const char* utf8Caption, int top, int width) {
    auto* box = new QCheckBox(QString::fromUtf8(utf8Caption), parent);
    box->setGeometry(24, top, width, 17);
    box->setFont(ArialPx(13, true));
    SetColour(box, QPalette::WindowText, Qt::white);
    return box;
}

QPushButton* MakeButton(QWidget* parent, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setFont(ArialPx(13, true));
    button->resize(75, 25);
    return button;
}

}  // namespace

TOptionsForm::TOptionsForm(EngineContext& engine, QtHost& host, QWidget* parent)
    : QDialog(parent), engine_(engine), host_(host) {
    setWindowTitle(QString::fromUtf8("Ostrimar 1.0a - nastavení"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(false);
    resize(kClient);
    move(408, 109);
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, QColor(0, 85, 34));
    setWindowOpacity(200.0 / 255.0);

    AutoFocusBox = MakeBox(this, "Automaticky přepínat kurzor při výpisu", 32, 297);
    SelectBox = MakeBox(this, "Vybrat text", 56, 105);
    ShortFightOutputBox = MakeBox(this, "V boji zobrazit jen poslední kolo", 80, 297);

    Button1 = MakeButton(this, QStringLiteral("OK"));
    Button1->setDefault(true);
    Button2 = MakeButton(this, QStringLiteral("Storno"));
    connect(Button1, &QPushButton::clicked, this, &TOptionsForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TOptionsForm::Button2Click);

    PlaceButtons();
    setTabOrder(AutoFocusBox, SelectBox);
    setTabOrder(SelectBox, ShortFightOutputBox);
    setTabOrder(ShortFightOutputBox, Button1);
    setTabOrder(Button1, Button2);

    // The engine read the options file at start-up; the boxes follow.
    ShowSwitches(engine_.Options().Switches());
    // Connected after the first fill, and ShowSwitches blocks signals too, so only the player's
    // clicks reach the model.
    for (QCheckBox* box : {AutoFocusBox, SelectBox, ShortFightOutputBox})
        connect(box, &QCheckBox::toggled, this,
                [this] { engine_.Model().SetOptionBoxes(Ticked()); });
}

// Same field order as OptionSwitches is filled in ShowSwitches: autoFocus, select,
// shortFightOutput.
OptionSwitches TOptionsForm::Ticked() const {
    return {AutoFocusBox->isChecked(), SelectBox->isChecked(), ShortFightOutputBox->isChecked()};
}

// A hidden dialog is refilled from the model before it is shown; an open one keeps the player's
// ticks and is only brought to the front.
void TOptionsForm::ShowModeless() {
    if (!isVisible()) {
        ShowSwitches(engine_.Model().OptionBoxes());
        show();
        return;
    }
    raise();
    activateWindow();
}

void TOptionsForm::ShowSwitches(const OptionSwitches& switches) {
    // The blockers stop setChecked from emitting toggled, so filling the boxes never calls
    // SetOptionBoxes; they unblock when this scope ends.
    const QSignalBlocker b1(AutoFocusBox), b2(SelectBox), b3(ShortFightOutputBox);
    AutoFocusBox->setChecked(switches.autoFocus);
    SelectBox->setChecked(switches.select);
    ShortFightOutputBox->setChecked(switches.shortFightOutput);
}

void TOptionsForm::Button1Click() {
    // A file that cannot be written gets a message box here, with the
    // system's words, rather than a line in the game text.
    const bool saved = engine_.Window().ConfirmOptions(Ticked(), false);
    // Hidden whether or not the save worked, so the warning is parented to the main window and not
    // to this dialog.
    hide();
    // The choice holds for this run; the player learns it will not survive.
    if (!saved)
        QMessageBox::warning(
            parentWidget(), QString(),
            QString::fromUtf8("Nastavení se nepodařilo uložit do souboru %1: %2")
                .arg(QString::fromUtf8(kOptionsFileName.data(), kOptionsFileName.size()),
                     host_.LastWriteError()));
}

void TOptionsForm::Button2Click() {
    hide();
    engine_.Window().CancelOptions();
    ShowSwitches(engine_.Options().Switches());
}

// Esc goes through Storno, so it cancels through the main window instead of only hiding.
void TOptionsForm::reject() {
    Button2Click();
}

// Closing does not call Button2Click: the dialog hides and the model keeps whatever is ticked.
void TOptionsForm::closeEvent(QCloseEvent* event) {
    event->accept();
}

void TOptionsForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceButtons();
}

// Example: a window 100 pixels wider than 353 gives right = 100, so OK goes to x 267 and Storno to
// x 355.
void TOptionsForm::PlaceButtons() {
    // Both buttons keep their distance to the right and bottom edges.
    const int right = width() - kClient.width();
    const int bottom = height() - kClient.height();
    Button1->move(167 + right, 200 + bottom);
    Button2->move(255 + right, 200 + bottom);
}

}  // namespace ostrimar::qt
