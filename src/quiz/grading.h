#pragma once

#include "content/records.h"

#include <QString>

#include <array>

// Grading the question on display (quiz_state.current at current_slot) from the marks
// and typed text that capture stored in its table record.
namespace zelto {

struct choice_verdict {
    int16 grade;     // 1 right, 99 wrong
    QString letters; // " A C": a blank and the letter of every marked position
};

// All or nothing: right only when the marked positions are exactly the correct ones.
choice_verdict grade_choice(const std::array<int16, 7>& marks, const std::array<int16, 8>& correct);

// Right (1) when the typed text, trimmed and upper-cased, equals one of the accepted
// answers, trimmed and upper-cased with en dashes read as hyphens; otherwise 99. On
// both sides a run of blanks inside the text counts as one blank.
int16 grade_fill_in(const QString& typed, const std::array<QString, 7>& accepted);

// Sets last_grade and chosen_letters(current_slot): a simulator's result for the
// simulator markers, otherwise the choice or fill-in grade (a "winsim" question
// without any correct flag is decided by its result file).
void grade_current_question();

// wrong_last_time(question_id) and the record's status from last_grade.
void record_grade();

// quiz_questions and quiz_right of every category from the questions of the quiz.
void count_category_questions();

} // namespace zelto
