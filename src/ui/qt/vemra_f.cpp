#include "ui/qt/vemra_f.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTimer>

#include "engine/engine.h"
#include "ui/qt/options_form.h"
#include "ui/qt/qt_host.h"
#include "ui/qt/qt_look.h"
#include "ui/qt/qt_text.h"
#include "ui/qt/vemra_readform.h"

namespace ostrimar::qt {
namespace {

const QColor kWindowColour(137, 255, 187);
const QColor kPaneColour(239, 255, 254);
const QColor kCream(255, 251, 240);

// The designed client area; the anchored controls keep their distances to
// its edges.
const QSize kClient = ClientForOuter(788, 541);

// Rows of the menu list are 22 pixels high whatever the font asks for.
class RowHeightDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(22);
        return size;
    }
};

void StylePane(QPlainTextEdit* pane, const QFont& font) {
    pane->setFont(font);
    pane->setReadOnly(true);
    // Read-only, yet the caret moves with the keys: without scroll bars that
    // is how the player reads on.
    pane->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    pane->setTabChangesFocus(true);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setLineWidth(2);
    SetColour(pane, QPalette::Base, kPaneColour);
}

// What a screen reader is told of the window: a frame, not a filler; the
// hidden transcript a plain object without text, so its lines are no events.
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm1*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* memo = qobject_cast<QPlainTextEdit*>(object);
        memo && memo->objectName() == QLatin1String("ReportMemo"))
        return new QAccessibleWidget(memo, QAccessible::NoRole);
    return nullptr;
}

}  // namespace

std::optional<Key> PaneKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!ctrl && !alt) return Key::Enter;
            break;
        case Qt::Key_Escape:
            return Key::Esc;
        case Qt::Key_F4:
            // Alt+F4 belongs to the window manager.
            if (!alt) return Key::F4;
            break;
        case Qt::Key_Up:
            if (ctrl && !alt) return Key::CtrlUp;
            break;
        case Qt::Key_Down:
            if (ctrl && !alt) return Key::CtrlDown;
            break;
        default:
            break;
    }
    // The semicolon is a typed character, wherever the keyboard layout puts it.
    if (!ctrl && !alt && event.text() == QStringLiteral(";")) return Key::Semicolon;
    return std::nullopt;
}

TForm1::TForm1(const QString& workingFolder) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(WindowAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setAccessibleName(ToQt(kWindowCaption));
    setWindowTitle(ToQt(kWindowCaption));
    setAutoFillBackground(true);
    SetColour(this, QPalette::Window, kWindowColour);
    BuildControls();
    setMinimumSize(ClientForOuter(450, 250));
    resize(kClient);
    move(188, 122);
    PlaceControls();

    host_ = std::make_unique<QtHost>(*this, workingFolder);
    engine_ = std::make_unique<Engine>(*host_);
    engine_->Model().onTranscript = [this](const std::string& line) {
        ReportMemo->appendPlainText(ToQt(line));
    };
    engine_->Model().SetFocus(Pane::Menu);
    tickAction = [this] { engine_->TimerTick(); };
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    ConnectPlayerMoves();
    Render();

    // The dialogs come after the engine's start-up, which must not use them.
    readForm_ = new TReadForm(this);
    optionsForm_ = new TOptionsForm(*engine_, *host_, this);
}

TForm1::~TForm1() {
    Timer1->stop();
    // The widgets go after the engine; nothing may draw into them meanwhile.
    rendering_ = true;
    engine_.reset();
    host_.reset();
}

void TForm1::Render() {
    if (!engine_ || rendering_) return;
    rendering_ = true;
    RenderMenu();
    const WindowModel& model = engine_->Model();
    RenderText(MainMemo, model.Text(), drawnText_);
    RenderText(InfoMemo, model.Status(), drawnStatus_);
    if (model.FocusRevision() != drawnFocus_) {
        drawnFocus_ = model.FocusRevision();
        switch (model.Focus()) {
            case Pane::Menu:
                MarkCurrentRow();
                MainBox->setFocus();
                break;
            case Pane::Text:
                MainMemo->setFocus();
                break;
            case Pane::Status:
                InfoMemo->setFocus();
                break;
            case Pane::None:
                break;
        }
    }
    rendering_ = false;
}

void TForm1::RenderMenu() {
    const MenuModel& menu = engine_->Model().Menu();
    if (menu.Generation() != drawnMenuGeneration_ || menu.Count() != MainBox->count()) {
        drawnMenuGeneration_ = menu.Generation();
        MainBox->clear();
        for (const std::string& row : menu.Rows()) MainBox->addItem(ToQt(row));
    }
    // Qt may mark a row current without selecting it; only a selected row counts.
    QListWidgetItem* item = MainBox->currentItem();
    const int shown = item && item->isSelected() ? MainBox->row(item) : -1;
    if (shown == menu.Selected()) return;
    if (menu.Selected() >= 0) {
        MainBox->setCurrentRow(menu.Selected(), QItemSelectionModel::ClearAndSelect);
    } else {
        MainBox->clearSelection();
        MainBox->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
    }
}

void TForm1::MarkCurrentRow() {
    // A list without a current row is read as just "list": the selected row,
    // else the first, becomes current (not selected: that is no choice yet).
    if (MainBox->currentItem() || MainBox->count() == 0) return;
    const int row = engine_ ? std::max(engine_->Model().Menu().Selected(), 0) : 0;
    const bool was = rendering_;
    rendering_ = true;
    MainBox->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    rendering_ = was;
}

void TForm1::RenderText(QPlainTextEdit* pane, const TextModel& text, DrawnText& drawn) {
    const bool rebuilt = text.Generation() != drawn.generation || text.LineCount() < drawn.lines;
    const bool appended = !rebuilt && text.LineCount() > drawn.lines;
    const bool caretAsked = text.CaretRevision() != drawn.caret;
    if (rebuilt) {
        pane->setPlainText(ToQt(text.Joined()));
    } else if (appended) {
        QTextCursor end(pane->document());
        end.movePosition(QTextCursor::End);
        for (int i = drawn.lines; i < text.LineCount(); ++i) {
            if (i > 0) end.insertBlock();
            end.insertText(ToQt(text.Lines()[static_cast<std::size_t>(i)]));
        }
    }
    drawn.generation = text.Generation();
    drawn.lines = text.LineCount();
    drawn.caret = text.CaretRevision();
    QTextCursor shown = pane->textCursor();
    const int start = text.SelStart(), end = text.SelStart() + text.SelLength();
    if (!rebuilt && !appended && !caretAsked && shown.selectionStart() == start &&
        shown.selectionEnd() == end)
        return;
    // The caret at the start of the selection (the anchor at its end): a
    // screen reader reads on from the caret, so from where the new text begins.
    QTextCursor cursor(pane->document());
    cursor.setPosition(end);
    cursor.setPosition(start, QTextCursor::KeepAnchor);
    // Setting the cursor scrolls it into view; new lines without a new caret
    // scroll to the end, as an edit control does.
    pane->setTextCursor(cursor);
    if ((rebuilt || appended) && !caretAsked)
        pane->verticalScrollBar()->setValue(pane->verticalScrollBar()->maximum());
}

void TForm1::ConnectPlayerMoves() {
    connect(MainBox, &QListWidget::itemSelectionChanged, this, [this] {
        if (rendering_ || !engine_) return;
        QListWidgetItem* item = MainBox->currentItem();
        engine_->Model().Menu().Select(item && item->isSelected() ? MainBox->row(item) : -1);
    });
    auto follow = [this](QPlainTextEdit* pane, TextModel& (WindowModel::*which)()) {
        connect(pane, &QPlainTextEdit::cursorPositionChanged, this, [this, pane, which] {
            if (rendering_ || !engine_) return;
            QTextCursor c = pane->textCursor();
            (engine_->Model().*which)().PlayerSelected(c.selectionStart(),
                                                       c.selectionEnd() - c.selectionStart());
        });
    };
    follow(MainMemo, &WindowModel::Text);
    follow(InfoMemo, &WindowModel::Status);
}

void TForm1::FollowWidgetFocus() {
    if (rendering_ || !engine_) return;
    const QWidget* now = focusWidget();
    Pane pane = now == MainBox    ? Pane::Menu
                : now == MainMemo ? Pane::Text
                : now == InfoMemo ? Pane::Status
                                  : Pane::None;
    // Focus inside a dialog leaves the window's own focus as it was.
    if (pane == Pane::None || pane == engine_->Model().Focus()) return;
    engine_->Model().SetFocus(pane);
}

bool TForm1::focusNextPrevChild(bool next) {
    // Tab moves the widgets' focus; the model follows.
    const bool moved = QWidget::focusNextPrevChild(next);
    FollowWidgetFocus();
    return moved;
}

void TForm1::BuildControls() {
    MainBox = new QListWidget(this);
    MainBox->setObjectName(QStringLiteral("MainBox"));
    MainBox->setAccessibleName(QString::fromUtf8("Nabídka"));
    MainBox->setFont(ArialPx(19, true));
    MainBox->setSelectionMode(QAbstractItemView::SingleSelection);
    MainBox->setUniformItemSizes(true);
    MainBox->setItemDelegate(new RowHeightDelegate(MainBox));
    MainBox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    MainBox->setLineWidth(2);
    SetColour(MainBox, QPalette::Base, kPaneColour);

    MainMemo = new QPlainTextEdit(this);
    MainMemo->setObjectName(QStringLiteral("MainMemo"));
    MainMemo->setAccessibleName(QStringLiteral("Text"));
    StylePane(MainMemo, ArialPx(16, true));

    InfoMemo = new QPlainTextEdit(this);
    InfoMemo->setObjectName(QStringLiteral("InfoMemo"));
    InfoMemo->setAccessibleName(QString::fromUtf8("Družina"));
    StylePane(InfoMemo, ArialPx(15, false));
    // Reached by ";" and the mouse, not by Tab.
    InfoMemo->setFocusPolicy(Qt::ClickFocus);

    // Every output line goes here too; it is never shown. A window of its
    // own, so it is no part of the main window's accessible tree.
    ReportMemo = new QPlainTextEdit;
    ReportMemo->setParent(this, Qt::Window);
    ReportMemo->setObjectName(QStringLiteral("ReportMemo"));
    ReportMemo->setReadOnly(true);
    ReportMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    ReportMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReportMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ReportMemo->setFocusPolicy(Qt::NoFocus);
    SetColour(ReportMemo, QPalette::Base, kCream);
    ReportMemo->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(20);

    // Alt+F4 closes the window (after the question) also where no window
    // manager binds it.
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);

    setTabOrder(MainBox, MainMemo);
    for (QWidget* pane : {static_cast<QWidget*>(MainBox), static_cast<QWidget*>(MainMemo),
                          static_cast<QWidget*>(InfoMemo)})
        pane->installEventFilter(this);
    MainBox->setFocus();
}

void TForm1::CloseConfirmed() {
    closeConfirmed_ = true;
    close();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!closeConfirmed_ && !(engine_ && engine_->Window().QueryClose())) {
        event->ignore();
        return;
    }
    closeConfirmed_ = true;
    Timer1->stop();
    event->accept();
    // Leave every event loop, also that of a dialog the closing script
    // opened; the engine finishes its run before the program ends.
    QCoreApplication::quit();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    PlaceControls();
}

void TForm1::PlaceControls() {
    const int width = this->width();
    const int grow = height() - kClient.height();
    const WindowLayout layout = MainWindow::LayoutFor(width);
    MainBox->setGeometry(kMenuLeft, 24, layout.menuWidth, 370 + grow);
    MainMemo->setGeometry(layout.textLeft, 24, layout.textWidth, 370 + grow);
    InfoMemo->setGeometry(20, 408 + grow, 742 + width - kClient.width(), 82);
    ReportMemo->setGeometry(432, 208, 342 + width - kClient.width(), 114 + grow);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        FollowWidgetFocus();
        if (watched == MainBox) MarkCurrentRow();
        // After the focus event, which the toolkit sends once this returns.
        if (auto* pane = qobject_cast<QPlainTextEdit*>(watched))
            QTimer::singleShot(0, pane, [this, pane] { AnnounceSelection(pane); });
    }
    if (event->type() == QEvent::KeyPress && engine_) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        Pane pane = Pane::None;
        if (watched == MainBox) {
            pane = Pane::Menu;
            // A row that is only current (Qt marks one on focus) is no choice:
            // the first arrow key then lands on the first row.
            if (QListWidgetItem* item = MainBox->currentItem(); item && !item->isSelected())
                MainBox->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        } else if (watched == MainMemo) {
            pane = Pane::Text;
        } else if (watched == InfoMemo) {
            pane = Pane::Status;
        }
        if (auto key = PaneKey(*keyEvent); key && pane != Pane::None)
            engine_->Window().HandleKey(pane, *key);
    }
    // The pane still gets the key: arrows and paging stay the widget's.
    return QWidget::eventFilter(watched, event);
}

void TForm1::AnnounceSelection(QPlainTextEdit* pane) {
    const QTextCursor c = pane->textCursor();
    QAccessibleTextSelectionEvent event(pane, c.selectionStart(), c.selectionEnd());
    event.setCursorPosition(c.position());
    QAccessible::updateAccessibility(&event);
    if (selectionAnnounced)
        selectionAnnounced(pane, c.selectionStart(), c.selectionEnd(), c.position());
}

void TForm1::Timer1Timer() {
    // A dialog opened inside a tick runs the event loop again. Qt's own timer
    // bookkeeping does not fire a timer inside its own handler; the flag
    // keeps ticks from nesting whatever drives them.
    if (inTick_ || !tickAction) return;
    inTick_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{inTick_};
    tickAction();
}

}  // namespace ostrimar::qt
