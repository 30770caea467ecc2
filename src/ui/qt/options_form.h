// The options dialog: three check boxes drawn from the window model, OK and
// Storno pressed through the main window's rules. It is not modal.
#pragma once

#include <QDialog>

#include "session/options.h"

namespace ostrimar {
class EngineContext;
}

class QCheckBox;
class QPushButton;

namespace ostrimar::qt {

class QtHost;

class TOptionsForm : public QDialog {
    Q_OBJECT

  public:
    TOptionsForm(EngineContext& engine, QtHost& host, QWidget* parent);

    // Shows the dialog with the model's boxes, or brings it to the front
    // when it is open.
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
    void PlaceButtons();
    void ShowSwitches(const OptionSwitches& switches);
    OptionSwitches Ticked() const;

    EngineContext& engine_;
    QtHost& host_;
};

}  // namespace ostrimar::qt
