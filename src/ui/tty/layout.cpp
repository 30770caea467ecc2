/*
 * Computes the pane rectangles from the terminal size. The title row sits on top and the hints row
 * at the bottom; above the hints is a status pane of kStatusLines plus its frame, and the menu and
 * text panes share the rows in between. The screen-reader layout starts from this one and stacks
 * the menu over the text.
 */
#include "ui/tty/layout.h"

#include <algorithm>

#include "scenario/objekt.h"

namespace ostrimar::tty {

TerminalLayout LayoutForTerminal(int columns, int rows, int menuRowWidth) {
    TerminalLayout l;
    l.columns = columns;
    l.rows = rows;
    l.fits = columns >= kMinColumns && rows >= kMinRows;
    if (!l.fits) return l;
    const int statusHeight = kStatusLines + 2;
    const int middleTop = 1;
    // These are the rows left after title, status and hints; for example, 24 rows give 24-1-6-1 =
    // 16.
    const int middleHeight = rows - 1 - statusHeight - 1;
    // The frame, the selection marker and a blank cell beside the row.
    const int wanted = std::min(menuRowWidth + 4, columns / 2);
    // For example, 80 columns give 27.2, rounded to 27. A 30-cell menu row wants 34, within the
    // cap of 40, so the menu gets 34 columns.
    const int menuWidth = std::max(static_cast<int>(RoundHalfEven(columns * 0.34)), wanted);
    l.title = {0, 0, 1, columns};
    l.menu = {middleTop, 0, middleHeight, menuWidth};
    l.text = {middleTop, menuWidth, middleHeight, columns - menuWidth};
    l.status = {middleTop + middleHeight, 0, statusHeight, columns};
    l.hints = {rows - 1, 0, 1, columns};
    return l;
}

TerminalLayout LayoutForScreenReader(int columns, int rows, int menuRows) {
    TerminalLayout l = LayoutForTerminal(columns, rows);
    if (!l.fits) return l;
    const int middleHeight = l.menu.height;
    // The menu gets at least 3 rows, a frame around one row. For example, 6 menu rows in a 16-row
    // middle give 8 rows, and the text gets the other 8.
    const int menuHeight = std::clamp(menuRows + 2, 3, middleHeight / 2);
    l.menu = {l.menu.top, 0, menuHeight, columns};
    l.text = {l.menu.top + menuHeight, 0, middleHeight - menuHeight, columns};
    return l;
}

}  // namespace ostrimar::tty
