#pragma once

// The time a student spends on each question of the running quiz: from when its page
// is shown until it is graded or left with Back. A question shown again adds to what
// it had. Time comes from the program's clock service and is kept in quiz_state.
namespace zelto {

// No time on any question: a new quiz.
void clear_question_times();

// The page of the question in quiz_state.current_slot is on display.
void question_shown();

// The question on display is graded or left: the time since it was shown is added to
// it. Nothing happens when it was not shown or was already left.
void question_left();

// Whole seconds (rounded) spent on the question in `slot`; 0 outside the table.
int seconds_on_question(int slot);

} // namespace zelto
