/*
 * Builds one made-up attempt_record for the progress tests with consistent totals. Questions
 * alternate between two categories, the first right of them count as right, and the per-category
 * tallies and the score come from the same loop.
 */
#pragma once

#include "progress/attempt_record.h"

#include <QStringList>

namespace zelto::testing {

// An attempt of `total` questions in two categories, the first `right` answered right.
inline attempt_record sample_attempt(const QString& student, int right, int total, const QDateTime& finished,
                                     const QString& part_number = QStringLiteral("61820")) {
    attempt_record a;
    a.attempt_uuid = new_attempt_uuid();
    a.student = student;
    a.part_number = part_number;
    a.quiz_choice = 2;
    a.quiz_kind = QStringLiteral("Quiz");
    a.quiz_letter = QStringLiteral("B");
    a.mode = QStringLiteral("Custom");
    a.started = finished.addSecs(-60 * total);
    a.finished = finished;
    a.seconds_used = 60 * total;
    a.right = right;
    a.total = total;
    // Integer percent rounded down, and 0 for an empty attempt: 1 right of 40 gives 2.
    a.score_percent = total ? right * 100 / total : 0;
    a.pass_percent = 70;
    a.origin = QStringLiteral("quiz");
    const QStringList names = {QStringLiteral("Addressing"), QStringLiteral("Routing")};
    int category_right[2] = {0, 0};
    int category_total[2] = {0, 0};
    for (int k = 1; k <= total; ++k) {
        asked_question q;
        q.asked_order = k;
        q.question_key = QStringLiteral("%1").arg(k * 7919, 16, 16, QLatin1Char('0'));
        q.question_id = k * 4 - 2;
        // Odd k falls in category 2, named Routing; even k falls in category 1, named Addressing.
        q.category = k % 2 + 1;
        q.category_name = names[k % 2];
        q.status = k <= right ? QStringLiteral("right") : QStringLiteral("wrong");
        // Every third answer holds quotes, a semicolon and an SQL comment marker, so storage must
        // keep them as plain text.
        q.answer = k % 3 == 0 ? QStringLiteral("O'Brien's \"route\"; DROP TABLE attempts; --")
                              : QStringLiteral(" A C");
        q.seconds_spent = k;
        ++category_total[k % 2];
        category_right[k % 2] += k <= right ? 1 : 0;
        a.questions.push_back(q);
    }
    for (int c = 0; c < 2; ++c) {
        a.categories.push_back({names[c], category_right[c], category_total[c]});
    }
    return a;
}

} // namespace zelto::testing
