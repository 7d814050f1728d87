/*
 * Builds three attempts by one student for one part number, one a day, each of four questions from
 * two categories. Right counts, per-category tallies and scores are derived from the table of
 * asked questions. The same keys recur across quizzes, so history queries can follow a question
 * from one attempt to the next.
 */
#pragma once

#include "progress/attempt_record.h"

#include <vector>

namespace zelto::testing {

// Three quizzes of JANE over three days. "Routing" stays weak: its question r1 is
// missed every time and r2 is never answered right; "Addressing" improves.
inline std::vector<attempt_record> three_quizzes() {
    struct asked {
        const char* key;
        int id;
        const char* category;
        bool right;
    };
    const std::vector<std::vector<asked>> quizzes = {
        {{"a1", 1, "Addressing", false},
         {"a2", 5, "Addressing", true},
         {"r1", 2, "Routing", false},
         {"r2", 6, "Routing", false}},
        {{"a1", 1, "Addressing", true},
         {"a2", 5, "Addressing", true},
         {"r1", 2, "Routing", false},
         {"r3", 10, "Routing", true}},
        {{"a1", 1, "Addressing", true},
         {"a2", 5, "Addressing", true},
         {"r1", 2, "Routing", false},
         {"r2", 6, "Routing", false}},
    };
    std::vector<attempt_record> out;
    const QDateTime start(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < int(quizzes.size()); ++i) {
        attempt_record a;
        a.attempt_uuid = new_attempt_uuid();
        a.student = QStringLiteral("JANE");
        a.part_number = QStringLiteral("61820");
        a.quiz_kind = QStringLiteral("Quiz");
        a.quiz_letter = QStringLiteral("A");
        a.mode = QStringLiteral("Custom");
        a.finished = start.addDays(i);
        // Each quiz finishes a day after the previous one and started ten minutes before
        // finishing.
        a.started = a.finished.addSecs(-600);
        a.pass_percent = 80;
        a.origin = QStringLiteral("quiz");
        int right[2] = {0, 0}, total[2] = {0, 0};
        int k = 0;
        for (const asked& q : quizzes[i]) {
            // Routing is index 1 and category 2; anything else is index 0 and category 1.
            const int c = QLatin1String(q.category) == QLatin1String("Routing") ? 1 : 0;
            a.questions.push_back(
                {++k, QString::fromLatin1(q.key), q.id, c + 1, QString::fromLatin1(q.category),
                 q.right ? QStringLiteral("right") : QStringLiteral("wrong"), QStringLiteral(" A"), 10});
            ++total[c];
            right[c] += q.right ? 1 : 0;
            a.right += q.right ? 1 : 0;
        }
        a.total = k;
        // In order, the quizzes have 1, 3 and 2 right of 4, so the scores are 25, 75 and 50.
        a.score_percent = a.right * 100 / a.total;
        a.categories = {{QStringLiteral("Addressing"), right[0], total[0]},
                        {QStringLiteral("Routing"), right[1], total[1]}};
        out.push_back(a);
    }
    return out;
}

} // namespace zelto::testing
