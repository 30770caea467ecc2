// The text-input dialog of READ: one line of text, closed by Enter, Esc or
// its OK button, always with the typed text.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ostrimar::qt {

class TReadForm : public QDialog {
    Q_OBJECT

  public:
    explicit TReadForm(QWidget* parent);

    // Empties the line, shows the dialog modally and returns what was typed;
    // `question` is what a screen reader reads with it: the text
    // that leads up to the question, and the question.
    QString Ask(const QString& question = {});

    QLineEdit* ReadEdit = nullptr;
    QPushButton* Button1 = nullptr;

  public slots:
    // Esc and the close box end the dialog as OK does.
    void reject() override;
};

}  // namespace ostrimar::qt
