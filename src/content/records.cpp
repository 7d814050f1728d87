/*
 * Defines the global exam records and the routines that reset, number and query them. The bank
 * reset clears only what a bank load fills back in, from a given first slot or name upward.
 * clear_all_records instead replaces every record with a default-constructed one.
 */
#include "content/records.h"

#include <algorithm>

namespace zelto {

test_info_rec test_info;
std::array<question_rec, question_slots + 1> question_table;
category_table_rec category_table;

void reset_question_table() {
    reset_question_slots(1);
    reset_category_names(1);
}

void reset_question_slots(int first_slot) {
    // A first_slot below 1 is treated as 1, and one above 1000 clears nothing. The category is
    // reset to 1, not 0.
    for (int s = std::max(first_slot, 1); s <= question_slots; ++s) {
        question_rec& q = question_table[s];
        for (int i = 1; i <= answer_slots; ++i) {
            q.answers[i] = QString();
            q.correct[i] = 0;
        }
        for (int i = 1; i <= attachment_slots; ++i) {
            q.diagrams[i] = QString();
            q.exhibits[i] = QString();
        }
        q.clue = QString();
        q.reference = QString();
        q.category = 1;
        q.tutor_clip = QString();
        q.written_place = 0;
    }
}

void reset_category_names(int first_name) {
    for (int c = std::max(first_name, 1); c <= category_name_slots; ++c) {
        category_table.category_names[c] = QString();
    }
}

void round_question_count() {
    // Integer division rounds down: 205 becomes 204 and 3 becomes 0.
    test_info.question_count = static_cast<int16>(test_info.question_count / 4 * 4);
}

void derive_question_numbers() {
    for (int s = 1; s <= max_bank_questions; ++s) {
        question_table[s].question_id = static_cast<int16>(s);
        // Quiz numbers cycle 1, 2, 3, 4: slot 5 gets 1 and slot 8 gets 4. Slots above 900 are not
        // numbered.
        const int quiz = s % 4;
        question_table[s].quiz_number = static_cast<int16>(quiz == 0 ? 4 : quiz);
    }
}

int16 effective_category(const question_rec& q) {
    return q.category == 0 ? int16{1} : q.category;
}

bool is_fill_in(const question_rec& q) {
    // Compares only the first four characters, upper-cased, so "Fill-in" matches and "Fil" does
    // not.
    return q.answer_style.left(4).toUpper() == QLatin1String("FILL");
}

void clear_all_records() {
    test_info = test_info_rec{};
    for (auto& q : question_table) {
        q = question_rec{};
    }
    category_table = category_table_rec{};
}

} // namespace zelto
