/*
 * Builds one attempt_record from the globals of the quiz just ended (quiz_state, test_info, the
 * question and category tables) plus the caller's quiz_context. Times are converted to UTC and the
 * score is a whole-number percentage. One asked_question row is made per asked position whose slot
 * is in range, then one category_result per category that had questions in this quiz.
 */
#include "progress/attempt_from_quiz.h"

#include "content/progress_facts.h"
#include "quiz/question_timing.h"
#include "quiz/quiz_state.h"

namespace zelto {

namespace {

// Choices 1 to 4 are lettered quizzes. due_review_choice is tested before 5, and any other value
// reads as Final Exam.
QString kind_of_quiz(int choice) {
    if (choice >= 1 && choice <= 4) {
        return QStringLiteral("Quiz");
    }
    if (choice == due_review_choice) {
        return QStringLiteral("Due for Review");
    }
    return choice == 5 ? QStringLiteral("All Questions") : QStringLiteral("Final Exam");
}

// Status 1 is right and 2 is wrong; every other value reads as not graded.
QString status_text(int status) {
    switch (status) {
    case 1:
        return QStringLiteral("right");
    case 2:
        return QStringLiteral("wrong");
    default:
        return QStringLiteral("not graded");
    }
}

} // namespace

attempt_record attempt_from_quiz(const quiz_context& context) {
    attempt_record a;
    a.attempt_uuid = new_attempt_uuid();
    a.student = quiz_state.student_name.trimmed();
    a.part_number = test_info.part_number;
    a.exam_option = context.exam_option;
    a.quiz_choice = quiz_state.quiz_choice;
    a.quiz_kind = kind_of_quiz(quiz_state.quiz_choice);
    if (category_table.category_quiz == -1) {
        a.quiz_kind += QStringLiteral(", chosen categories");
    }
    if (quiz_state.only_wrong_last_time == 1) {
        a.quiz_kind += QStringLiteral(", missed last time");
    }
    if (quiz_state.quiz_choice >= 1 && quiz_state.quiz_choice <= 4) {
        // Choice 1 gives "A" and choice 4 gives "D"; other choices leave the letter empty.
        a.quiz_letter = QString(QLatin1Char('A' + quiz_state.quiz_choice - 1));
    }
    a.mode = context.mode;
    a.started = quiz_state.start_time.toUTC();
    a.finished = context.finished.toUTC();
    // An invalid start time gives 0 seconds, and a finish before the start is clamped to 0 rather
    // than going negative.
    a.seconds_used = a.started.isValid() ? int(qMax<qint64>(0, a.started.secsTo(a.finished))) : 0;
    a.right = quiz_state.right_count;
    a.total = quiz_state.quiz_length;
    // Integer division rounds down, so 7 right of 9 gives 700 / 9 = 77; an empty quiz scores 0
    // instead of dividing by zero.
    a.score_percent = a.total > 0 ? a.right * 100 / a.total : 0;
    a.pass_percent = context.pass_percent;
    a.origin = QStringLiteral("quiz");
    for (int k = 1; k <= quiz_state.quiz_length; ++k) {
        const int slot = slot_of_asked(k);
        // Positions whose slot falls outside 1..question_slots are skipped, so the attempt can
        // hold fewer rows than quiz_length.
        if (slot < 1 || slot > question_slots) {
            continue;
        }
        const question_rec& q = question_table[slot];
        const int category = effective_category(q);
        asked_question asked;
        asked.asked_order = k;
        asked.question_key = question_keys[slot];
        asked.question_id = q.question_id;
        asked.category = category;
        asked.category_name =
            category <= category_name_slots ? category_table.category_names[category] : QString();
        asked.status = status_text(q.status);
        asked.answer = quiz_state.chosen_letters[slot];
        asked.seconds_spent = seconds_on_question(slot);
        a.questions.push_back(asked);
    }
    // Keeps only categories with at least one question in this quiz, and never reads beyond the
    // name table.
    for (int c = 1; c <= category_table.category_count && c <= category_name_slots; ++c) {
        if (category_table.quiz_questions[c] > 0) {
            a.categories.push_back({category_table.category_names[c], category_table.quiz_right[c],
                                    category_table.quiz_questions[c]});
        }
    }
    return a;
}

} // namespace zelto
