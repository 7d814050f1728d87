#include "spaced_review/review_state_store.h"

#include "shell/sql_statement.h"
#include "spaced_review/answer_rating.h"

#include <QVariant>

#include <algorithm>

namespace zelto {

namespace {

const QString columns = QStringLiteral(
    "question_key, stability, difficulty, due_date, last_review, scheduled_days, reps, lapses, state");

keyed_review_card card_from(const QSqlQuery& query) {
    keyed_review_card keyed;
    review_card& card = keyed.card;
    QString due;
    QString last_review;
    int state = 0;
    sql_row(query) >> keyed.question_key >> card.stability >> card.difficulty >> due >> last_review >>
        card.scheduled_days >> card.reps >> card.lapses >> state;
    card.due = QDate::fromString(due, Qt::ISODate);
    card.last_review = QDate::fromString(last_review, Qt::ISODate);
    card.state = static_cast<review_card_state>(state);
    return keyed;
}

// The question's state into `found` (empty when it has none yet); false when the
// table cannot be read.
bool read_card(sql_statement& select, const QString& student, const QString& part_number,
               const QString& question_key, std::optional<review_card>& found) {
    found.reset();
    if (!select.run(QStringLiteral("SELECT ") + columns +
                        QStringLiteral(" FROM review_states WHERE student = ? AND part_number = ? AND "
                                       "question_key = ?"),
                    {student, part_number, question_key})) {
        return false;
    }
    if (select.next()) {
        found = card_from(select.query()).card;
    }
    select.query().finish(); // the one row: nothing left open inside the transaction
    return true;
}

} // namespace

const QStringList& review_state_migration() {
    // DOUBLE PRECISION: a double on both back ends (PostgreSQL's REAL has 6 digits).
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE review_states ("
                       " student TEXT NOT NULL,"
                       " part_number TEXT NOT NULL,"
                       " question_key TEXT NOT NULL,"
                       " stability DOUBLE PRECISION NOT NULL,"
                       " difficulty DOUBLE PRECISION NOT NULL,"
                       " due_date TEXT NOT NULL,"
                       " last_review TEXT NOT NULL,"
                       " scheduled_days INTEGER NOT NULL,"
                       " reps INTEGER NOT NULL,"
                       " lapses INTEGER NOT NULL,"
                       " state INTEGER NOT NULL,"
                       " PRIMARY KEY (student, part_number, question_key))"),
    };
    return statements;
}

std::vector<keyed_review_card> review_state_store::cards(const QString& student,
                                                         const QString& part_number) const {
    std::vector<keyed_review_card> found;
    sql_statement select(db_);
    if (!select.run(QStringLiteral("SELECT ") + columns +
                        QStringLiteral(" FROM review_states WHERE student = ? AND part_number = ? ORDER "
                                       "BY question_key"),
                    {student, part_number})) {
        return found;
    }
    while (select.next()) {
        found.push_back(card_from(select.query()));
    }
    return found;
}

std::optional<review_card> review_state_store::card(const QString& student, const QString& part_number,
                                                    const QString& question_key) const {
    sql_statement select(db_);
    std::optional<review_card> found;
    read_card(select, student, part_number, question_key, found);
    return found;
}

std::optional<double> median_seconds(const std::vector<graded_answer>& answers) {
    std::vector<int> times;
    for (const graded_answer& answer : answers) {
        if (answer.seconds_spent > 0) {
            times.push_back(answer.seconds_spent);
        }
    }
    if (static_cast<int>(times.size()) < minimum_timed_answers) {
        return std::nullopt;
    }
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
}

bool review_state_store::apply_answers(const QString& student, const QString& part_number,
                                       const std::vector<graded_answer>& answers, QDate date,
                                       const fsrs_scheduler& scheduler) {
    problem_.clear();
    const std::optional<double> median = median_seconds(answers);
    sql_statement read(db_);
    sql_statement write(db_);
    for (const graded_answer& answer : answers) {
        // A state that cannot be read is never taken for a new question's.
        std::optional<review_card> before;
        if (!read_card(read, student, part_number, answer.question_key, before)) {
            problem_ = read.failure(QStringLiteral("the review state cannot be read"));
            return false;
        }
        const review_card after =
            scheduler.review(before.value_or(review_card{}), date,
                             rating_for_answer(answer.right, answer.seconds_spent, median));
        if (!write.run(QStringLiteral("INSERT INTO review_states (student, part_number, ") + columns +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                          " ON CONFLICT (student, part_number, question_key) DO UPDATE SET"
                                          " stability = excluded.stability, difficulty = excluded.difficulty,"
                                          " due_date = excluded.due_date, last_review = excluded.last_review,"
                                          " scheduled_days = excluded.scheduled_days, reps = excluded.reps,"
                                          " lapses = excluded.lapses, state = excluded.state"),
                       {student, part_number, answer.question_key, after.stability, after.difficulty,
                        after.due.toString(Qt::ISODate), after.last_review.toString(Qt::ISODate),
                        after.scheduled_days, after.reps, after.lapses, static_cast<int>(after.state)})) {
            problem_ = write.failure(QStringLiteral("the review state cannot be written"));
            return false;
        }
    }
    return true;
}

bool review_state_store::record_answers(const QString& student, const QString& part_number,
                                        const std::vector<graded_answer>& answers, QDate date,
                                        const fsrs_scheduler& scheduler) {
    problem_.clear();
    if (!db_.transaction()) {
        problem_ = sql_failure(QStringLiteral("no transaction"), db_);
        return false;
    }
    if (!apply_answers(student, part_number, answers, date, scheduler)) {
        db_.rollback();
        return false;
    }
    if (!db_.commit()) {
        problem_ = sql_failure(QStringLiteral("the review state cannot be written"), db_);
        db_.rollback();
        return false;
    }
    return true;
}

} // namespace zelto
