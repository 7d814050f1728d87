// Review state kept in a real SQLite file, updated from graded answers, and the
// questions due for review on a date.
#include "spaced_review/due_for_review.h"
#include "spaced_review/review_state_store.h"
#include "support/test_support.h"

#include <QSqlQuery>
#include <QtTest>

using namespace zelto;

namespace {

// Fixed student and exam part number that key the stored cards in most tests.
const QString student = QStringLiteral("ANNA");
const QString part = QStringLiteral("61820");

// Pairs keys[i] with the i-th character of rights ('1' is right, anything else wrong). rights must
// be at least as long as keys, and every answer gets the same seconds.
std::vector<graded_answer> answers(const QStringList& keys, const QString& rights, int seconds = 10) {
    std::vector<graded_answer> list;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        list.push_back({keys[i], rights[i] == QLatin1Char('1'), seconds});
    }
    return list;
}

} // namespace

class test_review_state : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::workspace> ws_;
    // Name of the QSqlDatabase connection; cleanup removes it so the next test can add a
    // connection under the same name.
    QString connection_;

    // Opens zelto.sqlite in the workspace and runs each migration statement. If opening fails, the
    // unopened handle is returned without migrating, so the store itself meets the failure.
    QSqlDatabase open_database() {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(ws_->file(QStringLiteral("zelto.sqlite")));
        if (!db.open()) {
            return db;
        }
        QSqlQuery query(db);
        for (const QString& statement : review_state_migration()) {
            query.exec(statement);
        }
        return db;
    }

  private slots:
    // A fresh workspace per test gives each test its own empty database file.
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        connection_ = QStringLiteral("review_state_test");
    }
    void cleanup() {
        // The connection is removed before the workspace deletes the temporary folder that holds
        // the database file.
        QSqlDatabase::removeDatabase(connection_);
        ws_.reset();
    }

    // Wrong answers come back the next day, right ones later; another student and
    // another exam keep their own states; reopening the file finds them again.
    void graded_answers_update_the_state() {
        const QDate monday(2026, 3, 2);
        {
            // The inner scope destroys the store and its handle before removeDatabase, so
            // reopening afterwards shows that the states were kept in the file.
            review_state_store store(open_database());
            // With "101", k1 and k3 are right and k2 is wrong. BEN and exam 70999 also record k1
            // below, and the card counts show they stay apart from ANNA on 61820.
            QVERIFY2(store.record_answers(student, part, answers({"k1", "k2", "k3"}, "101"), monday),
                     qPrintable(store.problem()));
            QVERIFY(store.record_answers(QStringLiteral("BEN"), part, answers({"k1"}, "1"), monday));
            QVERIFY(store.record_answers(student, QStringLiteral("70999"), answers({"k1"}, "1"), monday));
        }
        QSqlDatabase::removeDatabase(connection_);
        review_state_store store(open_database());
        const auto wrong = store.card(student, part, QStringLiteral("k2"));
        QVERIFY(wrong);
        // A first wrong answer is due the next day; a first right answer (k1) is due three days
        // later.
        QCOMPARE(wrong->due, monday.addDays(1));
        QCOMPARE(store.card(student, part, QStringLiteral("k1"))->due, monday.addDays(3));
        QCOMPARE(store.cards(student, part).size(), size_t(3));
        QCOMPARE(store.cards(QStringLiteral("BEN"), part).size(), size_t(1));

        // Answered right again on its due day: a longer interval; wrong: a lapse.
        QVERIFY(store.record_answers(student, part, answers({"k1", "k2"}, "10"), monday.addDays(3)));
        // After k1's second right answer, reps is 2 and the interval grows past 3 days. k2, wrong
        // again, counts one lapse.
        const review_card k1 = *store.card(student, part, QStringLiteral("k1"));
        QCOMPARE(k1.reps, 2);
        QVERIFY(k1.scheduled_days > 3);
        QCOMPARE(store.card(student, part, QStringLiteral("k2"))->lapses, 1);
    }

    // A right answer far slower than the quiz's median counts as hard: a shorter interval.
    void slow_right_answer_counts_as_hard() {
        review_state_store store(open_database());
        // Five answers take 10 s and "slow" takes 60 s, so the median is 10. Since 60 is more than
        // twice that, "slow" is rated hard and gets 2 days instead of 3.
        std::vector<graded_answer> quiz = answers({"a", "b", "c", "d", "e", "slow"}, "111111", 10);
        quiz.back().seconds_spent = 60;
        QVERIFY(store.record_answers(student, part, quiz, QDate(2026, 3, 2)));
        QCOMPARE(store.card(student, part, QStringLiteral("a"))->scheduled_days, 3);
        QCOMPARE(store.card(student, part, QStringLiteral("slow"))->scheduled_days, 2);
        QCOMPARE(median_seconds(quiz), 10.0);
        // A two-answer quiz gives no median from median_seconds.
        QVERIFY(!median_seconds(answers({"a", "b"}, "11")));
    }

    // Nothing is half written: a database without the table refuses the whole quiz.
    void refused_write_changes_nothing() {
        // This database is opened without the migration, so the table is missing. record_answers
        // must fail and set problem(), and no card may be readable afterwards.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
        db.setDatabaseName(ws_->file(QStringLiteral("empty.sqlite")));
        QVERIFY(db.open());
        review_state_store store(db);
        QVERIFY(!store.record_answers(student, part, answers({"k1"}, "1"), QDate(2026, 3, 2)));
        QVERIFY(!store.problem().isEmpty());
        QVERIFY(store.cards(student, part).empty());
    }

    void due_on_a_date_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QList<int>>("expected_slots");
        QTest::addColumn<QDate>("next_due");
        // Cards: slot 4 due 03-03 (stability 1), slot 9 due 03-03 (stability 0.2),
        // slot 2 due 03-05, slot 7 due 03-10, "gone" due 03-01 but no longer in the bank.
        QTest::newRow("before any is due") << QDate(2026, 3, 2) << QList<int>{} << QDate(2026, 3, 3);
        // q9 and q4 are both due 03-03; the lower stability (q9 at 0.2) comes before q4 at 1.
        QTest::newRow("two due the same day, weaker first")
            << QDate(2026, 3, 3) << QList<int>{9, 4} << QDate();
        // On 03-06, q2 (due 03-05) comes after the two due 03-03. next_due is expected only when
        // nothing is due, as in the first row, even though q7 is still pending here.
        QTest::newRow("most overdue first") << QDate(2026, 3, 6) << QList<int>{9, 4, 2} << QDate();
        QTest::newRow("all due") << QDate(2026, 4, 1) << QList<int>{9, 4, 2, 7} << QDate();
    }

    void due_on_a_date() {
        QFETCH(QDate, date);
        QFETCH(QList<int>, expected_slots);
        QFETCH(QDate, next_due);
        // Builds a card in the review state with the given due date and stability; other fields
        // keep their defaults.
        auto card = [](QDate due, double stability) {
            review_card c;
            c.due = due;
            c.stability = stability;
            c.state = review_card_state::review;
            return c;
        };
        // "gone" is the most overdue card but has no slot in bank, and it appears in no expected
        // list, so cards missing from the bank are dropped.
        const std::vector<keyed_review_card> cards = {
            {QStringLiteral("q2"), card(QDate(2026, 3, 5), 3)},
            {QStringLiteral("q4"), card(QDate(2026, 3, 3), 1)},
            {QStringLiteral("q7"), card(QDate(2026, 3, 10), 9)},
            {QStringLiteral("q9"), card(QDate(2026, 3, 3), 0.2)},
            {QStringLiteral("gone"), card(QDate(2026, 3, 1), 1)},
        };
        const QHash<QString, int> bank = {{"q2", 2}, {"q4", 4}, {"q7", 7}, {"q9", 9}};
        const due_review due = due_for_review(cards, bank, date);
        QCOMPARE(QList<int>(due.question_slots.begin(), due.question_slots.end()), expected_slots);
        // An absent next_due is compared as an invalid QDate.
        QCOMPARE(due.next_due.value_or(QDate()), next_due);
    }
};

QTEST_GUILESS_MAIN(test_review_state)
#include "test_review_state.moc"
