/*
 * Gives the game's text panes an accessible text interface that answers screen-reader queries from
 * the pane's document and cursor, and treats a marked news range as a single line while the caret
 * stands at its start. SetNews stores that range as two dynamic properties on the pane, and LineAt
 * reads them back, so the interface object holds no state of its own. QuietCaret installs a global
 * accessibility update handler that drops the text, caret and selection events of one pane while
 * it lives, and restores the earlier handler when destroyed. Only one QuietCaret is active at a
 * time; later ones do nothing.
 */
#include "ui/qt/pane_accessible.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace ostrimar::qt {
namespace {

// Property names shared by SetNews, which writes them, and LineAt, which reads them.
const char* const kNewsStart = "ostrimarNewsStart";
const char* const kNewsEnd = "ostrimarNewsEnd";

// State of the one active QuietCaret; a null pane means none is active.
QObject* quietPane = nullptr;
QAccessible::UpdateHandler quietPrevious = nullptr;

// Events of other objects, and other event types from the quiet pane, pass through. The previous
// handler is reinstalled before forwarding, because updateAccessibility would otherwise call this
// handler again and recurse.
void PassAllButQuietCaret(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if (event->object() == quietPane &&
        (type == QAccessible::TextCaretMoved || type == QAccessible::TextSelectionChanged ||
         type == QAccessible::TextInserted || type == QAccessible::TextRemoved ||
         type == QAccessible::TextUpdated))
        return;
    // Hand the event on as if no handler were installed.
    QAccessible::installUpdateHandler(quietPrevious);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(PassAllButQuietCaret);
}

}  // namespace

PaneAccessible::PaneAccessible(QPlainTextEdit* pane)
    : QAccessibleWidget(pane, QAccessible::EditableText) {}

QPlainTextEdit* PaneAccessible::Pane() const {
    return static_cast<QPlainTextEdit*>(widget());
}

// Without this cast, screen readers would see the widget but not the text interface that the
// overrides below implement.
void* PaneAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

// The pane is a text edit, yet the player cannot type into it; this state says so while still
// allowing text to be selected.
QAccessible::State PaneAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString PaneAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Value) return Pane()->toPlainText();
    return QAccessibleWidget::text(t);
}

// Only index 0 exists; without a selection both offsets are 0.
void PaneAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const QTextCursor c = Pane()->textCursor();
    if (selectionIndex != 0 || !c.hasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
}

int PaneAccessible::selectionCount() const {
    return Pane()->textCursor().hasSelection() ? 1 : 0;
}

// There is only one selection, so adding one replaces it.
void PaneAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void PaneAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex != 0) return;
    QTextCursor c = Pane()->textCursor();
    c.clearSelection();
    Pane()->setTextCursor(c);
}

// Offsets are clamped to [0, characterCount]; the anchor goes to the start and the caret to the
// end.
void PaneAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) return;
    const int count = characterCount();
    QTextCursor c(Pane()->document());
    c.setPosition(std::clamp(startOffset, 0, count));
    c.setPosition(std::clamp(endOffset, 0, count), QTextCursor::KeepAnchor);
    Pane()->setTextCursor(c);
}

int PaneAccessible::cursorPosition() const {
    return Pane()->textCursor().position();
}

void PaneAccessible::setCursorPosition(int position) {
    QTextCursor c(Pane()->document());
    c.setPosition(std::clamp(position, 0, characterCount()));
    Pane()->setTextCursor(c);
}

// A negative end means the end of the text, and the end is never below the start. For "abc", (1,
// -1) gives "bc" and (2, 1) gives "".
QString PaneAccessible::text(int startOffset, int endOffset) const {
    const QString all = Pane()->toPlainText();
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset = endOffset < 0 ? static_cast<int>(all.size())
                              : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

// The document counts a final paragraph separator, so "ab" has 3 characters here less 1, which is
// 2.
int PaneAccessible::characterCount() const {
    return Pane()->document()->characterCount() - 1;
}

// The news range applies only when the caret is exactly at its start and the offset lies inside
// it. Its end is clamped in case the text has become shorter.
void PaneAccessible::LineAt(int offset, int* start, int* end) const {
    QPlainTextEdit* pane = Pane();
    const int count = characterCount();
    offset = std::clamp(offset, 0, count);
    const QVariant newsStart = pane->property(kNewsStart);
    const QVariant newsEnd = pane->property(kNewsEnd);
    if (newsStart.isValid() && newsEnd.isValid()) {
        const int s = newsStart.toInt(), e = std::min(newsEnd.toInt(), count);
        if (s < e && pane->textCursor().position() == s && offset >= s && offset < e) {
            *start = s;
            *end = e;
            return;
        }
    }
    // An offset that falls in no block uses the last block.
    QTextBlock block = pane->document()->findBlock(offset);
    if (!block.isValid()) block = pane->document()->lastBlock();
    // Example: a block at position 100 with 40 characters has length 41, so blockEnd is 140.
    const int blockEnd = block.position() + block.length() - 1;  // before its line break
    int s = block.position(), e = blockEnd;
    if (QTextLayout* layout = block.layout(); layout && layout->lineCount() > 0) {
        // Gives the wrapped, visual line. If that block wraps after 25 characters, offset 130
        // gives s 125 and e 140.
        const QTextLine line = layout->lineForTextPosition(offset - block.position());
        if (line.isValid()) {
            s = block.position() + line.textStart();
            e = s + line.textLength();
        }
    }
    // The last visual line of a block includes its line break (e becomes 141 above), except in the
    // final block, whose end is the text's end.
    if (e >= blockEnd && blockEnd < count) e = blockEnd + 1;
    *start = s;
    *end = std::min(e, count);
}

QString PaneAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
    // Other boundary types go to the library's default implementation, which works through text()
    // and characterCount().
    LineAt(offset, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString PaneAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset,
                                                          endOffset);
    // At the first line there is nothing before, so the range is empty at 0; otherwise the line
    // ending just before s is used.
    int s = 0, e = 0;
    LineAt(offset, &s, &e);
    if (s == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    LineAt(s - 1, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

QString PaneAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    if (boundaryType != QAccessible::LineBoundary)
        return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset,
                                                         endOffset);
    // At the last line the result is an empty range at the end; otherwise the line that starts at
    // e is used.
    int s = 0, e = 0;
    LineAt(offset, &s, &e);
    if (e >= characterCount()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    LineAt(e, startOffset, endOffset);
    return text(*startOffset, *endOffset);
}

// cursorRect is a thin caret, so the width is set to the character's advance, at least 1 pixel,
// using a space at the end of the text. The rectangle is then mapped to screen coordinates through
// the viewport.
QRect PaneAccessible::characterRect(int offset) const {
    QPlainTextEdit* pane = Pane();
    QTextCursor c(pane->document());
    c.setPosition(std::clamp(offset, 0, characterCount()));
    QRect r = pane->cursorRect(c);
    const QString ch = text(offset, offset + 1);
    r.setWidth(std::max(
        1, pane->fontMetrics().horizontalAdvance(ch.isEmpty() ? QStringLiteral(" ") : ch)));
    return QRect(pane->viewport()->mapToGlobal(r.topLeft()), r.size());
}

// Points outside the visible viewport give -1.
int PaneAccessible::offsetAtPoint(const QPoint& point) const {
    QPlainTextEdit* pane = Pane();
    const QPoint local = pane->viewport()->mapFromGlobal(point);
    if (!pane->viewport()->rect().contains(local)) return -1;
    return pane->cursorForPosition(local).position();
}

void PaneAccessible::scrollToSubstring(int, int) {}

// One run that covers the whole text, with no attributes.
QString PaneAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    (void)offset;
    return {};
}

// An empty or reversed range removes both properties, so LineAt goes back to wrapped lines.
void SetNews(QPlainTextEdit* pane, int start, int end) {
    if (start < end) {
        pane->setProperty(kNewsStart, start);
        pane->setProperty(kNewsEnd, end);
    } else {
        pane->setProperty(kNewsStart, QVariant());
        pane->setProperty(kNewsEnd, QVariant());
    }
}

// While another QuietCaret is active, this one owns nothing, and this pane is not quieted.
QuietCaret::QuietCaret(QObject* pane) {
    if (quietPane) return;  // one at a time
    owner_ = true;
    quietPane = pane;
    quietPrevious = QAccessible::installUpdateHandler(PassAllButQuietCaret);
}

// Only the owner restores the handler that was in place before it and clears the shared state.
QuietCaret::~QuietCaret() {
    if (!owner_) return;
    QAccessible::installUpdateHandler(quietPrevious);
    quietPane = nullptr;
    quietPrevious = nullptr;
}

}  // namespace ostrimar::qt
