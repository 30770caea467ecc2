// Where the panes of the terminal window stand for a terminal size: the
// desktop window's layout carried over to character cells.
#pragma once

namespace ostrimar::tty {

// A block of cells; a pane's rectangle includes its one-cell frame.
struct Rect {
    int top = 0;
    int left = 0;
    int height = 0;
    int width = 0;

    int InnerTop() const { return top + 1; }
    int InnerLeft() const { return left + 1; }
    int InnerHeight() const { return height > 2 ? height - 2 : 0; }
    int InnerWidth() const { return width > 2 ? width - 2 : 0; }
};

// Below this size the panes would be unreadable; the screen then only says
// that the terminal is too small.
inline constexpr int kMinColumns = 40;
inline constexpr int kMinRows = 12;
// Lines of the party status pane inside its frame.
inline constexpr int kStatusLines = 4;

struct TerminalLayout {
    bool fits = false;
    int columns = 0;
    int rows = 0;
    Rect title;   // the caption row at the top
    Rect menu;    // the menu list, left
    Rect text;    // the game text, right
    Rect status;  // the party status pane, along the bottom
    Rect hints;   // the key hints row at the bottom
};

// The menu list takes 34 % of the width (rounded, halves to even), as the
// desktop window's resize rule gives it, or more when its longest row
// (`menuRowWidth` cells) needs it, up to half the width; the text pane takes
// the rest.
TerminalLayout LayoutForTerminal(int columns, int rows, int menuRowWidth = 0);

// For screen readers: the panes one below another across the whole width,
// the menu as high as its `menuRows` need (up to half the middle), so that no
// screen row holds a menu row beside game text.
TerminalLayout LayoutForScreenReader(int columns, int rows, int menuRows);

}  // namespace ostrimar::tty
