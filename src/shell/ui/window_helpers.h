#pragma once

#include <QString>

class QWidget;

namespace zelto {

// Centres a window on its screen; a window larger than the screen gets negative
// left and top values. Size, state and visibility are left alone.
void center_form(QWidget* window);

// Asks every top-level window whose title holds the text (case-sensitive) to close.
// The program's own windows always; on X11 also other applications' windows, through
// the window manager's client list and WM_DELETE_WINDOW.
void close_windows_titled(const QString& text);

// Twips (1/1440 inch) to pixels at 96 dpi, and back.
constexpr int twips(int value) {
    return value / 15;
}

} // namespace zelto
