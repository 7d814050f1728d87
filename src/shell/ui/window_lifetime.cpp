/*
 * Counts running handlers per window in a dynamic property. window_in_use raises the count on
 * entry and lowers it on exit. dispose_window hides the window and, while the count is above zero,
 * sets a second property so that the last guard to leave does the deletion.
 */
#include "shell/ui/window_lifetime.h"

#include <QVariant>

namespace zelto {

namespace {
const char* const running_handlers = "zelto_running_handlers";
const char* const dispose_pending = "zelto_dispose_pending";

int handlers_of(const QWidget* window) {
    return window->property(running_handlers).toInt();
}
} // namespace

window_in_use::window_in_use(QWidget* window) : window_(window) {
    if (window_) {
        window_->setProperty(running_handlers, handlers_of(window_) + 1);
    }
}

window_in_use::~window_in_use() {
    if (!window_) {
        return;
    }
    const int left = handlers_of(window_) - 1;
    window_->setProperty(running_handlers, left);
    // A deferred disposal is carried out by whichever guard brings the count to zero. The QPointer
    // turns a window already destroyed into a no-op.
    if (left <= 0 && window_->property(dispose_pending).toBool()) {
        window_->deleteLater();
    }
}

void dispose_window(QWidget* window) {
    if (window == nullptr) {
        return;
    }
    window->hide();
    if (window_busy(window)) {
        window->setProperty(dispose_pending, true);
    } else {
        window->deleteLater();
    }
}

bool window_busy(const QWidget* window) {
    return window != nullptr && handlers_of(window) > 0;
}

} // namespace zelto
