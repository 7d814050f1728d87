/*
 * Answers the set-up window's due-review question, but returns an empty result when no server is
 * named and no local file exists, because opening the store would create that file.
 */
#include "progress/due_review_lookup.h"

#include "progress/attempt_database_choice.h"
#include "progress/finished_quiz_recorder.h"

#include <QFileInfo>

namespace zelto {

due_review due_review_for_setup(const QStringList& arguments, const QString& typed_name, QDate date) {
    QString problem;
    const attempt_database where = chosen_attempt_database(arguments, &problem);
    if (where.server.isEmpty() && !QFileInfo::exists(where.local_file)) {
        return {};
    }
    // The argument list above only decides whether to look: the lookup goes through
    // progress_records(), which uses the list given to set_progress_arguments.
    return questions_due_for_review(typed_name, date);
}

} // namespace zelto
