// What a screen reader is told of a text pane: its own accessible text, so
// that new text that takes the focus is read as one line from its start
// (a screen reader reads the line at the caret when the focus arrives), and
// the engine's own caret moves stay quiet.
#pragma once

#include <QAccessibleWidget>

class QPlainTextEdit;

namespace ostrimar::qt {

class PaneAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit PaneAccessible(QPlainTextEdit* pane);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  private:
    QPlainTextEdit* Pane() const;
    // The line at `offset`: as the pane wraps it, with its line break; the
    // whole news while the caret stands at its start.
    void LineAt(int offset, int* start, int* end) const;
};

// The news of `pane` is [start, end): read as one line while the caret stands
// at `start`. An empty range forgets it.
void SetNews(QPlainTextEdit* pane, int start, int end);

// While one lives, the text, caret and selection events of `pane` are not
// passed to a screen reader: what the engine writes and where it puts the
// caret is told by the focus and the announcer, once (a screen reader reads
// the difference between two selections, or an insertion where its focus
// happens to be).
class QuietCaret {
  public:
    explicit QuietCaret(QObject* pane);
    ~QuietCaret();
    QuietCaret(const QuietCaret&) = delete;
    QuietCaret& operator=(const QuietCaret&) = delete;

  private:
    bool owner_ = false;
};

}  // namespace ostrimar::qt
