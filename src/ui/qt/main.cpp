// The desktop program: the game in a window. It plays in the folder the
// shared start-up chose; it takes only --help and --version.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "engine/engine.h"
#include "scenario/cp1250.h"
#include "session/mainwindow.h"
#include "ui/common/startup.h"
#include "ui/common/warnings.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_f.h"

int main(int argc, char** argv) {
    if (const auto status = ostrimar::frontend::StartGameProgram(
            {"ostrimar", "Plays the Czech text adventure \"Ostrimar\" in a window."}, argc, argv))
        return *status;
    // Qt sees the program's name only, so no argument changes anything.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    const QString title = ostrimar::qt::ToQt(ostrimar::kWindowCaption);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // The desktop entry and the icon of an installed game.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(ostrimar::frontend::kAppId));
    QApplication::setWindowIcon(QIcon::fromTheme(QString::fromLatin1(ostrimar::frontend::kAppId)));
    // Dialogs and message boxes in the window's typeface.
    QApplication::setFont(ostrimar::qt::ArialPx(13, false));

    ostrimar::qt::TForm1 form(QDir::currentPath());
    // Playtest warnings for authors, on standard error.
    if (ostrimar::frontend::WarningsAsked())
        ostrimar::frontend::SendWarnings(form.GetEngine(), std::cerr);
    form.show();

    // For the test suite only: start, then leave as a confirmed close does.
    if (qEnvironmentVariableIsSet("OSTRIMAR_TEST_QUIT_AFTER_START"))
        QTimer::singleShot(0, &form, [&form] { form.CloseConfirmed(); });
    return QApplication::exec();
}
