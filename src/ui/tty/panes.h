// The contents of the terminal window's panes without curses: lines,
// selection and how far each pane is scrolled. Scroll positions are kept as
// text positions, not row numbers, so a resize that re-wraps the text keeps
// the same text at the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "session/window_model.h"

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

// How far the player has scrolled a text of the window model (the game text
// or the party status). The text itself is the model's; the view follows
// what changed in it since the last Arrange: new lines bring the end into
// view, a caret set by the engine brings the caret in, a cleared text starts
// at the top.
class TextView {
  public:
    // Scrolling by the player; applied at the next Arrange.
    void ScrollBy(int rows);
    void ScrollPage(int pages);
    void ScrollHome();
    void ScrollEnd();
    // The player's ↑ and ↓: the reading cursor (where the terminal's cursor,
    // and so a screen reader, stands) moves by rows, and the view follows it.
    void MoveCursor(int rows);
    // For screen readers: text that is new since the last Arrange puts the
    // cursor where it begins (every line of a fight turn, not only the
    // caret's "*Na řadě*"), also when the clock wrote it.
    void SetFollowNewText(bool on) { followNewText_ = on; }

    struct View {
        std::vector<WrappedRow> rows;
        int top = 0;  // first row shown
        // The reading cursor: a row of `rows` and a column in it.
        int cursorRow = 0;
        int cursorColumn = 0;
    };
    // Wraps for a pane of `width` × `height` cells and settles the scroll:
    // what was asked for since the last call, else the same text at the top.
    View Arrange(const TextModel& text, int width, int height);

  private:
    enum class Pending { None, Selection, End, Home };

    int topPosition_ = 0;
    Pending pending_ = Pending::None;
    // The player's Home or End, which wins over what the text asks for.
    Pending playerPending_ = Pending::None;
    int scrollRows_ = 0;
    int scrollPages_ = 0;
    int cursorMove_ = 0;
    bool followNewText_ = false;
    int cursorPosition_ = 0;
    std::uint64_t seenGeneration_ = 0;
    int seenLines_ = 0;
    std::uint64_t seenCaret_ = 0;
};

// The first row shown of the model's menu list, keeping the selected row in view.
class MenuView {
  public:
    int Arrange(const MenuModel& menu, int height);

  private:
    int top_ = 0;
    std::uint64_t seenGeneration_ = 0;
};

}  // namespace ostrimar::tty
