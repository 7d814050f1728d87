#pragma once

#include <QString>
#include <QStringList>

class QObject;

// The student's HTML history report.
namespace zelto {

// "history." + part_number + "." + trimmed student name + ".htm"
QString history_report_name();

// Inserts the entry of the quiz just finished (newest first).
void save_history(const QStringList& category_score_texts, const QStringList& category_score_names);

// Opens the report maximised, or says that there is none yet.
void view_history(QObject* owner);

// Asks, then deletes the report and the results file and clears the flags.
void reset_history();

} // namespace zelto
