#pragma once

#include <QSize>

class QWidget;

namespace zelto {

// Where the study saver shows itself: full screen on the window's screen, or, when a
// screen saver runs it and names its own window in XSCREENSAVER_WINDOW (X11), inside
// that window at its size.
QSize saver_host_size(QWidget* window);
void show_in_saver_host(QWidget* window);

} // namespace zelto
