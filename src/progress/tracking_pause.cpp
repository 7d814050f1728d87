/*
 * Stores why the last finished quiz went unrecorded in the paused_because setting, written after
 * each quiz and read for the start notice; an empty value means tracking is not paused.
 */
#include "progress/tracking_pause.h"

#include "shell/settings.h"

namespace zelto {

void remember_record_outcome(const record_outcome& outcome) {
    const bool kept = outcome.recorded || outcome.kept_locally;
    QString why;
    if (!kept) {
        why = outcome.problem.simplified();
        // A failure must never store an empty reason, since that would read as not paused.
        if (why.isEmpty()) {
            why = QStringLiteral("the records could not be written");
        }
    }
    // Saves only when the value changes.
    if (get_setting(setting::paused_because) != why) {
        save_setting(setting::paused_because, why);
    }
}

QString tracking_paused_notice() {
    const QString why = get_setting(setting::paused_because);
    return why.isEmpty() ? QString()
                         : QStringLiteral("Progress tracking is paused: the last quiz could not be "
                                          "recorded (%1). Your history report and results file are kept as "
                                          "always.")
                               .arg(why);
}

} // namespace zelto
