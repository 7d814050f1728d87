#pragma once

#include "content/compiled_bank.h"

#include <QString>

namespace zelto {

// Runs one bank: test_info texts, bank reset, categories, questions in slot order,
// question_count last.
void run_bank(const compiled_bank& bank);

// The start-up argument as select_bank sees it: trimmed of blanks, then every
// lower-case "a" and "p" removed.
QString bank_key_from_argument(const QString& argument);

// The selection table's bank for a start-up argument, or nullptr.
const compiled_bank* bank_for_argument(const QString& argument);

// Sets the data file name and data_folder from app_folder, then runs the bank of
// the start-up argument. With no match: the message, then the program ends at once
// (services().end_program) without writing anything.
void select_bank();

// The multi-exam product's exam option (1..3; anything else loads option 1). Does
// nothing unless the loaded part number is the multi-exam product's.
void load_exam_option(int index);

// The data file name ("<word>.dat") and the multi-exam product's part number.
QString data_file_name();
QString multi_exam_part_number();
QString exam_option_caption(int index);

} // namespace zelto
