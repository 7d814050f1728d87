#pragma once

#include <functional>

class QWidget;

namespace zelto {

// Runs `then` once, just after the next paint of the widget or of a widget inside it
// has been handled, or after latest_ms when none comes (or the widget goes): for work
// that may wait until what the student waits for is drawn.
void run_after_next_paint(QWidget* widget, std::function<void()> then, int latest_ms);

} // namespace zelto
