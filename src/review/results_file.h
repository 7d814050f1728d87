#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The student's results file: the wrong-last-time flag of every question slot.
namespace zelto {

// The student name as every file name carries it (student_file_name of the current
// student), so that text typed into the set-up window never reaches a file name as it is.
QString student_name_for_files();

// product_code + "." + student name + ".results"
QString results_file_name();

// The name earlier releases gave the results file of a student whose name starts or
// ends in a blank (the name untrimmed); read when the file of today's name is missing.
// Empty when it is today's name.
QString earlier_results_file_name();

// Writes the 1000 lines " <flag>, <slot>" (replaced atomically). Throws file_error
// when it cannot; the earlier file is then left as it was.
void write_results_file();

// The text write_results_file writes.
QByteArray results_file_text();

// wrong_last_time(1..1000) := "0", then the flags of the file, in file order (the
// file of the earlier name when there is none of today's).
void read_results_file();

// The flags of an open results file into wrong_last_time(1..), in record order, up to
// the 1000th record; slots after the last record keep their value.
void read_results_records(QIODevice& file);

} // namespace zelto
