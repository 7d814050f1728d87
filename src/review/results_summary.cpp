/*
 * Builds what the results window shows from quiz_state and the question and category tables. Each
 * asking position k of the quiz is mapped through slot_of_asked to a slot of question_table, and
 * slots outside 1..question_slots are skipped. The status of that slot decides the rest: 1 counts
 * as right, and 2 as missed. Status 2 feeds both the missed count of the list and
 * test_info.wrong_list. Percentages use whole-number arithmetic only.
 */
#include "review/results_summary.h"

#include "content/records.h"
#include "content/strip_markup.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"

namespace zelto {

namespace {

// Categories above this slot are never listed.
constexpr int listed_categories = 40;

bool valid_slot(int slot) {
    return slot > 0 && slot <= question_slots;
}

// A list line holds one line of plain text.
QString one_line(const QString& bank_text) {
    // Only CR LF pairs are joined into a blank here, so a list line shows the question text run
    // together on one row.
    QString plain = strip_markup(bank_text);
    plain.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return plain;
}

} // namespace

int whole_percent(int right, int total) {
    if (total == 0) {
        return 0;
    }
    // Whole numbers throughout: 29 of 50 is 58, never 57.99999 cut to 57.
    const long long scaled = static_cast<long long>(right) * 100;
    const long long quotient = scaled / total;
    // C++ division truncates toward zero, so when there is a remainder and the signs differ the
    // quotient is stepped down to round toward minus infinity: -1 of 3 gives -100 / 3 = -33 with
    // remainder -1, which becomes -34. For 29 of 50 it is 2900 / 50 = 58 with no step. The long
    // long product keeps right * 100 from overflowing int.
    return static_cast<int>(scaled % total != 0 && (scaled < 0) != (total < 0) ? quotient - 1 : quotient);
}

QString encouragement_line(int percent) {
    return percent == 100 ? QStringLiteral("Congratulations, you scored perfect!")
                          : QStringLiteral("Take this test until you get 100%");
}

question_list list_questions(question_filter filter) {
    question_list list;
    // The enum value is compared straight with status: missed = 2 keeps status 2, and all = 0
    // keeps every line.
    const int keep = static_cast<int>(filter);
    for (int k = 1; k <= quiz_state.quiz_length; ++k) {
        const int slot = slot_of_asked(k);
        if (!valid_slot(slot)) {
            continue;
        }
        const question_rec& q = question_table[slot];
        if (keep == 0 || q.status == keep) {
            list.lines << number_text(k) + QStringLiteral(".) [") + QString::number(q.question_id) +
                              QStringLiteral("]  ") + one_line(q.question);
        }
        // Counted whatever the filter, so the missed count does not change when another radio
        // button is chosen.
        if (q.status == 2) {
            ++list.missed;
        }
    }
    return list;
}

int asked_position_of_line(const QString& line) {
    // For " 3.) [117]  text" the part before the first "." is " 3", which gives 3.
    return static_cast<int>(numeric_value(line.section(QLatin1Char('.'), 0, 0)));
}

QString category_score_text(int right, int questions) {
    const int percent = whole_percent(right, questions);
    // Pads the percentage to three characters: 7 becomes "  7", 77 becomes " 77" and 100 stays
    // "100". For example, 7 of 9 is 700 / 9 = 77, giving " 77% (7/9)".
    const QString pad = percent < 10 ? QStringLiteral("  ") : percent < 100 ? QStringLiteral(" ") : QString();
    return pad + QString::number(percent) + QStringLiteral("% (") + QString::number(right) +
           QLatin1Char('/') + QString::number(questions) + QLatin1Char(')');
}

std::vector<category_line> category_lines() {
    std::vector<category_line> lines;
    for (int c = 1; c <= listed_categories; ++c) {
        const QString& name = category_table.category_names[c];
        if (name.isEmpty()) {
            continue;
        }
        lines.push_back(
            {category_score_text(category_table.quiz_right[c], category_table.quiz_questions[c]), name});
    }
    return lines;
}

void rebuild_wrong_list() {
    int count = 0;
    for (int k = 1; k <= quiz_state.quiz_length; ++k) {
        const int slot = slot_of_asked(k);
        // Once question_slots ids are stored, the remaining missed questions are skipped rather
        // than written past the list.
        if (!valid_slot(slot) || question_table[slot].status != 2 || count >= question_slots) {
            continue;
        }
        // The pre-increment puts the first id at wrong_list[1]; entry 0 is never written here.
        test_info.wrong_list[++count] = question_table[slot].question_id;
    }
    test_info.wrong_count = static_cast<int16>(count);
}

} // namespace zelto
