#pragma once

#include "shell/ui/forms.h"

#include <QWidget>

// Reaching the program's windows by the names they are loaded under, as tests that
// drive a whole run through the navigator do.
namespace zelto::testing {

// A control of a loaded window by its object name; the test ends when there is none.
template <class W = QWidget> W* control(const QString& window, const char* name) {
    W* found = forms::get(window) ? forms::get(window)->findChild<W*>(QLatin1String(name)) : nullptr;
    if (!found) {
        qFatal("no control %s in %s", name, qPrintable(window));
    }
    return found;
}

inline bool showing(const QString& window) {
    return forms::loaded(window) && forms::get(window)->isVisible();
}

// Unloads every window a run may have left loaded.
inline void unload_program_windows() {
    for (const QString& name : {forms::theanswer, forms::finalscore, forms::quest, forms::pick_a_quiz,
                                forms::welcome, forms::loading}) {
        forms::unload(name);
    }
}

} // namespace zelto::testing
