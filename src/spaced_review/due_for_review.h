#pragma once

#include "spaced_review/review_state_store.h"

#include <QDate>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

// Which questions of the loaded bank are due for review on a date.
namespace zelto {

struct due_review {
    std::vector<int> question_slots; // question-table slots, most overdue first
    std::optional<QDate> next_due;   // when nothing is due: the first day something is
};

// Cards whose due date is on or before `date` and whose question is in the bank
// (`slot_of_key`: content key -> slot), the longest overdue first; among equally
// overdue ones the weaker memory (lower stability) first, then bank order.
due_review due_for_review(const std::vector<keyed_review_card>& cards, const QHash<QString, int>& slot_of_key,
                          QDate date);

} // namespace zelto
