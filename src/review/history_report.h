#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// The student's HTML history report.
namespace zelto {

// "history." + part_number + "." + trimmed student name + ".htm"
QString history_report_name();

// Inserts the entry of the quiz just finished (newest first). Throws file_error when
// the report cannot be read or written; the earlier report is then left as it was.
void save_history(const QStringList& category_score_texts, const QStringList& category_score_names);

// Opens the report maximised, or says that there is none yet.
void view_history(QObject* owner);

// Asks, then deletes the report and the results file, clears the flags and runs
// `clear_student_records` (the attempt records, when the program keeps them); says so
// plainly when a file could not be deleted.
void reset_history(const std::function<void()>& clear_student_records = {});

} // namespace zelto
