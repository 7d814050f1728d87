#pragma once

#include "spaced_review/fsrs_scheduler.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Each student's spaced-review state per question, kept in the attempt records'
// database in the table review_states, keyed by student, part number and the
// question's content key.
namespace zelto {

// The statements that add the table to the attempt records' schema (one migration).
const QStringList& review_state_migration();

struct keyed_review_card {
    QString question_key;
    review_card card;
};

// One graded answer of a finished quiz.
struct graded_answer {
    QString question_key;
    bool right = false;
    int seconds_spent = 0;
};

class review_state_store {
  public:
    explicit review_state_store(QSqlDatabase db) : db_(std::move(db)) {}

    // The student's cards of an exam; empty when there are none or the table cannot be read.
    std::vector<keyed_review_card> cards(const QString& student, const QString& part_number) const;
    std::optional<review_card> card(const QString& student, const QString& part_number,
                                    const QString& question_key) const;

    // Reviews every answer on `date` (wrong: again; right: good, or hard when it took
    // much longer than the median of the quiz's answers) in one transaction. False,
    // with nothing changed, when the database refuses; problem() says why.
    bool record_answers(const QString& student, const QString& part_number,
                        const std::vector<graded_answer>& answers, QDate date,
                        const fsrs_scheduler& scheduler = fsrs_scheduler());

    // The same inside a transaction the caller holds (with the attempt the answers
    // belong to); false at the first statement the database refuses.
    bool apply_answers(const QString& student, const QString& part_number,
                       const std::vector<graded_answer>& answers, QDate date,
                       const fsrs_scheduler& scheduler = fsrs_scheduler());

    QString problem() const { return problem_; }

  private:
    QSqlDatabase db_;
    QString problem_;
};

// The median seconds of the answers; none when fewer than `minimum_timed_answers` took time.
inline constexpr int minimum_timed_answers = 5;
std::optional<double> median_seconds(const std::vector<graded_answer>& answers);

} // namespace zelto
