#pragma once

#include "progress/attempt_store.h"
#include "spaced_review/due_for_review.h"

#include <QDate>
#include <QStringList>

namespace zelto {

// The attempt records of this run: where they go (the program's arguments and the
// setting), opened on first use.
attempt_store& progress_records();
void set_progress_arguments(const QStringList& arguments);

// Why progress tracking is paused, "" when it is not (the next start says so).
QString progress_tracking_problem();

// Records the quiz that has just ended in quiz_state and the records. The student's
// earlier history report for this exam is imported first, once. Never throws; a
// failure is logged once, remembered for the next start (tracking_pause.h) and costs
// nothing else.
void record_finished_quiz();

// Clears the records of the student and exam in use ("Reset User History").
void reset_records_of_current_student();

// The student's attempts at the loaded exam, oldest first, with their questions.
std::vector<attempt_record> progress_of_current_student();

// The questions of the loaded exam due for review on `date` for the student of this
// typed name (normalised as a quiz stores it), most overdue first.
due_review questions_due_for_review(const QString& typed_name, QDate date);

} // namespace zelto
