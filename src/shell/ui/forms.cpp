#include "shell/ui/forms.h"

#include "shell/ui/window_lifetime.h"

#include <QCoreApplication>
#include <QHash>

namespace zelto::forms {

namespace {
QHash<QString, QPointer<QWidget>>& registry() {
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}
} // namespace

void set(const QString& name, QWidget* window) {
    registry()[name] = window;
}

QWidget* get(const QString& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->data();
}

bool loaded(const QString& name) {
    return get(name) != nullptr;
}

void unload(const QString& name) {
    dispose_window(registry().take(name));
}

} // namespace zelto::forms

namespace zelto {

void exit_cleanup() {
    for (const QString& name :
         {forms::about, forms::diagram, forms::exhibit, forms::finalscore, forms::pick_a_quiz, forms::quest,
          forms::security, forms::theanswer, forms::welcome, forms::loading}) {
        forms::unload(name);
    }
    QCoreApplication::exit(0);
}

} // namespace zelto
