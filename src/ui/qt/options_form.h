// The options dialog: three check boxes over the option store, OK saves them
// to the options file, Storno puts the boxes back. It is not modal.
#pragma once

#include <QDialog>

#include "ui/options.h"

class QCheckBox;
class QPushButton;

namespace ostrimar::qt {

class QtHost;

class TOptionsForm : public QDialog {
    Q_OBJECT

  public:
    // The boxes show the store as start-up loaded it from the options file.
    TOptionsForm(OptionStore& store, QtHost& host, QWidget* parent);

    // Shows the dialog, or brings it to the front when it is open.
    void ShowModeless();

    QCheckBox* AutoFocusBox = nullptr;
    QCheckBox* SelectBox = nullptr;
    QCheckBox* ShortFightOutputBox = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

  public slots:
    // Esc: the Storno button.
    void reject() override;

  protected:
    // The close box only hides the dialog.
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Button1Click();
    void Button2Click();
    void LoadOptions();
    void PlaceButtons();
    void ShowSwitches(const OptionSwitches& switches);

    OptionStore& store_;
    QtHost& host_;
};

}  // namespace ostrimar::qt
