// The attempt records read back what was recorded, on the local SQLite file and on a
// real PostgreSQL server alike; a server that goes away during a quiz costs nothing.

#include "attempt_samples.h"
#include "postgres_server.h"
#include "progress/attempt_database_choice.h"
#include "progress/attempt_schema.h"
#include "progress/attempt_store.h"
#include "shell/settings_store.h"
#include "shell/sql_statement.h"
#include "spaced_review/due_for_review.h"
#include "support/test_support.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include <memory>

using namespace zelto;

class test_attempt_store : public QObject {
    Q_OBJECT

    std::unique_ptr<testing::postgres_server> server_;
    int databases_ = 0;

    // A fresh, empty database of the back end.
    attempt_database fresh(const QString& backend) {
        attempt_database where;
        if (backend == QLatin1String("postgresql")) {
            where.server = server_->url(QStringLiteral("records_%1").arg(++databases_));
        }
        return where;
    }

    void need(const QString& backend) {
        if (backend == QLatin1String("postgresql") && !server_) {
            QSKIP("PostgreSQL 15 is not installed (tools/dev.sh installs it)");
        }
    }

    // Runs one statement on the database directly, as another program would.
    static QVariant raw(const attempt_database& where, const QString& statement,
                        const QVariantList& values = {}) {
        QVariant result;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(where.server.isEmpty() ? QStringLiteral("QSQLITE")
                                                                               : QStringLiteral("QPSQL"),
                                                        QStringLiteral("raw"));
            if (where.server.isEmpty()) {
                db.setDatabaseName(where.local_file);
            } else {
                const QUrl url(where.server);
                db.setHostName(QUrlQuery(url).queryItemValue(QStringLiteral("host")));
                db.setDatabaseName(url.path().mid(1));
                db.setUserName(url.userName());
            }
            if (db.open()) {
                sql_statement query(db);
                if (query.run(statement, values) && query.next()) {
                    result = query.query().value(0);
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        return result;
    }

    static void backends() {
        QTest::addColumn<QString>("backend");
        QTest::newRow("sqlite") << QStringLiteral("sqlite");
        QTest::newRow("postgresql") << QStringLiteral("postgresql");
    }

  private slots:
    void initTestCase() {
        if (!testing::postgres_server::installed()) {
            return;
        }
        server_ = std::make_unique<testing::postgres_server>();
        QVERIFY2(server_->failure().isEmpty(), qPrintable(server_->failure()));
        // The password reaches the server only through the password file.
        qputenv("PGPASSFILE", server_->password_file().toLocal8Bit());
        qunsetenv("PGPASSWORD");
    }

    void database_choice_data() {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("refused");
        const QString room = QStringLiteral("postgresql://student@room-server:5433/classroom");
        QTest::newRow("local file") << QString() << QStringList{QStringLiteral("61820")} << QString()
                                    << false;
        QTest::newRow("setting") << room << QStringList{QStringLiteral("61820")} << room << false;
        QTest::newRow("option over setting")
            << room
            << QStringList{QStringLiteral("61820"), QStringLiteral("--progress-database=postgresql://t@h/d")}
            << QStringLiteral("postgresql://t@h/d") << false;
        QTest::newRow("password in the address")
            << QStringLiteral("postgresql://student:hunter2@room-server/classroom") << QStringList{}
            << QString() << true;
    }
    void database_choice() {
        QFETCH(QString, setting);
        QFETCH(QStringList, arguments);
        QFETCH(QString, server);
        QFETCH(bool, refused);
        testing::workspace ws;
        if (!setting.isEmpty()) {
            save_setting(QStringLiteral("zelto"), QStringLiteral("Progress"),
                         QStringLiteral("progress_database"), setting);
        }
        QString problem;
        const attempt_database where = chosen_attempt_database(arguments, &problem);
        QCOMPARE(where.server, server);
        QCOMPARE(where.local_file, QString::fromLatin1(default_attempt_file));
        QCOMPARE(!problem.isEmpty(), refused);
        QVERIFY(!problem.contains(QStringLiteral("hunter2")));
    }

    void records_and_reads_back_data() { backends(); }
    void records_and_reads_back() {
        QFETCH(QString, backend);
        need(backend);
        testing::workspace ws;
        const attempt_database where = fresh(backend);
        const QDateTime t0(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
        const attempt_record first = testing::sample_attempt(QStringLiteral("JANE"), 7, 10, t0);
        const attempt_record second = testing::sample_attempt(QStringLiteral("JANE"), 9, 10, t0.addDays(1));
        {
            attempt_store store(where);
            QVERIFY2(store.open(), qPrintable(store.problem()));
            // Recorded out of order: read back oldest first.
            QVERIFY(store.record(second).recorded);
            QVERIFY(store.record(first).recorded);
            QVERIFY(store.record(testing::sample_attempt(QStringLiteral("BOB"), 1, 4, t0)).recorded);
            QVERIFY(store
                        .record(testing::sample_attempt(QStringLiteral("JANE"), 1, 4, t0,
                                                        QStringLiteral("61830")))
                        .recorded);
            // The same attempt again (a retried send) is not stored twice.
            QVERIFY(store.record(first).recorded);
        }
        attempt_store store(where); // a later run
        QVERIFY2(store.open(), qPrintable(store.problem()));
        const auto read = store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0, true);
        QCOMPARE(int(read.size()), 2);
        for (int i = 0; i < 2; ++i) {
            const attempt_record& want = i == 0 ? first : second;
            const attempt_record& got = read[i];
            QCOMPARE(got.attempt_uuid, want.attempt_uuid);
            QCOMPARE(got.finished, want.finished);
            QCOMPARE(got.started, want.started);
            QCOMPARE(got.right, want.right);
            QCOMPARE(got.total, want.total);
            QCOMPARE(got.score_percent, want.score_percent);
            QCOMPARE(got.pass_percent, 70);
            QCOMPARE(got.quiz_letter, QStringLiteral("B"));
            QCOMPARE(int(got.questions.size()), want.total);
            for (int k = 0; k < want.total; ++k) {
                QCOMPARE(got.questions[k].question_key, want.questions[k].question_key);
                QCOMPARE(got.questions[k].status, want.questions[k].status);
                QCOMPARE(got.questions[k].answer, want.questions[k].answer); // quotes and all
                QCOMPARE(got.questions[k].seconds_spent, want.questions[k].seconds_spent);
            }
            QCOMPARE(int(got.categories.size()), 2);
            QCOMPARE(got.categories[0].right + got.categories[1].right, want.right);
        }
        QCOMPARE(raw(where, QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(),
                 attempt_schema_version);
        QCOMPARE(raw(where, QStringLiteral("SELECT COUNT(*) FROM schema_version")).toInt(), 1);
    }

    void reset_clears_that_student_and_exam_only_data() { backends(); }
    void reset_clears_that_student_and_exam_only() {
        QFETCH(QString, backend);
        need(backend);
        testing::workspace ws;
        attempt_store store(fresh(backend));
        QVERIFY2(store.open(), qPrintable(store.problem()));
        const QDateTime t0(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
        for (const char* student : {"JANE", "BOB"}) {
            for (const char* part : {"61820", "61830"}) {
                QVERIFY(store
                            .record(testing::sample_attempt(QLatin1String(student), 3, 5, t0,
                                                            QLatin1String(part)))
                            .recorded);
            }
        }
        QVERIFY(store.mark_report_imported(QStringLiteral("JANE"), QStringLiteral("61820"), 0));
        QVERIFY(store.reset_student(QStringLiteral("JANE"), QStringLiteral("61820"), 0));
        QVERIFY(store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0).empty());
        QVERIFY(!store.report_imported(QStringLiteral("JANE"), QStringLiteral("61820"), 0));
        QCOMPARE(int(store.attempts(QStringLiteral("JANE"), QStringLiteral("61830"), 0).size()), 1);
        QCOMPARE(int(store.attempts(QStringLiteral("BOB"), QStringLiteral("61820"), 0).size()), 1);
        // The review states of the questions go with the attempts.
        QVERIFY(store.review_cards(QStringLiteral("JANE"), QStringLiteral("61820")).empty());
        QCOMPARE(int(store.review_cards(QStringLiteral("JANE"), QStringLiteral("61830")).size()), 5);
        QCOMPARE(int(store.review_cards(QStringLiteral("BOB"), QStringLiteral("61820")).size()), 5);
    }

    void newer_schema_is_refused_and_left_alone_data() { backends(); }
    void newer_schema_is_refused_and_left_alone() {
        QFETCH(QString, backend);
        need(backend);
        testing::workspace ws;
        const attempt_database where = fresh(backend);
        {
            attempt_store store(where);
            QVERIFY(store.open());
            QVERIFY(store
                        .record(testing::sample_attempt(QStringLiteral("JANE"), 3, 5,
                                                        QDateTime::currentDateTimeUtc()))
                        .recorded);
        }
        raw(where, QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"),
            {attempt_schema_version + 1});
        attempt_store store(where);
        QVERIFY(!store.open());
        QVERIFY2(store.problem().contains(QStringLiteral("newer")), qPrintable(store.problem()));
        const auto outcome = store.record(
            testing::sample_attempt(QStringLiteral("JANE"), 3, 5, QDateTime::currentDateTimeUtc()));
        QVERIFY(!outcome.recorded);
        // The server's records stay as they are; a shared server's attempt waits in
        // the local outbox until this program can write that schema.
        QCOMPARE(outcome.kept_locally, backend == QLatin1String("postgresql"));
        QCOMPARE(raw(where, QStringLiteral("SELECT COUNT(*) FROM attempts")).toInt(), 1);
        QCOMPARE(raw(where, QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(),
                 attempt_schema_version + 1);
    }

    // Each recorded attempt reviews its graded questions in the same transaction:
    // wrong is due the next day, right later, right but far slower than the quiz's
    // median sooner than right; a question not graded gets no review. The same attempt
    // sent again, and imported history without questions, review nothing.
    void recorded_answers_update_the_review_state_data() { backends(); }
    void recorded_answers_update_the_review_state() {
        QFETCH(QString, backend);
        need(backend);
        testing::workspace ws;
        attempt_store store(fresh(backend));
        QVERIFY2(store.open(), qPrintable(store.problem()));
        attempt_record quiz = testing::sample_attempt(QStringLiteral("JANE"), 5, 8,
                                                      QDateTime(QDate(2026, 3, 2), QTime(12, 0), Qt::UTC));
        // Questions 1-5 right in 10 s except question 5 (60 s), 6-7 wrong, 8 not graded.
        for (asked_question& q : quiz.questions) {
            q.seconds_spent = q.asked_order == 5 ? 60 : 10;
        }
        quiz.questions[7].status = QStringLiteral("not graded");
        const QDate day = quiz.finished.toLocalTime().date();
        QVERIFY(store.record(quiz).recorded);
        QVERIFY(store.record(quiz).recorded); // a repeated send

        attempt_record imported = testing::sample_attempt(QStringLiteral("JANE"), 1, 2, quiz.finished);
        imported.origin = QStringLiteral("history report");
        imported.questions.clear();
        QVERIFY(store.record(imported).recorded);

        QHash<QString, review_card> cards;
        for (const keyed_review_card& keyed :
             store.review_cards(QStringLiteral("JANE"), QStringLiteral("61820"))) {
            cards.insert(keyed.question_key, keyed.card);
        }
        QCOMPARE(cards.size(), 7);
        QVERIFY(!cards.contains(quiz.questions[7].question_key));
        for (const review_card& card : cards) {
            QCOMPARE(card.reps, 1);
        }
        const auto days_until_due = [&](int asked) {
            return int(day.daysTo(cards.value(quiz.questions[asked - 1].question_key).due));
        };
        QCOMPARE(days_until_due(1), 3); // good
        QCOMPARE(days_until_due(5), 2); // hard
        QCOMPARE(days_until_due(6), 1); // again
        QVERIFY(store.review_cards(QStringLiteral("BOB"), QStringLiteral("61820")).empty());

        // The questions due on a day, in the order a review quiz asks them.
        QHash<QString, int> bank;
        for (const asked_question& q : quiz.questions) {
            bank.insert(q.question_key, q.asked_order);
        }
        const due_review due = due_for_review(
            store.review_cards(QStringLiteral("JANE"), QStringLiteral("61820")), bank, day.addDays(2));
        QCOMPARE(QList<int>(due.question_slots.begin(), due.question_slots.end()), (QList<int>{6, 7, 5}));
    }

    // A review state that cannot be written costs the attempt too: never one without
    // the other.
    void review_state_and_attempt_are_written_together_data() { backends(); }
    void review_state_and_attempt_are_written_together() {
        QFETCH(QString, backend);
        need(backend);
        testing::workspace ws;
        const attempt_database where = fresh(backend);
        attempt_store store(where);
        QVERIFY2(store.open(), qPrintable(store.problem()));
        raw(where, QStringLiteral("DROP TABLE review_states"));
        const record_outcome outcome = store.record(
            testing::sample_attempt(QStringLiteral("JANE"), 3, 5, QDateTime::currentDateTimeUtc()));
        QVERIFY(!outcome.recorded);
        QVERIFY2(outcome.problem.contains(QStringLiteral("review_states")), qPrintable(outcome.problem));
        QCOMPARE(raw(where, QStringLiteral("SELECT COUNT(*) FROM attempts")).toInt(), 0);
        QCOMPARE(raw(where, QStringLiteral("SELECT COUNT(*) FROM attempt_questions")).toInt(), 0);
    }

    // A database of the first schema version (attempts only) gets the review states'
    // table and keeps its attempts.
    void first_version_database_migrates_data() { backends(); }
    void first_version_database_migrates() {
        QFETCH(QString, backend);
        need(backend);
        testing::workspace ws;
        const attempt_database where = fresh(backend);
        const attempt_record earlier =
            testing::sample_attempt(QStringLiteral("JANE"), 3, 5, QDateTime::currentDateTimeUtc());
        {
            attempt_store store(where);
            QVERIFY(store.open());
            QVERIFY(store.record(earlier).recorded);
        }
        raw(where, QStringLiteral("DROP TABLE review_states"));
        raw(where, QStringLiteral("UPDATE schema_version SET version = 1"));

        attempt_store store(where);
        QVERIFY2(store.open(), qPrintable(store.problem()));
        QCOMPARE(raw(where, QStringLiteral("SELECT MAX(version) FROM schema_version")).toInt(), 2);
        QCOMPARE(int(store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0).size()), 1);
        QVERIFY(store.review_cards(QStringLiteral("JANE"), QStringLiteral("61820")).empty());
        QVERIFY(store
                    .record(testing::sample_attempt(QStringLiteral("JANE"), 3, 5,
                                                    QDateTime::currentDateTimeUtc()))
                    .recorded);
        QCOMPARE(int(store.review_cards(QStringLiteral("JANE"), QStringLiteral("61820")).size()), 5);
    }

    // The server dies in the middle of a quiz: the attempt waits in the local file and
    // reaches the server, once, when it is back. The password is never written down.
    void server_killed_during_a_quiz_catches_up() {
        need(QStringLiteral("postgresql"));
        testing::workspace ws;
        const attempt_database where = fresh(QStringLiteral("postgresql"));
        const QDateTime t0(QDate(2026, 3, 2), QTime(9, 30), Qt::UTC);
        attempt_store store(where);
        QVERIFY2(store.open(), qPrintable(store.problem()));
        QVERIFY(store.record(testing::sample_attempt(QStringLiteral("JANE"), 5, 10, t0)).recorded);

        QVERIFY(server_->stop()); // the quiz is running
        const auto second = testing::sample_attempt(QStringLiteral("JANE"), 6, 10, t0.addSecs(600));
        const auto third = testing::sample_attempt(QStringLiteral("JANE"), 7, 10, t0.addSecs(1200));
        for (const auto& attempt : {second, third}) {
            const record_outcome outcome = store.record(attempt);
            QVERIFY(!outcome.recorded);
            QVERIFY(outcome.kept_locally);
            QVERIFY(!outcome.problem.isEmpty());
        }
        QCOMPARE(store.outbox_size(), 2);
        // Read while the server is away: the local copy.
        QCOMPARE(int(store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0).size()), 2);

        QVERIFY2(server_->start(), qPrintable(server_->failure()));
        const auto fourth = testing::sample_attempt(QStringLiteral("JANE"), 8, 10, t0.addSecs(1800));
        QVERIFY(store.record(fourth).recorded);
        QCOMPARE(store.outbox_size(), 0);
        // A send cut off before the outbox was emptied is repeated: still once.
        raw(attempt_database{}, QStringLiteral("INSERT INTO outbox (attempt_uuid) VALUES (?)"),
            {second.attempt_uuid});
        QCOMPARE(store.send_outbox(), 1);
        const auto read = store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0, true);
        QCOMPARE(int(read.size()), 4);
        QCOMPARE(read[1].attempt_uuid, second.attempt_uuid);
        QCOMPARE(int(read[1].questions.size()), 10);
        QCOMPARE(raw(where, QStringLiteral("SELECT COUNT(*) FROM attempt_questions")).toInt(), 40);

        const QString log = testing::read_text(QStringLiteral("error.log"));
        QVERIFY2(log.contains(QStringLiteral("Progress tracking paused")), qPrintable(log));
        QVERIFY(!log.contains(server_->password()));
    }
};

QTEST_GUILESS_MAIN(test_attempt_store)
#include "test_attempt_store.moc"
