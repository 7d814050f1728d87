/*
 * Holds the single quiz_state record and two helpers over it.
 */
#include "quiz/quiz_state.h"

namespace zelto {

quiz_state_rec quiz_state;

int slot_of_asked(int n) {
    if (n < 0 || n > question_slots) {
        return 0;
    }
    // For example, first_slot 1, slot_step 4 and ask_order[3] = 2 give slot 5.
    return quiz_state.first_slot + (quiz_state.ask_order[n] - 1) * quiz_state.slot_step;
}

void clear_quiz_state() {
    quiz_state = quiz_state_rec{};
}

} // namespace zelto
