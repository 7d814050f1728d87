/*
 * Splits a student's cards into those due by the date, in review order, and the earliest future
 * due date. Cards whose question is no longer in the bank, or whose due date is invalid, are
 * skipped.
 */
#include "spaced_review/due_for_review.h"

#include <algorithm>
#include <tuple>

namespace zelto {

due_review due_for_review(const std::vector<keyed_review_card>& cards, const QHash<QString, int>& slot_of_key,
                          QDate date) {
    struct candidate {
        QDate due;
        double stability;
        int slot;
    };
    std::vector<candidate> due;
    due_review result;
    for (const keyed_review_card& keyed : cards) {
        const auto slot = slot_of_key.constFind(keyed.question_key);
        if (slot == slot_of_key.constEnd() || !keyed.card.due.isValid()) {
            continue; // a question no longer in the bank
        }
        if (keyed.card.due <= date) {
            due.push_back({keyed.card.due, keyed.card.stability, *slot});
        } else if (!result.next_due || keyed.card.due < *result.next_due) {
            result.next_due = keyed.card.due;
        }
    }
    // Earlier due date first, then lower stability, then lower slot; the slot makes the order
    // total, so equal cards never swap between runs.
    std::sort(due.begin(), due.end(), [](const candidate& a, const candidate& b) {
        return std::tie(a.due, a.stability, a.slot) < std::tie(b.due, b.stability, b.slot);
    });
    for (const candidate& c : due) {
        result.question_slots.push_back(c.slot);
    }
    // next_due is reported only when nothing is due by the date.
    if (!result.question_slots.empty()) {
        result.next_due.reset();
    }
    return result;
}

} // namespace zelto
