#pragma once

#include "content/records.h"

#include <QByteArray>
#include <QString>

#include <array>

class QIODevice;

// The student's results file: the wrong-last-time flag of every question.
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

// Line k of the results file holds the flag of the question written at place k of the
// loaded bank (question_rec::written_place; its own slot when none), whatever slot the
// bank stores it in: a file keeps naming the same questions when the bank compiler
// reorders a bank, and files of earlier releases, whose lines followed the written
// order, read back onto the right questions. For each line 1..1000 its slot.
std::array<int, question_slots + 1> slots_of_results_lines();

// Writes the 1000 lines " <flag>, <line>" (replaced atomically). Throws file_error
// when it cannot; the earlier file is then left as it was.
void write_results_file();

// The text write_results_file writes.
QByteArray results_file_text();

// wrong_last_time(1..1000) := "0", then the flags of the file, line by line (the file
// of the earlier name when there is none of today's).
void read_results_file();

// The flags of an open results file into wrong_last_time, record k to the slot of line
// k, up to the 1000th record; slots of lines after the last record keep their value.
void read_results_records(QIODevice& file);

} // namespace zelto
