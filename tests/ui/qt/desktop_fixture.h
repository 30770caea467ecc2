// The desktop window in a scratch working folder, and a helper that answers
// modal dialogs from inside their own event loop.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>

#include "support/fixture.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/vemra_f.h"

namespace ostrimar::test {

class Desktop : public ::testing::Test {
  protected:
    TempFolder folder;
    std::unique_ptr<qt::TForm1> form;

    void SetUp() override { Start(); }
    void TearDown() override { form.reset(); }

    // A new start of the program in the same folder.
    void Start() {
        form.reset();
        form = std::make_unique<qt::TForm1>(QString::fromStdString(folder.Path().string()));
    }

    qt::QtHost& Host() { return form->Host(); }
    Engine& Eng() { return form->GetEngine(); }
};

// Waits, inside whatever event loop runs, for a modal dialog and for `ready`,
// then lets `act` answer it. Gives up waiting for `ready` after a generous
// while, so a fault shows as a failed expectation rather than a hung test.
class ModalAnswerer {
  public:
    ModalAnswerer(std::function<void(QWidget*)> act, std::function<bool()> ready = {})
        : act_(std::move(act)), ready_(std::move(ready)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }
    int Answered() const { return answered_; }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (ready_ && !ready_() && ++waited_ < 2000) return;
        waited_ = 0;
        ++answered_;
        act_(modal);
    }

    std::function<void(QWidget*)> act_;
    std::function<bool()> ready_;
    QTimer timer_;
    int waited_ = 0;
    int answered_ = 0;
};

// Answers every close question with the next of `answers` (No when they run
// out) and keeps the questions' texts.
struct CloseAnswers {
    explicit CloseAnswers(std::vector<bool> yesOrNo) : answers(std::move(yesOrNo)) {}
    std::vector<bool> answers;
    std::vector<std::string> asked;
    ModalAnswerer answerer{[this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return;
        asked.push_back(box->text().toStdString());
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        // The game's language, whatever the system's.
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "Ano");
        EXPECT_EQ(box->button(QMessageBox::No)->text(), "Ne");
        bool yes = asked.size() <= answers.size() && answers[asked.size() - 1];
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
    }};
};

}  // namespace ostrimar::test
