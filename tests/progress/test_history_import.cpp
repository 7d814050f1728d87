// A student's earlier quizzes come over from the history report that the program
// itself wrote, once, oldest first, with their scores and category results.

#include "content/records.h"
#include "progress/attempt_store.h"
#include "progress/history_import.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>

using namespace zelto;

// Each slot builds its own report, or uses a handwritten one, and checks the attempts that
// attempts_from_history_report or import_history_report_once produce from it.
class test_history_import : public QObject {
    Q_OBJECT

    struct past_quiz {
        // These are copied into quiz_state as quiz_choice, right_count and quiz_length before each
        // entry is saved.
        int choice, right, total;
        // Result strings and category names are passed to save_history and paired by index; both
        // empty gives an entry with no categories.
        QStringList texts, names;
    };

    // Writes the quizzes into the history report with the program's own writer, one
    // day apart from `first`.
    static void write_report(testing::workspace& ws, const QDateTime& first,
                             const QList<past_quiz>& quizzes) {
        // The part number and student name set here must match the ones the tests later pass when
        // reading the report back.
        test_info.part_number = QStringLiteral("61820");
        test_info.test_title = QStringLiteral("Network Basics");
        quiz_state.student_name = QStringLiteral("JANE");
        QDateTime when = first;
        for (const past_quiz& q : quizzes) {
            // The workspace clock stamps each entry, so the nth quiz is dated first plus n-1 days;
            // the first test checks the third against first.addDays(2).
            ws.clock().set(when);
            quiz_state.quiz_choice = static_cast<int16>(q.choice);
            quiz_state.right_count = static_cast<int16>(q.right);
            quiz_state.quiz_length = static_cast<int16>(q.total);
            save_history(q.texts, q.names);
            when = when.addDays(1);
        }
    }

  private slots:
    void the_report_gives_score_kind_date_and_categories() {
        testing::workspace ws;
        const QDateTime first(QDate(2026, 3, 2), QTime(9, 30, 15));
        // Three quizzes: choice 2 with 15 of 20 and two categories, choice 6 with none, and choice
        // 5 with 0 of 8. The name with & and angle brackets checks that markup characters survive
        // the trip through the HTML report unchanged.
        write_report(ws, first,
                     {{2,
                       15,
                       20,
                       {QStringLiteral(" 75% (3/4)"), QStringLiteral("100% (2/2)")},
                       {QStringLiteral("Addressing"), QStringLiteral("Routing & <Switching>")}},
                      {6, 7, 10, {}, {}},
                      {5, 0, 8, {QStringLiteral("  0% (0/8)")}, {QStringLiteral("Addressing")}}});
        QFile report(history_report_name());
        QVERIFY(report.open(QIODevice::ReadOnly));
        // The last argument is the fallback time used for dates that cannot be read; it is null
        // here because every date was written by the program.
        const auto attempts = attempts_from_history_report(report.readAll(), QStringLiteral("JANE"),
                                                           QStringLiteral("61820"), 0, QDateTime());
        QCOMPARE(int(attempts.size()), 3);
        // Choice 2 comes back as letter B, and 15 of 20 gives 75 percent.
        QCOMPARE(attempts[0].quiz_letter, QStringLiteral("B"));
        QCOMPARE(attempts[0].quiz_choice, 2);
        QCOMPARE(attempts[0].score_percent, 75);
        QCOMPARE(attempts[0].right, 15);
        QCOMPARE(attempts[0].total, 20);
        // Finished times come back in UTC, so the local time the clock was set to is converted
        // before comparing.
        QCOMPARE(attempts[0].finished, first.toUTC());
        QCOMPARE(int(attempts[0].categories.size()), 2);
        QCOMPARE(attempts[0].categories[1].category_name, QStringLiteral("Routing & <Switching>"));
        QCOMPARE(attempts[0].categories[1].right, 2);
        // The total of 4 comes from the "(3/4)" in the first category string.
        QCOMPARE(attempts[0].categories[0].total, 4);
        // Choice 6 is reported as Final Exam and choice 5 as All Questions.
        QCOMPARE(attempts[1].quiz_kind, QStringLiteral("Final Exam"));
        QVERIFY(attempts[1].categories.empty());
        QCOMPARE(attempts[2].quiz_kind, QStringLiteral("All Questions"));
        QCOMPARE(attempts[2].finished, first.addDays(2).toUTC());
        // The padded "  0% (0/8)" text still reads as 0.
        QCOMPARE(attempts[2].score_percent, 0);
        QCOMPARE(attempts[2].origin, QStringLiteral("history report"));
        // The report holds no per-question data, so imported attempts have no questions.
        QVERIFY(attempts[0].questions.empty());
    }

    // A report whose dates cannot be read keeps its order; a line that is no entry is
    // passed over.
    void unreadable_dates_keep_the_order() {
        // Two entries with dates that cannot be parsed, a header line and an unrelated paragraph,
        // with CRLF line ends and C written before A.
        const QByteArray report =
            "<html>header</html>\r\n"
            "<p><b> Quiz C - Results:</b><br> 50%&nbsp;&nbsp;(1/2)&nbsp;&nbsp;-&nbsp;&nbsp;Date: someday<hr "
            "align=left width=50% size=15 NOSHADE COLOR=NAVY>\r\n"
            "<p>something else</p>\r\n"
            "<p><b> Quiz A - Results:</b><br> 25%&nbsp;&nbsp;(1/4)&nbsp;&nbsp;-&nbsp;&nbsp;Date: ?<hr "
            "align=left width=25% size=15 NOSHADE COLOR=NAVY>\r\n";
        // Both unreadable dates are replaced by times derived from this fallback, which must still
        // rise from attempt to attempt.
        const QDateTime fallback(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
        const auto attempts = attempts_from_history_report(report, QStringLiteral("JANE"),
                                                           QStringLiteral("61820"), 0, fallback);
        // The header and the "something else" paragraph produce no attempt.
        QCOMPARE(int(attempts.size()), 2);
        // A comes back first, the reverse of its place in the text.
        QCOMPARE(attempts[0].quiz_letter, QStringLiteral("A"));
        QCOMPARE(attempts[1].quiz_letter, QStringLiteral("C"));
        QVERIFY(attempts[0].finished < attempts[1].finished);
    }

    void imported_once_and_never_twice() {
        testing::workspace ws;
        write_report(ws, QDateTime(QDate(2026, 3, 2), QTime(9, 30)), {{1, 3, 4, {}, {}}, {2, 4, 4, {}, {}}});
        attempt_store store;
        QVERIFY(store.open());
        // The first import returns how many attempts it stored (2); the second finds the report
        // already imported and returns 0.
        QCOMPARE(import_history_report_once(store, history_report_name(), QStringLiteral("JANE"),
                                            QStringLiteral("61820"), 0),
                 2);
        QCOMPARE(import_history_report_once(store, history_report_name(), QStringLiteral("JANE"),
                                            QStringLiteral("61820"), 0),
                 0);
        // An import cut short before it was marked done stores nothing twice.
        QVERIFY(store.reset_student(QStringLiteral("NOBODY"), QStringLiteral("61820"), 0));
        // A second store opened on the same file sees what the first one wrote.
        attempt_store again;
        QVERIFY(again.open());
        const auto attempts = again.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0);
        QCOMPARE(int(attempts.size()), 2);
        // Recording the same parsed attempts again reports each as recorded, yet the count stays
        // at 2, so an attempt that is already stored is not added again.
        for (const attempt_record& a :
             attempts_from_history_report(testing::read_text(history_report_name()).toUtf8(),
                                          QStringLiteral("JANE"), QStringLiteral("61820"), 0, QDateTime())) {
            QVERIFY(again.record(a).recorded);
        }
        QCOMPARE(int(again.attempts(QStringLiteral("JANE"), QStringLiteral("61820"), 0).size()), 2);
    }
};

// No window is shown here, so a GUI-less test application is enough.
QTEST_GUILESS_MAIN(test_history_import)
#include "test_history_import.moc"
