#include "ui/tty/panes.h"

#include <algorithm>

#include "scenario/strutil.h"

namespace ostrimar::tty {

std::vector<WrappedRow> WrapLines(const std::vector<std::string>& lines, int width) {
    std::vector<WrappedRow> rows;
    width = std::max(width, 1);
    int position = 0;
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const int n = static_cast<int>(line.size());
        int begin = 0;
        do {
            int end = n;
            int next = n;
            if (n - begin > width) {
                // The last space that still lets the row fit; the space itself
                // may stand just past the row's last cell.
                int space = -1;
                for (int k = begin + width; k > begin; --k) {
                    if (line[static_cast<std::size_t>(k)] == ' ') {
                        space = k;
                        break;
                    }
                }
                if (space > begin) {
                    end = space;
                    // Trailing spaces of the row before a break.
                    while (end > begin && line[static_cast<std::size_t>(end - 1)] == ' ') --end;
                    if (end == begin) end = space;
                    next = space;
                    while (next < n && line[static_cast<std::size_t>(next)] == ' ') ++next;
                } else {
                    end = begin + width;
                    next = end;
                }
            }
            rows.push_back({i, begin, end, position + begin});
            begin = next;
        } while (begin < n);
        position += n + 1;
    }
    return rows;
}

int RowAt(const std::vector<WrappedRow>& rows, int position) {
    // The last row that begins at or before the position.
    auto it = std::upper_bound(rows.begin(), rows.end(), position,
                               [](int p, const WrappedRow& r) { return p < r.position; });
    if (it == rows.begin()) return 0;
    return static_cast<int>(it - rows.begin()) - 1;
}

void TextView::ScrollBy(int rows) {
    scrollRows_ += rows;
}

void TextView::ScrollPage(int pages) {
    scrollPages_ += pages;
}

void TextView::ScrollHome() {
    playerPending_ = Pending::Home;
    scrollRows_ = scrollPages_ = 0;
}

void TextView::ScrollEnd() {
    playerPending_ = Pending::End;
    scrollRows_ = scrollPages_ = 0;
}

void TextView::MoveCursor(int rows) {
    cursorMove_ += rows;
}

TextView::View TextView::Arrange(const TextModel& text, int width, int height) {
    const bool cleared = text.Generation() != seenGeneration_;
    const bool newText = text.LineCount() > 0 && (cleared || text.LineCount() > seenLines_);
    const int newFrom = text.NewTextFrom(seenGeneration_, seenLines_);
    const bool caretSet = text.CaretRevision() != seenCaret_;
    if (cleared) {
        // Cleared, or its beginning dropped: what stood at the top is gone.
        topPosition_ = 0;
        cursorPosition_ = 0;
        seenLines_ = 0;
        if (pending_ == Pending::Selection) pending_ = Pending::None;
    }
    // The text box scrolls to the line just written, unless the engine set
    // the caret after writing it.
    if (newText) pending_ = Pending::End;
    if (caretSet) pending_ = Pending::Selection;
    seenGeneration_ = text.Generation();
    seenLines_ = text.LineCount();
    seenCaret_ = text.CaretRevision();
    // Where the reading cursor goes: to the new text for a screen reader,
    // else to the caret the engine set.
    bool cursorSet = false;
    if (followNewText_ && newText) {
        cursorPosition_ = newFrom;
        cursorSet = true;
    } else if (caretSet) {
        cursorPosition_ = text.SelStart();
        cursorSet = true;
    }
    // The player presses keys after the text has changed, never before.
    const Pending player = playerPending_;
    if (playerPending_ != Pending::None) pending_ = playerPending_;
    playerPending_ = Pending::None;

    View view;
    view.rows = WrapLines(text.Lines(), width);
    height = std::max(height, 1);
    const int count = static_cast<int>(view.rows.size());
    const int lastTop = std::max(0, count - height);
    int top = RowAt(view.rows, topPosition_);
    switch (pending_) {
        case Pending::None:
            break;
        case Pending::Home:
            top = 0;
            break;
        case Pending::End:
            top = lastTop;
            break;
        case Pending::Selection: {
            // The beginning of the selection must show; as much of the rest as
            // fits below it follows.
            const int selStart = text.SelStart();
            const int first = RowAt(view.rows, selStart);
            const int last = RowAt(view.rows, selStart + std::max(text.SelLength() - 1, 0));
            if (first < top || first >= top + height)
                top = first;
            else if (last >= top + height)
                top = std::min(first, last - height + 1);
            break;
        }
    }
    const bool scrolled = scrollRows_ != 0 || scrollPages_ != 0 || player != Pending::None;
    top += scrollRows_ + scrollPages_ * std::max(height - 1, 1);
    top = Clamp(top, 0, lastTop);

    int cursorRow = RowAt(view.rows, cursorPosition_);
    int column =
        count > 0 ? cursorPosition_ - view.rows[static_cast<std::size_t>(cursorRow)].position : 0;
    if (cursorMove_ != 0 && count > 0) {
        cursorRow = Clamp(cursorRow + cursorMove_, 0, count - 1);
        column = 0;
        cursorSet = true;
    } else if (scrolled && count > 0) {
        // Paging takes the cursor along: to the first row shown, or to the
        // last row of the text after End.
        cursorRow = player == Pending::End ? count - 1 : top;
        column = 0;
    }
    // The cursor the player or the new text put somewhere must show.
    if (cursorSet && count > 0) {
        if (cursorRow < top) top = cursorRow;
        if (cursorRow >= top + height)
            top = followNewText_ && !cursorMove_ ? std::min(cursorRow, lastTop)
                                                 : cursorRow - height + 1;
        top = Clamp(top, 0, lastTop);
    }
    pending_ = Pending::None;
    scrollRows_ = scrollPages_ = cursorMove_ = 0;
    topPosition_ = count > 0 ? view.rows[static_cast<std::size_t>(top)].position : 0;
    if (count > 0) {
        const WrappedRow& row = view.rows[static_cast<std::size_t>(cursorRow)];
        column = Clamp(column, 0, std::max(row.end - row.begin, 0));
        cursorPosition_ = row.position + column;
    }
    view.top = top;
    view.cursorRow = cursorRow;
    view.cursorColumn = column;
    return view;
}

int MenuView::Arrange(const MenuModel& menu, int height) {
    if (menu.Generation() != seenGeneration_) {
        seenGeneration_ = menu.Generation();
        top_ = 0;
    }
    height = std::max(height, 1);
    const int selected = menu.Selected();
    if (selected >= 0) {
        if (selected < top_) top_ = selected;
        if (selected >= top_ + height) top_ = selected - height + 1;
    }
    top_ = Clamp(top_, 0, std::max(0, menu.Count() - height));
    return top_;
}

}  // namespace ostrimar::tty
