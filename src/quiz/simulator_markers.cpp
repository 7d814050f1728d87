/*
 * Translates between a simulator kind, its diagrams(1) marker and its display kind by scanning the
 * shared simulator_markers table in order. The first matching row wins, and a text or kind with no
 * row gives none or an empty text.
 */
#include "quiz/simulator_markers.h"

namespace zelto {

simulator_kind simulator_kind_of_marker(const QString& diagram_slot_1) {
    for (const simulator_marker& m : simulator_markers) {
        // The comparison is exact and case-sensitive, so "XXSIM" or " xxsim" gives none.
        if (diagram_slot_1 == QLatin1String(m.marker)) {
            return m.kind;
        }
    }
    return simulator_kind::none;
}

simulator_kind simulator_kind_of_display(const QString& display_kind) {
    for (const simulator_marker& m : simulator_markers) {
        if (display_kind == QLatin1String(m.display_kind)) {
            return m.kind;
        }
    }
    return simulator_kind::none;
}

QString simulator_display_kind(simulator_kind kind) {
    for (const simulator_marker& m : simulator_markers) {
        if (m.kind == kind) {
            return QString::fromLatin1(m.display_kind);
        }
    }
    return QString();
}

} // namespace zelto
