#pragma once

#include <QString>

class QIODevice;

// The student's results file: the wrong-last-time flag of every question slot.
namespace zelto {

// product_code + "." + student name + ".results"
QString results_file_name();

// Writes the 1000 lines " <flag>, <slot>" (replaced atomically).
void write_results_file();

// wrong_last_time(1..1000) := "0", then the flags of the file, in file order.
void read_results_file();

// The flags of an open results file into wrong_last_time(1..), in record order, up to
// the 1000th record; slots after the last record keep their value.
void read_results_records(QIODevice& file);

} // namespace zelto
