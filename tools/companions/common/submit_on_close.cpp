/*
 * Keeps the submitted flag that both submit_and_close and the close event read. Once a result has
 * been written, closing no longer asks; a failed write shows the problem and leaves the flag
 * clear.
 */
#include "submit_on_close.h"

#include "shell/services.h"

#include <QCloseEvent>

namespace zelto::companion {

submit_on_close::submit_on_close(QWidget* parent) : QWidget(parent) {}

bool submit_on_close::submit() {
    const QString problem = write_result();
    if (!problem.isEmpty()) {
        services().dialogs().message(QStringLiteral("Your answer could not be saved.\n\n") + problem,
                                     buttons::ok, windowTitle());
        return false;
    }
    submitted_ = true;
    return true;
}

bool submit_on_close::submit_and_close() {
    if (!submitted_ && !submit()) {
        return false;
    }
    close();
    return true;
}

void submit_on_close::closeEvent(QCloseEvent* event) {
    // The close is refused only when Yes was chosen and the write failed; No, or an earlier
    // submission, lets the window close.
    if (!submitted_ &&
        services().dialogs().message(close_question(), buttons::yes_no, windowTitle()) == answer::yes &&
        !submit()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace zelto::companion
