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

void PaneText::Clear() {
    lines_.clear();
    length_ = 0;
    selStart_ = selLength_ = 0;
    topPosition_ = 0;
    pending_ = Pending::None;
    scrollRows_ = scrollPages_ = 0;
}

void PaneText::AppendLine(const std::string& line) {
    if (!lines_.empty()) ++length_;
    length_ += static_cast<int>(line.size());
    lines_.push_back(line);
    // The text box scrolls to the line just written.
    pending_ = Pending::End;
}

void PaneText::SetSelection(int start, int length) {
    selStart_ = Clamp(start, 0, length_);
    selLength_ = Clamp(length, 0, length_ - selStart_);
    pending_ = Pending::Selection;
}

void PaneText::DropBefore(int position) {
    std::string joined;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i) joined += '\n';
        joined += lines_[i];
    }
    position = Clamp(position, 0, static_cast<int>(joined.size()));
    joined.erase(0, static_cast<std::size_t>(position));
    int selStart = std::max(0, selStart_ - position);
    int selLength = selLength_;
    int top = std::max(0, topPosition_ - position);
    lines_.clear();
    length_ = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= joined.size(); ++i) {
        if (i == joined.size() || joined[i] == '\n') {
            AppendLine(joined.substr(start, i - start));
            start = i + 1;
        }
    }
    selStart_ = Clamp(selStart, 0, length_);
    selLength_ = Clamp(selLength, 0, length_ - selStart_);
    topPosition_ = top;
    pending_ = Pending::None;
}

void PaneText::ScrollBy(int rows) {
    scrollRows_ += rows;
}

void PaneText::ScrollPage(int pages) {
    scrollPages_ += pages;
}

void PaneText::ScrollHome() {
    pending_ = Pending::Home;
    scrollRows_ = scrollPages_ = 0;
}

void PaneText::ScrollEnd() {
    pending_ = Pending::End;
    scrollRows_ = scrollPages_ = 0;
}

PaneText::View PaneText::Arrange(int width, int height) {
    View view;
    view.rows = WrapLines(lines_, width);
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
            const int first = RowAt(view.rows, selStart_);
            const int last = RowAt(view.rows, selStart_ + std::max(selLength_ - 1, 0));
            if (first < top || first >= top + height)
                top = first;
            else if (last >= top + height)
                top = std::min(first, last - height + 1);
            break;
        }
    }
    top += scrollRows_ + scrollPages_ * std::max(height - 1, 1);
    top = Clamp(top, 0, lastTop);
    pending_ = Pending::None;
    scrollRows_ = scrollPages_ = 0;
    topPosition_ = count > 0 ? view.rows[static_cast<std::size_t>(top)].position : 0;
    view.top = top;
    return view;
}

void MenuList::Clear() {
    rows_.clear();
    selected_ = -1;
    top_ = 0;
}

void MenuList::SetSelected(int row) {
    selected_ = row >= 0 && row < Count() ? row : -1;
}

void MenuList::MoveBy(int delta) {
    if (rows_.empty()) return;
    selected_ = selected_ < 0 ? 0 : Clamp(selected_ + delta, 0, Count() - 1);
}

void MenuList::MoveHome() {
    if (!rows_.empty()) selected_ = 0;
}

void MenuList::MoveEnd() {
    if (!rows_.empty()) selected_ = Count() - 1;
}

int MenuList::Arrange(int height) {
    height = std::max(height, 1);
    if (selected_ >= 0) {
        if (selected_ < top_) top_ = selected_;
        if (selected_ >= top_ + height) top_ = selected_ - height + 1;
    }
    top_ = Clamp(top_, 0, std::max(0, Count() - height));
    return top_;
}

}  // namespace ostrimar::tty
