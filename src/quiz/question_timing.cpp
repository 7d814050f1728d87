/*
 * Times each question through a pair of calls. question_shown records the clock time and the slot
 * on display. question_left adds the elapsed milliseconds to that slot's total in quiz_state and
 * clears both, so a second question_left in a row does nothing.
 */
#include "quiz/question_timing.h"

#include "quiz/quiz_state.h"
#include "shell/services.h"

#include <limits>

namespace zelto {

void clear_question_times() {
    quiz_state.msecs_on_question.fill(0);
    quiz_state.question_shown_at = QDateTime();
    quiz_state.question_shown_slot = 0;
}

void question_shown() {
    quiz_state.question_shown_at = services().clock().now();
    quiz_state.question_shown_slot = quiz_state.current_slot;
}

void question_left() {
    const int slot = quiz_state.question_shown_slot;
    if (!quiz_state.question_shown_at.isValid() || slot < 1 || slot > question_slots) {
        return;
    }
    // A clock set back while the page was up adds nothing.
    const qint64 spent = quiz_state.question_shown_at.msecsTo(services().clock().now());
    quiz_state.msecs_on_question[slot] += qMax<qint64>(0, spent);
    quiz_state.question_shown_at = QDateTime();
    quiz_state.question_shown_slot = 0;
}

int seconds_on_question(int slot) {
    if (slot < 1 || slot > question_slots) {
        return 0;
    }
    // Rounds half up and caps at the largest int: 1499 ms gives 1 and 1500 ms gives 2.
    return static_cast<int>(
        qMin<qint64>((quiz_state.msecs_on_question[slot] + 500) / 1000, std::numeric_limits<int>::max()));
}

} // namespace zelto
