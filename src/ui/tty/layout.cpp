#include "ui/tty/layout.h"

#include "scenario/objekt.h"

namespace ostrimar::tty {

TerminalLayout LayoutForTerminal(int columns, int rows) {
    TerminalLayout l;
    l.columns = columns;
    l.rows = rows;
    l.fits = columns >= kMinColumns && rows >= kMinRows;
    if (!l.fits) return l;
    const int statusHeight = kStatusLines + 2;
    const int middleTop = 1;
    const int middleHeight = rows - 1 - statusHeight - 1;
    const int menuWidth = static_cast<int>(RoundHalfEven(columns * 0.34));
    l.title = {0, 0, 1, columns};
    l.menu = {middleTop, 0, middleHeight, menuWidth};
    l.text = {middleTop, menuWidth, middleHeight, columns - menuWidth};
    l.status = {middleTop + middleHeight, 0, statusHeight, columns};
    l.hints = {rows - 1, 0, 1, columns};
    return l;
}

}  // namespace ostrimar::tty
