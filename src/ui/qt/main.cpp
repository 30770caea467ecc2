// The desktop program: the game in a window, the current folder as the
// working folder. It takes no command-line arguments.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "session/mainwindow.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_f.h"

int main(int argc, char** argv) {
    // Qt sees the program's name only, so no argument changes anything.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    const QString title = ostrimar::qt::ToQt(ostrimar::kWindowCaption);
    QApplication::setApplicationName(title);
    QApplication::setApplicationDisplayName(title);
    // Dialogs and message boxes in the window's typeface.
    QApplication::setFont(ostrimar::qt::ArialPx(13, false));

    ostrimar::qt::TForm1 form(QDir::currentPath());
    form.show();

    // For the test suite only: start, then leave as a confirmed close does.
    if (qEnvironmentVariableIsSet("OSTRIMAR_TEST_QUIT_AFTER_START"))
        QTimer::singleShot(0, &form, [&form] { form.CloseConfirmed(); });
    return QApplication::exec();
}
