// Fonts, colours and window sizes shared by the window and the dialogs.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QSize>
#include <QWidget>

namespace ostrimar::qt {

// Outer sizes are given for a window with a 4-pixel border and a 30-pixel
// caption; the client areas the controls are laid out in are these sizes less
// that frame, whatever frame the window manager then draws.
inline constexpr int kFrameWidth = 8;
inline constexpr int kFrameHeight = 34;

inline QSize ClientForOuter(int width, int height) {
    return {width - kFrameWidth, height - kFrameHeight};
}

// Arial at a character height in pixels.
inline QFont ArialPx(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

inline void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

}  // namespace ostrimar::qt
