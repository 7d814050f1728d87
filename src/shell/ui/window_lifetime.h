#pragma once

#include <QPointer>
#include <QWidget>

namespace zelto {

// Held by a window's handler for as long as it runs. A handler may wait in a nested
// event loop (a modal box, the answer window, a page-script wait), and timer ticks and
// clicks run inside that wait; one of them may unload the window. The window is then
// only hidden, and deleted once its last running handler has returned, so that no
// window is destroyed while a method of it is on the stack.
class window_in_use {
  public:
    explicit window_in_use(QWidget* window);
    ~window_in_use();
    window_in_use(const window_in_use&) = delete;
    window_in_use& operator=(const window_in_use&) = delete;

  private:
    QPointer<QWidget> window_;
};

// Hides the window and deletes it when no handler of it is running (at once
// otherwise, through deleteLater).
void dispose_window(QWidget* window);

// True while a handler of the window is running.
bool window_busy(const QWidget* window);

} // namespace zelto
