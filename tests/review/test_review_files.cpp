/*
 * Checks the files a finished quiz leaves in the working folder and the lists the results window
 * builds from the shared quiz_state, question_table, category_table and test_info. The results
 * file holds one " flag, slot" line per slot for slots 1 to 1000, written by write_results_file
 * and read back by read_results_file. The history report keeps a fixed header line with the newest
 * entry below it, and temp.hist holds the report as it was before the latest save. The run log is
 * built in three calls whose order decides the file. view_history and reset_history go through the
 * workspace's recorded dialogs and opener, so their messages and opened targets can be compared.
 */
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/exam_fixture.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "review/results_summary.h"
#include "review/run_log.h"
#include "shell/error_log.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

using namespace zelto;

namespace {

const QString header_for_jane = QStringLiteral(
    "<html><center><h2> History Report for JANE </h2><h3> Network Basics </h3></center>Best Possible "
    "Result 100%<hr align=left width=100% size=15 NOSHADE COLOR=RED><hr><p>&nbsp;</p></html>");

// Exam texts come first so that the file names and headers built from them are in place; the
// student's name is what the file names carry.
void load_student(const QString& name = QStringLiteral("JANE")) {
    testing::load_exam_texts();
    quiz_state.student_name = name;
}

using testing::load_quiz_b;

// The entry's date: the full weekday name and the system's general date form.
QString entry_date(testing::workspace& ws) {
    // The workspace clock gives the time the entry records. The weekday comes from the system
    // locale, so the expected text matches on any machine.
    const QDateTime now = ws.clock().now();
    return QLocale::system().dayName(now.date().dayOfWeek()) + QLatin1Char(' ') + general_date_text(now);
}

} // namespace

// The files a quiz leaves behind: results file, history report and run log, and the
// summaries the results window lists.
class test_review_files : public QObject {
    Q_OBJECT

  private slots:
    // --- results file -----------------------------------------------------

    void results_file_lines() {
        testing::workspace ws;
        // The trailing blank in "JANE " is there to show that the file name drops it.
        load_student(QStringLiteral("JANE "));
        for (int k = 1; k <= question_slots; ++k) {
            quiz_state.wrong_last_time[k] = QStringLiteral("0");
        }
        // Slots 17 and 1000 give one "1" in the middle and one on the last line. Slot 3, left
        // empty, must be written as " 0".
        quiz_state.wrong_last_time[17] = QStringLiteral("1");
        quiz_state.wrong_last_time[1000] = QStringLiteral("1");
        quiz_state.wrong_last_time[3] = QString(); // never set: written as 0
        write_results_file();
        QCOMPARE(results_file_name(), QStringLiteral("61820.JANE.results"));
        const QStringList lines = testing::read_lines(QStringLiteral("61820.JANE.results"));
        // One line for each slot: run_log's 1001 lines for slots 0 to question_slots show
        // question_slots is 1000, and slot 0 is not written here.
        QCOMPARE(lines.size(), 1000);
        QCOMPARE(lines[0], QStringLiteral(" 0, 1"));
        QCOMPARE(lines[2], QStringLiteral(" 0, 3"));
        QCOMPARE(lines[16], QStringLiteral(" 1, 17"));
        QCOMPARE(lines[999], QStringLiteral(" 1, 1000"));
        // The last line is ended with CRLF too, not left open.
        QVERIFY(testing::read_text(QStringLiteral("61820.JANE.results")).endsWith(" 1, 1000\r\n"));
    }

    void results_file_round_trip() {
        testing::workspace ws;
        load_student();
        for (int k = 1; k <= question_slots; ++k) {
            quiz_state.wrong_last_time[k] = k % 7 == 0 ? QStringLiteral("1") : QStringLiteral("0");
        }
        // The array is copied before the write so the read can be checked against it.
        const auto written = quiz_state.wrong_last_time;
        write_results_file();
        for (int k = 1; k <= question_slots; ++k) {
            // Every flag is spoiled with "x" first, so a read that left any slot untouched would
            // fail the comparison.
            quiz_state.wrong_last_time[k] = QStringLiteral("x");
        }
        read_results_file();
        for (int k = 1; k <= question_slots; ++k) {
            QCOMPARE(quiz_state.wrong_last_time[k], written[k]);
        }
    }

    void reading_results_files_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("ones");          // flags read as "1"
        QTest::addColumn<QString>("flag_of_3"); // the third flag
        // In each row, ones counts the "1" flags after reading, and every other slot must hold
        // "0".
        QTest::newRow("three lines") << " 1, 1\r\n 0, 2\r\n 1, 3\r\n" << 2 << "1";
        QTest::newRow("last line without line end") << " 0, 1\r\n 1, 2\r\n 1, 3" << 2 << "1";
        // Blanks around either field are allowed. The non-number "x" is read as "0", so slot 3
        // ends as "0" and the count is 2.
        QTest::newRow("blanks and a non-number") << "1,1\r\n   1 ,2\r\nx,3\r\n" << 2 << "0";
        // Without a file, every flag set to "1" by the test must come back "0".
        QTest::newRow("no file") << QString() << 0 << "0";
        QString long_file;
        for (int k = 1; k <= 5000; ++k) {
            long_file += QStringLiteral(" 1, %1\r\n").arg(k);
        }
        // 5000 lines are read only as far as slot 1000, so 1000 flags become "1".
        QTest::newRow("5000 lines") << long_file << 1000 << "1";
    }
    void reading_results_files() {
        QFETCH(QString, file);
        QFETCH(int, ones);
        QFETCH(QString, flag_of_3);
        testing::workspace ws;
        load_student();
        // A null string means the "no file" row; an empty file would be a different case.
        if (!file.isNull()) {
            testing::write_text(results_file_name(), file);
        }
        for (int k = 1; k <= question_slots; ++k) {
            // Presetting every slot to "1" makes sure the read really sets each flag, "0"
            // included.
            quiz_state.wrong_last_time[k] = QStringLiteral("1");
        }
        read_results_file();
        // begin() + 1 skips slot 0, which the file never fills. The two counts together prove that
        // each slot holds "0" or "1".
        QCOMPARE(int(std::count(quiz_state.wrong_last_time.begin() + 1, quiz_state.wrong_last_time.end(),
                                QStringLiteral("1"))),
                 ones);
        QCOMPARE(int(std::count(quiz_state.wrong_last_time.begin() + 1, quiz_state.wrong_last_time.end(),
                                QStringLiteral("0"))),
                 question_slots - ones);
        QCOMPARE(quiz_state.wrong_last_time[3], flag_of_3);
    }

    // --- history report ---------------------------------------------------

    void history_entry_of_quiz_b() {
        testing::workspace ws;
        load_student();
        // Status 1 counts as right and 2 as wrong here. Five of twenty are set to 2, and
        // right_count is set to match, 15.
        QList<int> statuses(20, 1);
        for (int k : {2, 5, 9, 14, 20}) {
            statuses[k - 1] = 2;
        }
        load_quiz_b(statuses);
        quiz_state.right_count = 15;
        save_history({}, {});
        const QStringList lines = testing::read_lines(QStringLiteral("history.61820.JANE.htm"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], header_for_jane);
        const QString expected =
            "<p><b> Quiz B - Results:</b><br> 75%&nbsp;&nbsp;(15/20)&nbsp;&nbsp;-&nbsp;&nbsp;Date: " +
            entry_date(ws) + "<hr align=left width=75% size=15 NOSHADE COLOR=NAVY>";
        QVERIFY2(lines[1] == expected, qPrintable(testing::first_difference(expected, lines[1])));
        // the scratch copy holds the report as it was: the header only
        QCOMPARE(testing::read_text(QStringLiteral("temp.hist")), header_for_jane + "\r\n");
    }

    void history_entry_with_module_results() {
        testing::workspace ws;
        load_student();
        load_quiz_b({1, 2, 1});
        quiz_state.right_count = 2;
        // Each score text pairs with the module name at the same index, giving one table row per
        // pair.
        save_history({" 66% (2/3)", "  0% (0/0)"}, {"Routing", "Switching"});
        const QString entry = testing::read_lines(QStringLiteral("history.61820.JANE.htm")).value(1);
        // 2 of 3 is 66.7% and is shown as 66%: the percent is rounded down, as whole_percent_data
        // also checks.
        QVERIFY(entry.startsWith("<p><b> Quiz B - Results:</b><br> 66%&nbsp;&nbsp;(2/3)"));
        const QString table =
            "<hr align=left width=66% size=15 NOSHADE COLOR=NAVY><b> Module Results:</b><table border=0 "
            "cellpadding=0 cellspacing=0 style=\"border-collapse: collapse\" bordercolor=#111111 width=50% "
            "id=AutoNumber1> <tr> <td width=50 align=center><u>&nbsp;% </u></td>   <td><u>&nbsp;Exam Module "
            "</u></td></tr><tr><td  align=center> 66% (2/3)</td><td>Routing</td></tr><tr><td  align=center>  "
            "0% "
            "(0/0)</td><td>Switching</td></tr></table><p>&nbsp;</p>";
        QVERIFY2(entry.endsWith(table), qPrintable(entry));
    }

    void history_keeps_the_newest_entry_first() {
        testing::workspace ws;
        load_student();
        load_quiz_b({1, 1, 1, 1});
        // Three saves with 1, 2 and 3 right out of 4 show the order entries take.
        for (int right : {1, 2, 3}) {
            quiz_state.right_count = static_cast<int16>(right);
            save_history({}, {});
        }
        const QStringList lines = testing::read_lines(QStringLiteral("history.61820.JANE.htm"));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], header_for_jane);
        QVERIFY(lines[1].contains("(3/4)"));
        QVERIFY(lines[2].contains("(2/4)"));
        QVERIFY(lines[3].contains("(1/4)"));
        // the scratch copy is the report before the third entry, and nothing else is left
        QCOMPARE(testing::read_lines(QStringLiteral("temp.hist")).size(), 3);
        // Only the report and temp.hist remain, so a save leaves no other file behind in the
        // folder.
        QCOMPARE(QDir(ws.path()).entryList(QDir::Files),
                 (QStringList{"history.61820.JANE.htm", "temp.hist"}));
    }

    void history_headings_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("heading");
        // Each quiz choice number gets its own heading. 1 of 2 right gives the " 50%" after it.
        QTest::newRow("Quiz A") << 1 << "<p><b> Quiz A - Results:</b><br>";
        QTest::newRow("Quiz D") << 4 << "<p><b> Quiz D - Results:</b><br>";
        QTest::newRow("all questions") << 5 << "<p><b> All Questions - Results:</b><br>";
        QTest::newRow("final exam") << 6 << "<p><b> Final Exam - Results:</b><br>";
    }
    void history_headings() {
        QFETCH(int, choice);
        QFETCH(QString, heading);
        testing::workspace ws;
        load_student();
        load_quiz_b({1, 2});
        quiz_state.quiz_choice = static_cast<int16>(choice);
        quiz_state.right_count = 1;
        save_history({}, {});
        QVERIFY(testing::read_lines(QStringLiteral("history.61820.JANE.htm"))
                    .value(1)
                    .startsWith(heading + " 50%"));
    }

    void names_of_a_student_ending_in_a_blank() {
        testing::workspace ws;
        load_student(QStringLiteral("JANE "));
        load_quiz_b({1});
        quiz_state.right_count = 1;
        save_history({}, {});
        // Both files carry the name without the blank at its end.
        QCOMPARE(history_report_name(), QStringLiteral("history.61820.JANE.htm"));
        QCOMPARE(results_file_name(), QStringLiteral("61820.JANE.results"));
        QVERIFY(QFile::exists(QStringLiteral("history.61820.JANE.htm")));
        // The header keeps the name's blank, so two blanks stand before </h2>, while the file
        // names above drop it.
        QVERIFY(testing::read_text(QStringLiteral("history.61820.JANE.htm"))
                    .startsWith("<html><center><h2> History Report for JANE  </h2>"));
    }

    void view_history_opens_the_report_maximised() {
        testing::workspace ws;
        load_student();
        view_history(nullptr);
        // With no report, a message is shown and the opener is never called.
        QCOMPARE(ws.dialogs().shown_texts(),
                 QStringList{"No history found for user JANE.  Please take a quiz first and try again."});
        QVERIFY(ws.opener().targets.isEmpty());
        testing::write_text(QStringLiteral("history.61820.JANE.htm"), header_for_jane);
        view_history(nullptr);
        QCOMPARE(ws.opener().targets, QStringList{"file://" + ws.file("history.61820.JANE.htm")});
        QCOMPARE(ws.opener().modes, std::vector<int>{3});
        QVERIFY(ws.dialogs().shown().size() == 1);
        // no program for it on this desktop: the message names the report
        ws.opener().result = open_outcome::kind::no_program;
        view_history(nullptr);
        QCOMPARE(ws.dialogs().shown().size(), std::size_t(2));
        QVERIFY(
            ws.dialogs().shown().back().text.contains("\n\n" + ws.file("history.61820.JANE.htm") + "\n\n"));
    }

    void reset_history_answered_no_keeps_everything() {
        testing::workspace ws;
        load_student();
        testing::write_text(QStringLiteral("history.61820.JANE.htm"), header_for_jane);
        testing::write_text(QStringLiteral("61820.JANE.results"), " 1, 1\r\n");
        quiz_state.wrong_last_time[1] = QStringLiteral("1");
        // The recorded dialogs answer the yes/no question with no; the second message confirms
        // that nothing was cleared.
        ws.dialogs().set_next_answer(answer::no);
        reset_history();
        QCOMPARE(ws.dialogs().shown_texts(),
                 (QStringList{"Are you sure you want to clear all history for user JANE?",
                              "History NOT cleared."}));
        QCOMPARE(ws.dialogs().shown()[0].title, QStringLiteral("Clear History?"));
        QVERIFY(ws.dialogs().shown()[0].kind == buttons::yes_no);
        QVERIFY(QFile::exists(QStringLiteral("history.61820.JANE.htm")));
        QVERIFY(QFile::exists(QStringLiteral("61820.JANE.results")));
        QCOMPARE(quiz_state.wrong_last_time[1], QStringLiteral("1"));
    }

    void reset_history_answered_yes_clears_both_files_and_the_flags() {
        testing::workspace ws;
        load_student();
        testing::write_text(QStringLiteral("history.61820.JANE.htm"), header_for_jane);
        testing::write_text(QStringLiteral("61820.JANE.results"), " 1, 1\r\n");
        quiz_state.wrong_last_time[1] = QStringLiteral("1");
        // A yes deletes both files and sets the in-memory flag back to "0". The confirmation is
        // the second text shown.
        ws.dialogs().set_next_answer(answer::yes);
        reset_history();
        QCOMPARE(ws.dialogs().shown_texts().value(1), QStringLiteral("JANE history has been cleared."));
        QVERIFY(!QFile::exists(QStringLiteral("history.61820.JANE.htm")));
        QVERIFY(!QFile::exists(QStringLiteral("61820.JANE.results")));
        QCOMPARE(quiz_state.wrong_last_time[1], QStringLiteral("0"));
        // nothing left to delete is no failure
        ws.dialogs().set_next_answer(answer::yes);
        // With both files already gone, a second yes still succeeds. Its confirmation is text 3,
        // after the two texts of the first reset.
        reset_history();
        QCOMPARE(ws.dialogs().shown_texts().value(3), QStringLiteral("JANE history has been cleared."));
    }

    // --- run log ----------------------------------------------------------

    void run_log() {
        testing::workspace ws;
        category_table.category_count = 2;
        category_table.category_names[1] = QStringLiteral("Routing");
        category_table.category_names[2] = QStringLiteral("Switching");
        // Only Routing has questions in the quiz; Switching appears with 0.
        category_table.quiz_questions[1] = 3;
        // The four questions land in slots 2, 6, 10 and 14, as question_lists_data shows. The
        // history lines give each slot's status, and 0 where there is no question.
        load_quiz_b({1, 2, 3, 1});
        test_info.wrong_list[1] = 6;
        // The wrong list is printed over every slot from 0 to question_slots, whatever wrong_count
        // says, so a value above the count appears too.
        test_info.wrong_list[2] = 700; // left over from an earlier quiz
        test_info.wrong_count = 1;

        // The three calls are made in this order because each adds to the file the previous one
        // began.
        write_run_log_start();
        append_run_log_wrong_list();
        write_correct_list();

        QStringList expected{"Category Information", "Routing:  3", "Switching:  0", "Question History"};
        for (int s = 0; s <= question_slots; ++s) {
            expected << QString(s == 2 || s == 14 ? " 1 " : s == 6 ? " 2 " : s == 10 ? " 3 " : " 0 ");
        }
        expected << "NUMBER WRONG: 1"
                 << "Wrong Questions: ";
        for (int i = 0; i <= question_slots; ++i) {
            expected << QString(i == 1 ? " 6 " : i == 2 ? " 700 " : " 0 ");
        }
        expected << "Correct Questions"
                 << " 2 "
                 << " 14 ";
        const QString actual = testing::read_text(QStringLiteral("testing.log"));
        const QString golden = expected.join("\r\n") + "\r\n";
        QVERIFY2(actual == golden, qPrintable(testing::first_difference(golden, actual)));

        // every results window starts the log anew
        write_run_log_start();
        // A new start rewrites the file with just the category lines and the 1001 history lines.
        // The wrong list and the correct list are dropped.
        QCOMPARE(testing::read_lines(QStringLiteral("testing.log")).size(), 4 + 1001);
    }

    // --- what the results window lists ------------------------------------

    void whole_percent_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("percent");
        QTest::newRow("15 of 20") << 15 << 20 << 75;
        // 7 of 9 is 77.8% and is shown as 77, so the percent is truncated, not rounded.
        QTest::newRow("7 of 9 rounds down") << 7 << 9 << 77;
        // Exact quotients must not lose one: computing 0.58 or 0.57 in double and multiplying by
        // 100 gives a value just below 58 or 57.
        QTest::newRow("29 of 50 is exact") << 29 << 50 << 58;
        QTest::newRow("57 of 100 is exact") << 57 << 100 << 57;
        QTest::newRow("all") << 4 << 4 << 100;
        QTest::newRow("none") << 0 << 12 << 0;
        // A quiz with no questions gives 0 rather than dividing by zero.
        QTest::newRow("empty quiz") << 0 << 0 << 0;
    }
    void whole_percent() {
        QFETCH(int, right);
        QFETCH(int, total);
        QFETCH(int, percent);
        QCOMPARE(zelto::whole_percent(right, total), percent);
    }

    void category_score_text_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("questions");
        QTest::addColumn<QString>("text");
        // The percent is right-aligned in three characters, then "% (right/questions)". 1 of 11 is
        // 9% and becomes "  9% (1/11)".
        QTest::newRow("7 of 9") << 7 << 9 << " 77% (7/9)";
        QTest::newRow("0 of 0") << 0 << 0 << "  0% (0/0)";
        QTest::newRow("4 of 4") << 4 << 4 << "100% (4/4)";
        QTest::newRow("1 of 11") << 1 << 11 << "  9% (1/11)";
        QTest::newRow("1 of 10") << 1 << 10 << " 10% (1/10)";
    }
    void category_score_text() {
        QFETCH(int, right);
        QFETCH(int, questions);
        QFETCH(QString, text);
        QCOMPARE(zelto::category_score_text(right, questions), text);
    }

    void category_lines_skip_unnamed_and_stop_at_40() {
        testing::workspace ws;
        category_table.category_names[1] = QStringLiteral("Routing");
        category_table.category_names[3] = QStringLiteral("Switching");
        // Slot 2 has no name and is skipped. Slot 40 is the last one looked at, so slot 41 never
        // appears and three lines remain.
        category_table.category_names[40] = QStringLiteral("Last listed");
        category_table.category_names[41] = QStringLiteral("Never listed");
        category_table.quiz_questions[1] = 9;
        category_table.quiz_right[1] = 7;
        const auto lines = category_lines();
        QCOMPARE(int(lines.size()), 3);
        // A line is the score text, a blank, then the category name. A category with no questions
        // shows "  0% (0/0)".
        QCOMPARE(lines[0].line(), QStringLiteral(" 77% (7/9) Routing"));
        QCOMPARE(lines[1].line(), QStringLiteral("  0% (0/0) Switching"));
        QCOMPARE(lines[2].name, QStringLiteral("Last listed"));
    }

    void question_lists_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QStringList>("lines");
        const QString q = QStringLiteral("Which protocol answers question %1?");
        // Each line shows the asked position, the slot in brackets, two blanks and the question
        // text.
        QTest::newRow("all") << int(question_filter::all)
                             << QStringList{" 1.) [2]  " + q.arg(1), " 2.) [6]  " + q.arg(2),
                                            " 3.) [10]  " + q.arg(3), " 4.) [14]  " + q.arg(4)};
        // Status 2 counts as missed and status 1 as correct. Status 3 in slot 10 falls in neither
        // list, only in "all".
        QTest::newRow("missed") << int(question_filter::missed) << QStringList{" 2.) [6]  " + q.arg(2)};
        QTest::newRow("correct") << int(question_filter::correct)
                                 << QStringList{" 1.) [2]  " + q.arg(1), " 4.) [14]  " + q.arg(4)};
    }
    void question_lists() {
        QFETCH(int, filter);
        QFETCH(QStringList, lines);
        testing::workspace ws;
        load_quiz_b({1, 2, 3, 1});
        const question_list list = list_questions(static_cast<question_filter>(filter));
        QCOMPARE(list.lines, lines);
        // The missed count comes from the quiz, not from the filtered lines.
        QCOMPARE(list.missed, 1); // whatever the filter
    }

    void listed_question_is_one_line_of_plain_text() {
        testing::workspace ws;
        load_quiz_b({2});
        question_table[2].question =
            QStringLiteral("Is <b>ARP</b> &amp; <code>&lt;mac&gt;</code><br>needed?");
        // Tags are removed, entities decoded and <br> turned into a blank, so the list line is
        // plain text on one row.
        QCOMPARE(list_questions(question_filter::all).lines,
                 QStringList{QStringLiteral(" 1.) [2]  Is ARP & <mac> needed?")});
    }

    void asked_order_decides_the_list_and_the_wrong_list() {
        testing::workspace ws;
        load_quiz_b({2, 1, 2});
        // asked as ordinals 3, 1, 2: slots 10, 2, 6
        quiz_state.ask_order[1] = 3;
        quiz_state.ask_order[2] = 1;
        quiz_state.ask_order[3] = 2;
        // Slot 3 of the wrong list is preset to show that rebuilding overwrites only up to the new
        // count.
        test_info.wrong_list[3] = 999;
        rebuild_wrong_list();
        QCOMPARE(int(test_info.wrong_count), 2);
        QCOMPARE(int(test_info.wrong_list[1]), 10);
        QCOMPARE(int(test_info.wrong_list[2]), 2);
        QCOMPARE(int(test_info.wrong_list[3]), 999); // above the count: kept
        const question_list list = list_questions(question_filter::all);
        QVERIFY(list.lines[0].startsWith(" 1.) [10]  "));
        // The asked position is the number in front of ".)" in a line, with any number of digits,
        // as the 12 case shows.
        QCOMPARE(asked_position_of_line(list.lines[2]), 3);
        QCOMPARE(asked_position_of_line(QStringLiteral(" 12.) [5]  a.b.c")), 12);
    }
};

QTEST_GUILESS_MAIN(test_review_files)
#include "test_review_files.moc"
