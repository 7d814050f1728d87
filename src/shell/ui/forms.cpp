/*
 * Keeps named windows in a static hash of QPointers, so a destroyed window reads as not loaded,
 * and announces each set through the events() notifier.
 */
#include "shell/ui/forms.h"

#include "shell/ui/window_lifetime.h"

#include <QHash>

namespace zelto::forms {

namespace {
QHash<QString, QPointer<QWidget>>& registry() {
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}
} // namespace

registry_events& events() {
    static registry_events notifier;
    return notifier;
}

void set(const QString& name, QWidget* window) {
    // Replaces any earlier window of that name without destroying it.
    registry()[name] = window;
    emit events().window_loaded(name, window);
}

QWidget* get(const QString& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->data();
}

bool loaded(const QString& name) {
    return get(name) != nullptr;
}

void unload(const QString& name) {
    // take removes the entry first, so the name no longer counts as loaded while the window is
    // disposed.
    dispose_window(registry().take(name));
}

} // namespace zelto::forms
