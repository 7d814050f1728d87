#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The student's results file: the wrong-last-time flag of every question slot.
namespace zelto {

// The student name as the file names carry it: normalised as a quiz start does it
// (so that text typed into the set-up window never reaches a file name as it is) and
// cut to student_file_name_limit characters (so that the names stay within the file
// system's 255 bytes).
QString student_name_for_files();
inline constexpr int student_file_name_limit = 200;

// product_code + "." + student name + ".results"
QString results_file_name();

// Writes the 1000 lines " <flag>, <slot>" (replaced atomically).
void write_results_file();

// The text write_results_file writes.
QByteArray results_file_text();

// wrong_last_time(1..1000) := "0", then the flags of the file, in file order.
void read_results_file();

// The flags of an open results file into wrong_last_time(1..), in record order, up to
// the 1000th record; slots after the last record keep their value.
void read_results_records(QIODevice& file);

} // namespace zelto
