/*
 * Checks how failures are written to error.log in the working folder. Each line is built from the
 * general date text, the procedure, the unit followed directly by the error number, and the
 * description, joined by " - " and ended with CRLF. logged_steps runs steps under one procedure
 * and unit, logs each failure and goes on to the next step. ignore_failure drops a run_error
 * silently but logs any other exception with its source file and line and number 51. Each test
 * makes its own testing::workspace; its clock gives the time the log uses, and error.log starts
 * absent.
 */
#include "shell/error_log.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <stdexcept>

using namespace zelto;

class test_error_log : public QObject {
    Q_OBJECT
  private slots:
    void line_format_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("middle");
        // The unit is written directly in front of the number with no separator: "quest3" and 53
        // give "quest353".
        QTest::newRow("question window") << "show_quest()"
                                         << "quest3"
                                         << " - show_quest() - quest353 - File not found - ";
        // The unit is kept exactly as passed, trailing blank included, so "finalscore " and 53
        // give "finalscore 53".
        QTest::newRow("results window has a blank after its unit")
            << "finalscore form Load()"
            << "finalscore "
            << " - finalscore form Load() - finalscore 53 - File not found - ";
    }
    void line_format() {
        QFETCH(QString, procedure);
        QFETCH(QString, unit);
        QFETCH(QString, middle);
        testing::workspace ws;
        const QDateTime when = ws.clock().now();
        log_error(procedure, unit, run_error(53));
        const QStringList lines = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0], general_date_text(when) + middle);
        // read_lines drops line endings, so the CRLF ending is checked on the raw text.
        QVERIFY(testing::read_text("error.log").endsWith("\r\n"));
        QVERIFY(general_date_text(when).contains(QLatin1Char(' ')));
    }

    void several_failures_in_one_procedure_append_in_order() {
        testing::workspace ws;
        // A line from an earlier run is written first, which shows that the log is appended to,
        // not replaced.
        write_text_first_line();
        const logged_steps step(QStringLiteral("Welcome form load()"), QStringLiteral("Welcome"));
        QStringList ran;
        step([&] {
            ran << "1";
            throw run_error(error_number::file_not_found);
        });
        step([&] { ran << "2"; });
        step([&] {
            ran << "3";
            throw run_error(error_number::input_past_end);
        });
        // An exception other than run_error is logged with number 5 and the exception's message as
        // its description.
        step([&] {
            ran << "4";
            throw std::runtime_error("anything else");
        });
        // Every step runs even after earlier ones threw, so one logged_steps object keeps going
        // after each failure.
        QCOMPARE(ran, (QStringList{"1", "2", "3", "4"}));
        const QStringList lines = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("an earlier run's line"));
        QVERIFY(lines[1].endsWith(" - Welcome form load() - Welcome53 - File not found - "));
        QVERIFY(lines[2].endsWith(" - Welcome form load() - Welcome62 - Input past end of file - "));
        QVERIFY(lines[3].contains(" - Welcome form load() - Welcome5 - anything else - "));
    }

    void unwritable_folder_drops_the_line_and_goes_on() {
        testing::workspace ws;
        // With a folder named error.log in place, the log file cannot be opened for writing.
        QDir().mkdir(QStringLiteral("error.log")); // a folder where the file would be
        const logged_steps step(QStringLiteral("show_quest()"), QStringLiteral("quest3"));
        bool next_ran = false;
        step([] { throw run_error(error_number::file_not_found); });
        step([&] { next_ran = true; });
        // The failed write is swallowed: the next step still runs, and the folder is left as it
        // was.
        QVERIFY(next_ran);
        QVERIFY(QFileInfo(QStringLiteral("error.log")).isDir());
    }

    // A run error of the program's own is skipped without a trace; any other
    // exception is a fault: its message reaches the log, and the next step runs.
    void ignored_steps_log_only_faults() {
        testing::workspace ws;
        QStringList ran;
        ignore_failure([&] {
            ran << "1";
            throw run_error(error_number::file_not_found);
        });
        QVERIFY(!QFile::exists(QStringLiteral("error.log")));
        // The expected line holds the source line of the ignore_failure call, so this statement
        // must stay directly above that call.
        const int fault_line = __LINE__ + 1;
        ignore_failure([&] {
            ran << "2";
            throw std::out_of_range("slot 1001 of 1000");
        });
        ignore_failure([&] { ran << "3"; });
        QCOMPARE(ran, (QStringList{"1", "2", "3"}));
        const QStringList lines = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0],
                 general_date_text(ws.clock().now()) +
                     QStringLiteral(" - test_error_log.cpp:%1 - 51 - slot 1001 of 1000 - ").arg(fault_line));
    }

  private:
    static void write_text_first_line() {
        testing::write_text(QStringLiteral("error.log"), "an earlier run's line\r\n");
    }
};

// Creates a QCoreApplication without widgets, which is enough for file writing.
QTEST_GUILESS_MAIN(test_error_log)
#include "test_error_log.moc"
