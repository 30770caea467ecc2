#include "ui/qt/vemra_readform.h"

#include <QLineEdit>
#include <QPushButton>

#include "ui/qt/qt_look.h"

namespace ostrimar::qt {

TReadForm::TReadForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("Vlož text"));
    setAccessibleName(windowTitle());
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(339, 40);
    move(192, 114);
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, Qt::black);

    ReadEdit = new QLineEdit(this);
    ReadEdit->setGeometry(8, 9, 289, 21);
    ReadEdit->setAccessibleName(QString::fromUtf8("Vlož text"));

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(304, 8, 27, 25);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);

    setTabOrder(ReadEdit, Button1);
}

QString TReadForm::Ask(const QString& question) {
    // The question stands in the game text behind the dialog; a screen
    // reader reads it once, with the dialog (the field only names itself).
    setAccessibleDescription(question);
    ReadEdit->clear();
    ReadEdit->setFocus();
    exec();
    return ReadEdit->text();
}

void TReadForm::reject() {
    accept();
}

}  // namespace ostrimar::qt
