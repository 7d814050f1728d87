/*
 * Grades the question on display and records the result: grade_current_question puts a simulator,
 * fill-in or choice grade into quiz_state.last_grade, record_grade turns that into the table
 * record's status and wrong_last_time, and count_category_questions totals those statuses per
 * category over the asked questions. Grades are 1 right and 99 wrong; statuses are 1 right and 2
 * wrong, so record_grade has to follow grading.
 */
#include "quiz/grading.h"

#include "quiz/question_display.h"
#include "quiz/quiz_state.h"
#include "review/simulator.h"
#include "shell/basic_text.h"

namespace zelto {

namespace {

constexpr char16_t en_dash = u'\u2013';

// True when any answer slot is flagged correct; it decides whether a winsim question is graded by
// its result file.
bool has_correct_flag(const question_rec& q) {
    for (int i = 1; i <= answer_slots; ++i) {
        if (q.correct[i] == 1) {
            return true;
        }
    }
    return false;
}

// Trimmed, and every run of blanks inside reduced to one: "show  ip route" is the
// command "show ip route", as a device or shell reads it.
QString comparable_answer(const QString& text) {
    QString out;
    for (const QChar c : trim_blanks(text)) {
        // A blank is kept only when the text so far does not end in one. Example: " show  ip route
        // " trims to "show  ip route", loses the second blank of the pair and becomes "SHOW IP
        // ROUTE".
        if (c != QLatin1Char(' ') || !out.endsWith(QLatin1Char(' '))) {
            out += c;
        }
    }
    return out.toUpper();
}

} // namespace

choice_verdict grade_choice(const std::array<int16, 7>& marks, const std::array<int16, 8>& correct) {
    choice_verdict verdict{1, QString()};
    for (int i = 1; i <= answer_slots; ++i) {
        // Any mark other than 1 counts as unmarked. Example: marks on slots 1 and 3 with only slot
        // 1 correct give the letters " A C" and grade 99.
        const int16 m = marks[i] == 1 ? 1 : 0;
        if (m == 1) {
            verdict.letters += QLatin1Char(' ') + QChar(u'A' + (i - 1));
        }
        if (m != correct[i]) {
            verdict.grade = 99;
        }
    }
    return verdict;
}

int16 grade_fill_in(const QString& typed, const std::array<QString, 7>& accepted) {
    const QString wanted = comparable_answer(typed);
    for (int i = 1; i <= answer_slots; ++i) {
        // Works on a copy, so the accepted answers in the record stay as they are.
        QString answer = accepted[i];
        answer.replace(QChar(en_dash), QLatin1Char('-'));
        answer = comparable_answer(answer);
        // Blank accepted slots are skipped, so an empty typed answer cannot match an empty slot.
        if (!answer.isEmpty() && answer == wanted) {
            return 1;
        }
    }
    return 99;
}

void grade_current_question() {
    const int slot = quiz_state.current_slot;
    const question_rec& q = quiz_state.current;
    const question_rec& record = question_table[slot];
    quiz_state.last_grade = 1;
    quiz_state.chosen_letters[slot] = QString();

    // A simulator question returns here with chosen_letters left empty.
    if (const std::optional<int16> simulator = simulator_grade(q)) {
        quiz_state.last_grade = *simulator;
        return;
    }
    // The table record holds what capture stored, the typed text and the marks; q, the display
    // copy, supplies the accepted answers and correct flags.
    if (is_fill_in(record)) {
        quiz_state.chosen_letters[slot] = record.typed_answer;
        quiz_state.last_grade = grade_fill_in(record.typed_answer, q.answers);
    } else {
        const choice_verdict verdict = grade_choice(record.marks, q.correct);
        quiz_state.chosen_letters[slot] = verdict.letters;
        quiz_state.last_grade = verdict.grade;
    }
    // When any correct flag is set, the choice grade above stands for a winsim question.
    if (q.diagrams[1] == QLatin1String("winsim") && !has_correct_flag(q)) {
        quiz_state.last_grade = windows_task_grade();
    }
}

void record_grade() {
    question_rec& record = question_table[quiz_state.current_slot];
    const bool right = quiz_state.last_grade == 1;
    const int id = quiz_state.current.question_id;
    // The id is checked against the table size before indexing wrong_last_time; an id out of range
    // still gets its status set.
    if (id >= 1 && id <= question_slots) {
        quiz_state.wrong_last_time[id] = right ? QStringLiteral("0") : QStringLiteral("1");
    }
    // Status 1 right, 2 wrong; tally_score counts any other status as ungraded.
    record.status = right ? 1 : 2;
}

void count_category_questions() {
    for (int c = 1; c <= category_table.category_count && c <= category_name_slots; ++c) {
        int16 questions = 0;
        int16 right = 0;
        for (int n = 1; n <= quiz_state.quiz_length; ++n) {
            const question_rec* q = asked_question(n);
            // A category of 0 is category 1 here as everywhere categories are counted,
            // so that a category's right answers never outnumber its questions.
            if (q == nullptr || effective_category(*q) != c) {
                continue;
            }
            ++questions;
            if (q->status == 1) {
                ++right;
            }
        }
        category_table.quiz_questions[c] = questions;
        category_table.quiz_right[c] = right;
    }
}

} // namespace zelto
