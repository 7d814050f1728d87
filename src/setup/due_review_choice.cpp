/*
 * Holds the replaceable lookup that yields a student's due questions, and turns its result into
 * the caption. The caption gives a count while questions are due, otherwise the next due date in
 * the system locale's short format.
 */
#include "setup/due_review_choice.h"

#include <QLocale>

namespace zelto {

std::function<due_review(const QString& typed_name, QDate date)>& due_review_link() {
    static std::function<due_review(const QString&, QDate)> link;
    return link;
}

QString due_review_caption(const due_review& due) {
    if (!due.question_slots.empty()) {
        return QStringLiteral("Due for &Review (%1)").arg(due.question_slots.size());
    }
    if (due.next_due) {
        return QStringLiteral("Due for Review: none until ") +
               QLocale::system().toString(*due.next_due, QLocale::ShortFormat);
    }
    return QString();
}

} // namespace zelto
