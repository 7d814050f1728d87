/*
 * Keeps each student's spaced-review cards in one table, one row per exam and question key.
 * read_cards builds the filtered SELECTs, and record_answers wraps apply_answers in a transaction.
 * apply_answers reads every stored card once and rates each answer against the student's median
 * time. It then runs the scheduler on each card and upserts the result.
 */
#include "spaced_review/review_state_store.h"

#include "shell/sql_statement.h"
#include "spaced_review/answer_rating.h"

#include <QHash>
#include <QVariant>

#include <algorithm>

namespace zelto {

namespace {

// This order must match both card_from's reads and the upsert's placeholders that follow student
// and part_number.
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
    // Dates are stored as ISO text. An unparsable due date gives an invalid QDate, which
    // due_for_review skips.
    card.due = QDate::fromString(due, Qt::ISODate);
    card.last_review = QDate::fromString(last_review, Qt::ISODate);
    card.state = static_cast<review_card_state>(state);
    return keyed;
}

// The student's states of an exam (only the question's, when a key is given) into
// `found`, by question key; false when the table cannot be read.
bool read_cards(const QSqlDatabase& db, const QString& student, const QString& part_number,
                const QString& question_key, std::vector<keyed_review_card>& found,
                QString* problem = nullptr) {
    QString text = QStringLiteral("SELECT ") + columns +
                   QStringLiteral(" FROM review_states WHERE student = ? AND part_number = ?");
    QVariantList values = {student, part_number};
    // An empty key means all of the student's cards for the exam.
    if (!question_key.isEmpty()) {
        text += QStringLiteral(" AND question_key = ?");
        values << question_key;
    }
    sql_statement select(db);
    // Ordered by key, so callers get the same order on every read.
    const bool ok = select.run(text + QStringLiteral(" ORDER BY question_key"), values);
    if (!ok) {
        // problem is optional. Without it, a failed read shows only as the false return.
        if (problem) {
            *problem = select.failure(QStringLiteral("the review state cannot be read"));
        }
        return false;
    }
    while (select.next()) {
        found.push_back(card_from(select.query()));
    }
    return true;
}

} // namespace

// The primary key allows one row per student, exam and question, which the upsert's ON CONFLICT
// clause relies on.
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
    // A read failure gives an empty list, the same as a student with no cards.
    read_cards(db_, student, part_number, QString(), found);
    return found;
}

std::optional<review_card> review_state_store::card(const QString& student, const QString& part_number,
                                                    const QString& question_key) const {
    std::vector<keyed_review_card> found;
    // An empty key returns nothing instead of reading every card of the exam.
    if (question_key.isEmpty() || !read_cards(db_, student, part_number, question_key, found) ||
        found.empty()) {
        return std::nullopt;
    }
    // The primary key admits at most one row, so front is the only match.
    return found.front().card;
}

// Only positive times count. With enough answers, times 4, 10, 6, 8 sort to 4, 6, 8, 10 and give
// (6 + 8) / 2 = 7. Fewer than minimum_timed_answers gives no median.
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
    // All the student's states at once; a state that cannot be read is never taken
    // for a new question's.
    std::vector<keyed_review_card> stored;
    if (!read_cards(db_, student, part_number, QString(), stored, &problem_)) {
        return false;
    }
    // A key absent here yields a default review_card, which is a new card, so the scheduler starts
    // it fresh.
    QHash<QString, review_card> known;
    for (const keyed_review_card& keyed : stored) {
        known.insert(keyed.question_key, keyed.card);
    }
    // excluded names the row offered for insertion, so an existing row gets every column but the
    // key overwritten.
    const QString upsert = QStringLiteral("INSERT INTO review_states (student, part_number, ") + columns +
                           QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                          " ON CONFLICT (student, part_number, question_key) DO UPDATE SET"
                                          " stability = excluded.stability, difficulty = excluded.difficulty,"
                                          " due_date = excluded.due_date, last_review = excluded.last_review,"
                                          " scheduled_days = excluded.scheduled_days, reps = excluded.reps,"
                                          " lapses = excluded.lapses, state = excluded.state");
    sql_statement write(db_);
    // Two answers with the same key in one batch both start from the card read before the loop, so
    // the later write replaces the earlier one.
    for (const graded_answer& answer : answers) {
        const review_card after =
            scheduler.review(known.value(answer.question_key), date,
                             rating_for_answer(answer.right, answer.seconds_spent, median));
        if (!write.run(upsert,
                       {student, part_number, answer.question_key, after.stability, after.difficulty,
                        after.due.toString(Qt::ISODate), after.last_review.toString(Qt::ISODate),
                        after.scheduled_days, after.reps, after.lapses, static_cast<int>(after.state)})) {
            // Stops at the first failing write; record_answers then rolls back the writes before
            // it.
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
    // One batch's reads and writes share a transaction, so a failed answer leaves none of the
    // batch stored.
    if (!db_.transaction()) {
        problem_ = sql_failure(QStringLiteral("no transaction"), db_);
        return false;
    }
    if (!apply_answers(student, part_number, answers, date, scheduler)) {
        // apply_answers has already set problem_; the rollback leaves it as it is.
        db_.rollback();
        return false;
    }
    if (!db_.commit()) {
        problem_ = sql_failure(QStringLiteral("the review state cannot be written"), db_);
        // A failed commit is rolled back so the connection is not left inside an open transaction.
        db_.rollback();
        return false;
    }
    return true;
}

} // namespace zelto
