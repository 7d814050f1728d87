#pragma once

#include <cstdint>

// Static tables that the bank compiler (tools/bankc) generates from banks/*.toml.
// Texts are UTF-8. A null part number means the bank sets none.
namespace zelto {

struct compiled_question {
    const char* question;
    const char* explanation;
    const char* clue;
    const char* answer_style;
    const char* reference;
    const char* answers[6];
    std::int16_t correct[6];
    std::int16_t category; // within its source, 1-based
    const char* diagrams[3];
    const char* exhibits[3];
    const char* tutor_clip;
    const char* content_key = nullptr; // stable identity: a hash of style, stem and sorted answers
};

struct compiled_source {
    const char* const* category_names;
    int category_count;
    const compiled_question* questions;
    int question_count;
};

struct compiled_bank {
    const char* id;
    const char* author_contact;
    const char* description;
    const char* part_number; // nullptr: keeps the part number already loaded
    const char* test_title;
    const char* release;
    const char* test_name;
    const compiled_source* const* sources;
    int source_count;
    const char* question_count_literal; // "204": converted and stored last
    int pass_percent = 0;               // the pass mark; 0 when the exam states none
    // For each slot from 1, the place (from 1) of its question in the sources as written:
    // the compiler spreads the categories over the quizzes. nullptr: the written order.
    const std::int16_t* written_places = nullptr;
};

struct selection_row {
    const char* part_number;
    const compiled_bank* bank;
};

namespace compiled {
extern const compiled_bank* const banks[];
extern const int bank_count;
extern const selection_row selection_table[];
extern const int selection_count;
extern const compiled_bank* const exam_option_banks[3];
extern const char* const exam_option_captions[3];
extern const char* const data_word;              // the data file is data_word + ".dat"
extern const char* const multi_exam_part_number; // the product that offers exam options
} // namespace compiled

} // namespace zelto
