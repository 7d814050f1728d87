#pragma once

#include "content/records.h"

#include <array>

// What the attempt records take from the loaded bank beside the question table.
namespace zelto {

// Each question slot's content key: its stable identity, which survives moving the
// question or its answers within the bank's source (the bank compiler makes it from
// the style, the stem and the sorted answers). Filled with the question table by every
// bank load; the slots are those of question_table.
extern std::array<QString, question_slots + 1> question_keys;

// The loaded exam's pass mark in per cent (the bank's pass_percent); 0 when it states
// none.
extern int exam_pass_percent;

// The multi-exam product's exam option last loaded (1..3); 0 for the other exams.
extern int loaded_exam_option;

} // namespace zelto
