#pragma once

#include "spaced_review/due_for_review.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace zelto {

// The questions of the loaded exam due for review on `date` for the student of this
// typed name, as the set-up window offers them (`arguments`: the program's, which may
// name the records' server). Records that were never written (no server named and no
// local file yet) have nothing due, and are not created by asking.
due_review due_review_for_setup(const QStringList& arguments, const QString& typed_name, QDate date);

} // namespace zelto
