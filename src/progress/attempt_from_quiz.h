#pragma once

#include "content/records.h"
#include "progress/attempt_record.h"

namespace zelto {

// What the records of the quiz just ended do not hold themselves.
struct quiz_context {
    QString mode = QStringLiteral("Custom"); // "Learning Mode", "Simulator Mode" or "Custom"
    int exam_option = 0;
    QDateTime finished;
    int pass_percent = 0;
};

// The attempt of the quiz in quiz_state (with the time spent on each question), the
// question table and the category table.
attempt_record attempt_from_quiz(const quiz_context& context);

} // namespace zelto
