#pragma once

#include "content/records.h"
#include "quiz/quiz_options.h"

#include <QDateTime>
#include <QString>

#include <array>

// The running quiz: one global record for the whole run.
namespace zelto {

// The quiz choice that asks the questions a student's review schedule has come due.
inline constexpr int due_review_choice = 7;

struct quiz_state_rec {
    // set-up fields
    int16 quiz_choice = 0; // 1..4 Quiz A..D, 5 all questions, 6 final exam, 7 due for review
    int16 first_slot = 0;
    int16 slot_step = 0;
    std::array<int16, question_slots + 1> ask_order{};
    int16 quiz_length = 0;
    int16 pool_size = 0;
    int16 only_wrong_last_time = 0; // 1 yes, 99 no
    int16 retake_wrong = 0;
    int16 retake_request = 0;
    quiz_options options;
    int16 time_limit = 0; // minutes, at least 1
    QDateTime start_time;
    QString student_name;

    // progress and grading
    int16 position = 0;
    int16 current_slot = 0;
    int16 right_count = 0;
    int16 last_grade = 0; // 1 right, 99 wrong
    std::array<QString, question_slots + 1> chosen_letters{};
    std::array<QString, question_slots + 1> wrong_last_time{};
    int16 print_mode = 0;
    // time spent on each question, by slot (question_timing.h)
    std::array<qint64, question_slots + 1> msecs_on_question{};
    QDateTime question_shown_at; // invalid while no question is being timed
    int16 question_shown_slot = 0;

    // the question on display
    question_rec current;
    int16 option_count = 0;
    int16 correct_count = 0;
    QString display_kind;
    int16 answer_submitted = 0;
    int16 page_building = 0;

    // paths, page and fonts
    QString data_name;
    QString feedback_address;
    int16 font_size = 0;
    QString font_name;
    QString mail_type;
    std::array<QString, 7> letter_labels{};
    std::array<QString, 7> checked_marks{};
    QString input_html;
    QString page_script;
    int16 question_page_ready = 0;
    QString last_page_html;
    int16 browser_done = 0;
};

extern quiz_state_rec quiz_state;

// The slot of the n-th question asked: first_slot + (ask_order(n) - 1) * slot_step.
int slot_of_asked(int n);

// Every field back to its program-start state.
void clear_quiz_state();

} // namespace zelto
