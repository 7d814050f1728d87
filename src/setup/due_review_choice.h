#pragma once

#include "spaced_review/due_for_review.h"

#include <QDate>
#include <QString>

#include <functional>

// The set-up window's "Due for Review" quiz choice: the questions a student's review
// schedule has come due, asked most overdue first.
namespace zelto {

// The questions of the loaded exam due on a date for the student with this typed
// name; empty while this build keeps no attempt records. main() sets it.
std::function<due_review(const QString& typed_name, QDate date)>& due_review_link();

// How the choice reads: "Due for &Review (N)" while questions are due; when none is,
// the day the next one will be; empty when the student has nothing scheduled at all,
// and the choice is not offered.
QString due_review_caption(const due_review& due);

} // namespace zelto
