#include "spaced_review/review_state_store.h"

#include "spaced_review/answer_rating.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>

namespace zelto {

namespace {

const QString columns = QStringLiteral(
    "question_key, stability, difficulty, due_date, last_review, scheduled_days, reps, lapses, state");

review_card card_from(const QSqlQuery& query, int first) {
    review_card card;
    card.stability = query.value(first).toDouble();
    card.difficulty = query.value(first + 1).toDouble();
    card.due = QDate::fromString(query.value(first + 2).toString(), Qt::ISODate);
    card.last_review = QDate::fromString(query.value(first + 3).toString(), Qt::ISODate);
    card.scheduled_days = query.value(first + 4).toInt();
    card.reps = query.value(first + 5).toInt();
    card.lapses = query.value(first + 6).toInt();
    card.state = static_cast<review_card_state>(query.value(first + 7).toInt());
    return card;
}

} // namespace

const QStringList& review_state_migration() {
    static const QStringList statements = {
        QStringLiteral("CREATE TABLE review_states ("
                       " student TEXT NOT NULL,"
                       " part_number TEXT NOT NULL,"
                       " question_key TEXT NOT NULL,"
                       " stability REAL NOT NULL,"
                       " difficulty REAL NOT NULL,"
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
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT ") + columns +
        QStringLiteral(" FROM review_states WHERE student = ? AND part_number = ? ORDER BY question_key"));
    query.addBindValue(student);
    query.addBindValue(part_number);
    if (!query.exec()) {
        return found;
    }
    while (query.next()) {
        found.push_back({query.value(0).toString(), card_from(query, 1)});
    }
    return found;
}

std::optional<review_card> review_state_store::card(const QString& student, const QString& part_number,
                                                    const QString& question_key) const {
    QSqlQuery query(db_);
    query.prepare(
        QStringLiteral("SELECT ") + columns +
        QStringLiteral(" FROM review_states WHERE student = ? AND part_number = ? AND question_key = ?"));
    query.addBindValue(student);
    query.addBindValue(part_number);
    query.addBindValue(question_key);
    if (!query.exec() || !query.next()) {
        return std::nullopt;
    }
    return card_from(query, 1);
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

bool review_state_store::record_answers(const QString& student, const QString& part_number,
                                        const std::vector<graded_answer>& answers, QDate date,
                                        const fsrs_scheduler& scheduler) {
    problem_.clear();
    const std::optional<double> median = median_seconds(answers);
    if (!db_.transaction()) {
        problem_ = QStringLiteral("no transaction: ") + db_.lastError().text();
        return false;
    }
    QSqlQuery write(db_);
    const bool prepared =
        write.prepare(QStringLiteral("INSERT INTO review_states (student, part_number, ") + columns +
                      QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
                                     " ON CONFLICT (student, part_number, question_key) DO UPDATE SET"
                                     " stability = excluded.stability, difficulty = excluded.difficulty,"
                                     " due_date = excluded.due_date, last_review = excluded.last_review,"
                                     " scheduled_days = excluded.scheduled_days, reps = excluded.reps,"
                                     " lapses = excluded.lapses, state = excluded.state"));
    bool ok = prepared;
    for (const graded_answer& answer : answers) {
        if (!ok) {
            break;
        }
        const review_card before = card(student, part_number, answer.question_key).value_or(review_card{});
        const review_card after =
            scheduler.review(before, date, rating_for_answer(answer.right, answer.seconds_spent, median));
        const QVariantList values = {student,
                                     part_number,
                                     answer.question_key,
                                     after.stability,
                                     after.difficulty,
                                     after.due.toString(Qt::ISODate),
                                     after.last_review.toString(Qt::ISODate),
                                     after.scheduled_days,
                                     after.reps,
                                     after.lapses,
                                     static_cast<int>(after.state)};
        for (int i = 0; i < values.size(); ++i) {
            write.bindValue(i, values[i]);
        }
        ok = write.exec();
    }
    if (!ok || !db_.commit()) {
        problem_ = QStringLiteral("the review state cannot be written: ") +
                   (write.lastError().isValid() ? write.lastError().text() : db_.lastError().text());
        db_.rollback();
        return false;
    }
    return true;
}

} // namespace zelto
