/*
 * Defines the bank-derived globals, zero and empty until a bank loads.
 */
#include "content/progress_facts.h"

namespace zelto {

std::array<QString, question_slots + 1> question_keys;
int exam_pass_percent = 0;
int loaded_exam_option = 0;

} // namespace zelto
