#include "setup/ui/activation_source.h"

#include "shell/ui/forms.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zelto {

namespace {

// The top-level widget that last held the focus (focus moving to nothing, as while
// another application is active, is not recorded), and whether it was a box.
struct last_active {
    QPointer<QWidget> widget;
    const QWidget* identity = nullptr;
    bool box = false;
};

last_active& last() {
    static last_active record;
    return record;
}

bool is_program_form(const QWidget* widget) {
    return !widget->objectName().isEmpty() && forms::get(widget->objectName()) == widget;
}

void record(QWindow* window) {
    if (!window) {
        return;
    }
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window) {
            last().widget = widget;
            last().identity = widget;
            last().box = qobject_cast<QDialog*>(widget) != nullptr && !is_program_form(widget);
            return;
        }
    }
}

} // namespace

void track_window_activation() {
    static bool started = false;
    if (started || !qApp) {
        return;
    }
    started = true;
    record(QGuiApplication::focusWindow());
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp,
                     [](QWindow* window) { record(window); });
}

bool activation_from_program_window(const QWidget* window) {
    track_window_activation();
    // The activation event arrives before the focus record moves on, so the record
    // still names the window the focus comes from.
    if (last().box) {
        return false;
    }
    return last().identity != window || last().widget.isNull();
}

} // namespace zelto
