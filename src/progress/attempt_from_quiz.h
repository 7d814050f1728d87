#pragma once

#include "content/records.h"
#include "progress/attempt_record.h"

#include <array>

namespace zelto {

// What the records of the quiz just ended do not hold themselves.
struct quiz_context {
    QString mode = QStringLiteral("Custom"); // "Learning Mode", "Simulator Mode" or "Custom"
    int exam_option = 0;
    QDateTime finished;
    int pass_percent = 0;
    const std::array<int, question_slots + 1>* seconds_by_slot = nullptr; // time on each question
};

// The attempt of the quiz in quiz_state, the question table and the category table.
attempt_record attempt_from_quiz(const quiz_context& context);

} // namespace zelto
