// The local attempt records survive what the program's other files survive, and a
// database that cannot be used never costs the quiz: the failure comes back to the
// caller and the error log gets one clear line.

#include "attempt_samples.h"
#include "progress/attempt_schema.h"
#include "progress/attempt_store.h"
#include "support/fault_injection.h"
#include "support/test_support.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using namespace zelto;

namespace {

// The attempt file's default name, used both by the store and by the direct SQLite connections
// below, so both reach the same file in the current folder.
const QString file = QString::fromLatin1(default_attempt_file);

// Empty when the file cannot be opened, so a missing file compares equal to an empty one.
QByteArray read_bytes(const QString& name) {
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Counts the lines in error.log, to check that a failure adds exactly one.
int log_lines() {
    return int(testing::read_lines(QStringLiteral("error.log")).size());
}

// Runs statements on the file directly, as another program would; the first value of
// the last one.
QVariant raw(const QStringList& statements) {
    // Stays invalid when the file does not open, or when the last statement fails or returns no
    // row.
    QVariant result;
    {
        // The connection lives inside the block, so no handle to it remains when removeDatabase
        // drops the named connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            for (const QString& statement : statements) {
                result = query.exec(statement) && query.next() ? query.value(0) : QVariant();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return result;
}

// A five-question attempt finished now, three right by default.
attempt_record quiz(int right = 3) {
    return testing::sample_attempt(QStringLiteral("JANE"), right, 5, QDateTime::currentDateTimeUtc());
}

} // namespace

class test_attempt_faults : public QObject {
    Q_OBJECT

  private slots:
    // The records of the run close with the application: left to the program's static
    // objects, they closed after the database drivers were gone and the program crashed
    // on its way out, after every quiz.
    void a_program_that_recorded_ends_cleanly() {
        testing::workspace ws;
        QProcess helper;
        // Runs the writer in once mode, which records through progress_records() and returns from
        // main.
        helper.start(testing::app_folder() + QStringLiteral("attempt_writer"),
                     {ws.path(), QStringLiteral("once")});
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.readAllStandardOutput(), QByteArray("recorded\n"));
        // A crash shows as an abnormal exit status, which an exit code alone would not reveal.
        QVERIFY2(helper.exitStatus() == QProcess::NormalExit, "the program crashed as it ended");
        QCOMPARE(helper.exitCode(), 0);
    }

    void killed_while_recording_loses_nothing_committed() {
        testing::workspace ws;
        const QString writer = testing::app_folder() + QStringLiteral("attempt_writer");
        QVERIFY2(QFileInfo(writer).isExecutable(), qPrintable(writer));
        // The seed is printed so that a failing sequence of kill times can be replayed.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("random seed %u", seed);
        int committed = 0; // attempts the writers reported as recorded
        for (int run = 1; run <= 100; ++run) {
            QProcess helper;
            helper.start(writer, {ws.path()});
            QVERIFY(helper.waitForStarted(10000));
            // Waits for the first output, the ready line, so each kill lands after the database is
            // open.
            QVERIFY2(helper.waitForReadyRead(10000),
                     qPrintable(QString::fromLocal8Bit(helper.readAllStandardError())));
            // Kills after 0 to 59 milliseconds of recording.
            QTest::qSleep(static_cast<int>(random.bounded(60)));
            helper.kill();
            QVERIFY(helper.waitForFinished(10000));
            // The writer prints a number only after record returns, so committed is a lower bound:
            // an attempt can commit before its number reaches the pipe, which is why the check
            // below is at least rather than equal. The count adds up over runs because all runs
            // share one workspace file.
            committed += int(helper.readAllStandardOutput().count('\n')) - 1; // "ready" first

            // After every kill, the file must pass SQLite's own integrity check.
            QCOMPARE(raw({QStringLiteral("PRAGMA integrity_check")}).toString(), QStringLiteral("ok"));
            attempt_store store;
            QVERIFY2(store.open(), qPrintable(store.problem()));
            const auto read = store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0, true);
            QVERIFY2(
                int(read.size()) >= committed,
                qPrintable(
                    QStringLiteral("run %1: %2 of %3 attempts").arg(run).arg(read.size()).arg(committed)));
            for (const attempt_record& a : read) {
                QCOMPARE(int(a.questions.size()), a.total); // never half an attempt
            }
        }
        QVERIFY2(committed > 0, "the writer never recorded an attempt");
        qInfo("%d attempts recorded in 100 runs", committed);
    }

    void full_disk_fails_the_record_not_the_file() {
        testing::workspace ws;
        const QString folder = ws.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        // A 512 KB file system mounted on the folder gives a disk that fills quickly.
        testing::mounted_tmpfs disk(folder, QStringLiteral("size=512k"));
        if (!disk.mounted()) {
            QSKIP("mounting a small file system needs root and mount");
        }
        // Working inside the mount puts the attempt file on the small file system.
        QVERIFY(QDir::setCurrent(folder));
        {
            attempt_store store;
            QVERIFY2(store.open(), qPrintable(store.problem()));
            QVERIFY(store.record(quiz()).recorded);
            testing::fill_disk(folder);
            record_outcome outcome;
            // Records large attempts of 300 questions until one fails, giving up after 20; the
            // loop has no body.
            for (int i = 0; i < 20 && (outcome = store.record(testing::sample_attempt(
                                           QStringLiteral("JANE"), 50, 300, QDateTime::currentDateTimeUtc())))
                                          .recorded;
                 ++i) {
            }
            QVERIFY(!outcome.recorded);
            QVERIFY(!outcome.problem.isEmpty());
            // Frees the space again before the store closes and the file is checked.
            QVERIFY(QFile::remove(QStringLiteral("filler")));
        }
        // After the failed write, the file is intact, each stored attempt is whole and a new
        // record succeeds.
        QCOMPARE(raw({QStringLiteral("PRAGMA integrity_check")}).toString(), QStringLiteral("ok"));
        attempt_store store;
        QVERIFY2(store.open(), qPrintable(store.problem()));
        for (const attempt_record& a :
             store.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0, true)) {
            QCOMPARE(int(a.questions.size()), a.total);
        }
        QVERIFY(store.record(quiz()).recorded);
        // Leaves the mounted folder before the locals holding the mount and the workspace are
        // destroyed.
        QDir::setCurrent(ws.path());
    }

    void unwritable_folder_pauses_tracking() {
        testing::workspace ws;
        const QString folder = ws.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        testing::mounted_tmpfs disk(folder, QStringLiteral("size=512k"));
        // The folder is remounted read-only, so the attempt file cannot even be created.
        if (!disk.mounted() || !disk.remount(QStringLiteral("ro"))) {
            QSKIP("mounting a read-only file system needs root and mount");
        }
        QVERIFY(QDir::setCurrent(folder));
        attempt_store store;
        QVERIFY(!store.open());
        // The problem names the file, and record keeps failing without creating it.
        QVERIFY2(store.problem().contains(file), qPrintable(store.problem()));
        QVERIFY(!store.record(quiz()).recorded);
        QVERIFY(!QFile::exists(file));
        QDir::setCurrent(ws.path());
    }

    // A file that is no database, one of a newer program and one locked by another
    // program: refused with one clear log line each, and left exactly as it was.
    void unusable_file_is_refused_and_left_alone_data() {
        // kind picks how the file is spoiled; reason is the text the store's problem must contain.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("garbage") << "garbage"
                                 << "not a usable database";
        QTest::newRow("newer schema") << "newer"
                                      << "newer than this program";
        QTest::newRow("empty garbage header") << "header"
                                              << "not a usable database";
    }
    void unusable_file_is_refused_and_left_alone() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        testing::workspace ws;
        if (kind == QLatin1String("newer")) {
            {
                attempt_store store;
                QVERIFY(store.open());
                QVERIFY(store.record(quiz()).recorded);
            }
            // Marks a real database as written by schema version 99 and leaves it in
            // rollback-journal mode, so the whole database is in the one file whose bytes are
            // compared afterwards.
            raw({QStringLiteral("INSERT INTO schema_version (version) VALUES (99)"),
                 QStringLiteral("PRAGMA journal_mode=DELETE")});
        } else if (kind == QLatin1String("garbage")) {
            testing::write_text(file, QString(5000, QLatin1Char('#')));
        } else {
            // Starts with SQLite's header text, but the rest is not a database.
            testing::write_text(file, QStringLiteral("SQLite format 3") + QString(100, QLatin1Char('\x01')));
        }
        const QByteArray before = read_bytes(file);
        const int lines_before = log_lines();
        {
            attempt_store store;
            QVERIFY(!store.open());
            // open() fails with the reason, and the three records return that same problem;
            // together they add only one log line.
            QVERIFY2(store.problem().contains(reason), qPrintable(store.problem()));
            for (int i = 0; i < 3; ++i) {
                const record_outcome outcome = store.record(quiz());
                QVERIFY(!outcome.recorded);
                QCOMPARE(outcome.problem, store.problem());
            }
        }
        QCOMPARE(log_lines(), lines_before + 1);
        const QString line = testing::read_lines(QStringLiteral("error.log")).value(lines_before);
        QVERIFY2(line.contains(QStringLiteral("Progress tracking paused")) && line.contains(file),
                 qPrintable(line));
        // The refused file is byte for byte as it was.
        QCOMPARE(read_bytes(file), before);
    }

    // Another connection holds an exclusive lock. record, called without open(), must fail and
    // name the lock, and a store made after the lock is released records normally.
    void locked_database_fails_the_record_only() {
        testing::workspace ws;
        {
            attempt_store store;
            QVERIFY(store.open());
        }
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("locker"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery lock(db);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        {
            attempt_store store;
            const record_outcome outcome = store.record(quiz());
            QVERIFY(!outcome.recorded);
            QVERIFY2(outcome.problem.contains(QStringLiteral("locked")), qPrintable(outcome.problem));
        }
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        // The query is finished, the database closed and the handle reset, so removeDatabase finds
        // no connection still in use.
        lock.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("locker"));
        attempt_store store;
        QVERIFY(store.record(quiz()).recorded);
    }
};

QTEST_GUILESS_MAIN(test_attempt_faults)
#include "test_attempt_faults.moc"
