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
#include "ui/qt/pane_accessible.h"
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

// The announcer: a pixel in the window's corner that draws nothing. Shown
// with a new text as its name, it is a notification, which a screen reader
// speaks wherever its focus is.
class AnnouncerWidget : public QWidget {
  public:
    explicit AnnouncerWidget(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("Announcer"));
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 1, 1);
        hide();
    }

  protected:
    void paintEvent(QPaintEvent*) override {}
};

// What a screen reader is told of the window: a frame, not a filler; the
// hidden transcript a plain object without text, so its lines are no events.
QAccessibleInterface* WindowAccessible(const QString&, QObject* object) {
    if (auto* form = qobject_cast<TForm1*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* widget = qobject_cast<QWidget*>(object);
        widget && widget->objectName() == QLatin1String("Announcer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (auto* pane = qobject_cast<QPlainTextEdit*>(object);
        pane && (pane->objectName() == QLatin1String("MainMemo") ||
                 pane->objectName() == QLatin1String("InfoMemo")))
        return new PaneAccessible(pane);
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
    // The start menu is read with the window; what the start wrote is no news.
    toldGeneration_ = engine_->Model().Text().Generation();
    toldLines_ = engine_->Model().Text().LineCount();
    toldMenu_ = engine_->Model().Menu().Generation();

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
    if (model.Text().Generation() != toldGeneration_ || model.Text().LineCount() != toldLines_ ||
        model.Menu().Generation() != toldMenu_)
        ScheduleNews();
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
    // The engine put the caret into the pane that has the focus (it does so
    // after moving the focus): what follows the caret is read with the focus.
    if (model.Focus() == Pane::Text && model.Text().CaretRevision() != toldCaret_)
        TellWithFocus(MainMemo, model.Text());
    if (model.Focus() == Pane::Status && model.Status().CaretRevision() != toldStatusCaret_)
        TellWithFocus(InfoMemo, model.Status());
    toldCaret_ = model.Text().CaretRevision();
    toldStatusCaret_ = model.Status().CaretRevision();
    rendering_ = false;
}

void TForm1::RenderMenu() {
    const MenuModel& menu = engine_->Model().Menu();
    if (menu.Generation() != drawnMenuGeneration_ || menu.Count() > MainBox->count() ||
        (menu.Count() < MainBox->count() && trimRows_)) {
        drawnMenuGeneration_ = menu.Generation();
        // The rows are renamed in place, not made anew: a screen reader keeps
        // its place in the list (a destroyed row leaves it nowhere). A menu
        // is cleared and filled row by row, so the rows it no longer has go
        // once the key's work is done, or each new menu would take them all.
        if (trimRows_) {
            while (MainBox->count() > menu.Count()) delete MainBox->takeItem(MainBox->count() - 1);
        } else if (MainBox->count() > menu.Count()) {
            ScheduleNews();
        }
        MainBox->clearSelection();
        MainBox->setCurrentItem(nullptr, QItemSelectionModel::NoUpdate);
        for (int i = 0; i < menu.Count(); ++i) {
            const QString row = ToQt(menu.Rows()[static_cast<std::size_t>(i)]);
            if (i < MainBox->count()) {
                if (MainBox->item(i)->text() != row) MainBox->item(i)->setText(row);
            } else {
                MainBox->addItem(row);
            }
        }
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

void TForm1::TellWithFocus(QPlainTextEdit* pane, const TextModel& text) {
    // The text from the caret to the end is read as one line when the focus
    // arrives, if it is news: what the text pane has not told yet, or the
    // party status, which is new each time it is asked for.
    const int caret = text.SelStart();
    if (pane == MainMemo) {
        const int from = text.NewTextFrom(toldGeneration_, toldLines_);
        if (from >= text.Length() || caret != from) return;
        TakeUntoldText();
    }
    SetNews(pane, caret, text.Length());
}

void TForm1::RenderText(QPlainTextEdit* pane, const TextModel& text, DrawnText& drawn) {
    // What the engine does to the pane is told by the focus and the news, not
    // by the caret's events.
    QuietCaret quiet(pane);
    const bool rebuilt = text.Generation() != drawn.generation || text.LineCount() < drawn.lines;
    const bool appended = !rebuilt && text.LineCount() > drawn.lines;
    const bool caretAsked = text.CaretRevision() != drawn.caret;
    if (rebuilt || appended) SetNews(pane, 0, 0);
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
            // Read on from here line by line.
            SetNews(pane, 0, 0);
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

    Announcer = new AnnouncerWidget(this);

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

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && newsWhenActive_)
        ScheduleNews();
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
    if (event->type() == QEvent::FocusOut && watched != MainBox) {
        // Once left, the pane is read line by line when it is come back to.
        if (auto* pane = qobject_cast<QPlainTextEdit*>(watched)) SetNews(pane, 0, 0);
    }
    if (event->type() == QEvent::FocusIn) {
        FollowWidgetFocus();
        if (watched == MainBox) {
            MarkCurrentRow();
            // A list that gets the focus is read without its chosen row: name it.
            QTimer::singleShot(0, this, [this] {
                if (MainBox->currentItem() && MainBox->currentItem()->isSelected()) AnnounceRow();
            });
        }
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
            // Home and End go to the first and the last row also when none
            // is chosen yet (the list itself would take the first for both).
            if ((keyEvent->key() == Qt::Key_Home || keyEvent->key() == Qt::Key_End) &&
                !(keyEvent->modifiers() &
                  (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
                MenuModel& menu = engine_->Model().Menu();
                keyEvent->key() == Qt::Key_Home ? menu.MoveHome() : menu.MoveEnd();
                return true;
            }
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

void TForm1::AnnounceRow() {
    if (!MainBox->hasFocus()) return;
    // Only a chosen row is named: the first arrow key from none lands on the
    // first row, which must then be news. Without one the list is named.
    QListWidgetItem* item = MainBox->currentItem();
    const bool chosen = item && item->isSelected();
    QAccessibleEvent event(MainBox, QAccessible::Focus);
    if (chosen) event.setChild(MainBox->row(item));
    QAccessible::updateAccessibility(&event);
    if (spoken) spoken(Spoken::Row, chosen ? item->text() : MainBox->accessibleName());
}

QString TForm1::TakeUntoldText() {
    if (!engine_) return {};
    const TextModel& text = engine_->Model().Text();
    const int from = text.NewTextFrom(toldGeneration_, toldLines_);
    toldGeneration_ = text.Generation();
    toldLines_ = text.LineCount();
    if (from >= text.Length()) return {};
    return ToQt(std::string_view(text.Joined()).substr(static_cast<std::size_t>(from)));
}

void TForm1::ScheduleNews() {
    if (newsScheduled_) return;
    newsScheduled_ = true;
    // Once the key's or the tick's work is done: the text is then whole and
    // the focus where it ends up.
    QTimer::singleShot(0, this, [this] {
        newsScheduled_ = false;
        TellNews();
    });
}

void TForm1::TellNews() {
    if (!engine_ || closeConfirmed_) return;
    if (MainBox->count() > engine_->Model().Menu().Count()) {
        trimRows_ = true;
        drawnMenuGeneration_ = ~0ull;
        Render();
        trimRows_ = false;
    }
    // While a dialog is in front the news waits: the window's return is
    // read first, then the news.
    if (!isActiveWindow()) {
        newsWhenActive_ = true;
        return;
    }
    newsWhenActive_ = false;
    const WindowModel& model = engine_->Model();
    const QString news = TakeUntoldText();
    const bool newMenu = model.Menu().Generation() != toldMenu_;
    toldMenu_ = model.Menu().Generation();
    if (!news.trimmed().isEmpty()) {
        // Text that did not come with the focus (the clock's, or with the
        // option AutoFocus off): the announcer speaks it.
        Announce(news);
        return;
    }
    // A choice that only changed the menu: the new menu's row, or the list.
    if (newMenu && MainBox->hasFocus()) {
        MarkCurrentRow();
        AnnounceRow();
    }
}

void TForm1::Announce(const QString& text) {
    // Shown again with its new name: a notification a screen reader speaks
    // after what it is saying.
    Announcer->hide();
    Announcer->setAccessibleName(text);
    Announcer->show();
    if (spoken) spoken(Spoken::Announced, text);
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
