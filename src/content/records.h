#pragma once

#include "shell/basic_text.h"

#include <QString>

#include <array>

// The loaded exam: the test definition, the question table and the category table.
// Global records for the whole run; slot 0 of every array exists and is never used.
namespace zelto {

inline constexpr int question_slots = 1000;    // slots 1..1000
inline constexpr int max_bank_questions = 900; // question_id/quiz_number derived for 1..900
inline constexpr int answer_slots = 6;
inline constexpr int attachment_slots = 3; // diagrams and exhibits
inline constexpr int category_name_slots = 150;

struct question_rec {
    QString question;
    std::array<QString, 7> answers{};
    std::array<int16, 8> correct{};
    QString explanation;
    QString answer_style;
    std::array<QString, 4> diagrams{};
    std::array<QString, 4> exhibits{};
    int16 question_id = 0;
    QString clue;
    QString reference;
    int16 status = 0; // 0 not in quiz, 3 selected, 1 right, 2 wrong
    std::array<int16, 7> marks{};
    QString typed_answer;
    int16 shuffled = 0;
    int16 category = 0;
    QString tutor_clip;
    int16 quiz_number = 0;
    // The slot this question holds in its bank as written (category by category), which
    // the bank compiler reorders to spread the categories over the quizzes; 0 for its own
    // slot. The results file keeps its flags by this place.
    int16 written_place = 0;
};

struct test_info_rec {
    QString test_title;
    QString part_number;
    QString product_code;
    QString release;
    QString description;
    QString put_answer;
    int16 wrong_count = 0;
    std::array<int16, question_slots + 1> wrong_list{};
    QString test_name;
    QString author_contact;
    int16 question_count = 0;
};

struct category_table_rec {
    std::array<QString, category_name_slots + 1> category_names{};
    int16 has_categories = 0; // -1 true, 0 false
    int16 category_count = 0;
    std::array<int16, category_name_slots + 1> quiz_questions{};
    std::array<int16, category_name_slots + 1> quiz_right{};
    int16 category_quiz = 0;
    std::array<int16, category_name_slots + 1> category_selected{};
};

extern test_info_rec test_info;
extern std::array<question_rec, question_slots + 1> question_table;
extern category_table_rec category_table;

// Bank reset: answers, flags, attachments, clue, reference, category, clip and
// written place of slots 1..1000, then the category names. Stems and quiz bookkeeping stay.
void reset_question_table();
// The same reset for slots first_slot..1000 and category names first_name..150 only.
void reset_question_slots(int first_slot);
void reset_category_names(int first_name);

// Start-up derivation, step by step as the start window runs them.
void round_question_count();    // down to a multiple of 4
void derive_question_numbers(); // question_id and quiz_number of slots 1..900

// A question's category as counted and selected: 0 reads as 1.
int16 effective_category(const question_rec& q);

// True when the answer style marks a fill-in question ("FILL..." in any case).
bool is_fill_in(const question_rec& q);

// Every record back to its program-start state (zero and empty).
void clear_all_records();

} // namespace zelto
