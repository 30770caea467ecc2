// The contents of the terminal window's panes without curses: lines,
// selection and how far each pane is scrolled. Scroll positions are kept as
// text positions, not row numbers, so a resize that re-wraps the text keeps
// the same text at the top.
#pragma once

#include <string>
#include <vector>

namespace ostrimar::tty {

// One screen row of a wrapped line: bytes [begin, end) of line `line`;
// `position` is the text position of `begin`.
struct WrappedRow {
    int line = 0;
    int begin = 0;
    int end = 0;
    int position = 0;
};

// Wraps cp1250 lines (one byte, one cell) at word boundaries into rows of at
// most `width` cells. A word longer than a row is cut. The spaces at a break
// end the row and are not shown. Every line, even an empty one, has a row.
std::vector<WrappedRow> WrapLines(const std::vector<std::string>& lines, int width);

// The row that shows text position `position` (the last row for positions
// past the end; 0 without rows).
int RowAt(const std::vector<WrappedRow>& rows, int position);

// A read-only multi-line text: the game text pane and the status pane.
// Positions count characters from 0, each line break counting as one.
class PaneText {
  public:
    void Clear();
    void AppendLine(const std::string& line);
    const std::vector<std::string>& Lines() const { return lines_; }
    int LineCount() const { return static_cast<int>(lines_.size()); }
    int Length() const { return length_; }

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    // Clamped to the text; brings the selection into view at the next Arrange.
    void SetSelection(int start, int length);
    void DropBefore(int position);

    // Scrolling by the player; applied at the next Arrange.
    void ScrollBy(int rows);
    void ScrollPage(int pages);
    void ScrollHome();
    void ScrollEnd();

    struct View {
        std::vector<WrappedRow> rows;
        int top = 0;  // first row shown
    };
    // Wraps for a pane of `width` × `height` cells and settles the scroll:
    // what was asked for since the last call, else the same text at the top.
    View Arrange(int width, int height);

  private:
    enum class Pending { None, Selection, End, Home };

    std::vector<std::string> lines_;
    int length_ = 0;
    int selStart_ = 0;
    int selLength_ = 0;
    int topPosition_ = 0;
    Pending pending_ = Pending::None;
    int scrollRows_ = 0;
    int scrollPages_ = 0;
};

// The menu list: rows, the selected one (-1 for none) and the first row shown.
class MenuList {
  public:
    void Clear();
    void Add(const std::string& row) { rows_.push_back(row); }
    const std::vector<std::string>& Rows() const { return rows_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    int Selected() const { return selected_; }
    // A row outside the list selects none, as the list box does.
    void SetSelected(int row);

    // The player's moves, as in a list box: with no row selected any move
    // selects the first row.
    void MoveBy(int delta);
    void MoveHome();
    void MoveEnd();

    // The first row shown in a list `height` rows high, keeping the
    // selected row in view.
    int Arrange(int height);

  private:
    std::vector<std::string> rows_;
    int selected_ = -1;
    int top_ = 0;
};

}  // namespace ostrimar::tty
