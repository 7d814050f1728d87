#pragma once

#include "progress/attempt_record.h"

#include <QByteArray>

#include <vector>

namespace zelto {

class attempt_store;

// The quizzes of a history report as attempts, oldest first. A report entry gives the
// quiz kind, the score, right and total, the date as the system wrote it and, where
// the exam has categories, right and total per category; not the questions, answers,
// times, mode or exam option. An entry whose date cannot be read gets `fallback`
// less one minute per newer entry, so that the order stays.
std::vector<attempt_record> attempts_from_history_report(const QByteArray& report, const QString& student,
                                                         const QString& part_number, int exam_option,
                                                         const QDateTime& fallback);

// On the first use of a student and exam: imports that student's history report
// once. The attempts get UUIDs made from their entries, so an import cut short and
// run again stores nothing twice. The number of attempts imported.
int import_history_report_once(attempt_store& store, const QString& report_file, const QString& student,
                               const QString& part_number, int exam_option);

} // namespace zelto
