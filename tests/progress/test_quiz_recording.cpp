// A quiz that ends in the real question window is recorded as an attempt, and the
// history report, results file and run log come out byte for byte as without
// recording, also when the database cannot be used. The results window shows the
// pass line beside the score.

#include "app/navigator.h"
#include "app/window_loading.h"
#include "content/progress_facts.h"
#include "content/records.h"
#include "progress/attempt_store.h"
#include "progress/finished_quiz_recorder.h"
#include "progress/tracking_pause.h"
#include "progress/ui/progress_window.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/answer_window_driver.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "shell/progress_links.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelto;

namespace {

QByteArray read_bytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct quiz_files {
    QByteArray report, results, run_log;
};

// Two quizzes of the fixture exam, ended with "End and Grade This Quiz", at fixed
// times; the files they leave.
quiz_files two_quizzes(testing::workspace& ws, QString* pass_line) {
    for (int round = 0; round < 2; ++round) {
        testing::load_setup_stand_in();
        testing::load_fixture_exam(ws);
        exam_pass_percent = 80;
        ws.clock().set(QDateTime(QDate(2026, 3, 2 + round), QTime(9, 30)));
        testing::set_up_quiz(4, ws.clock().now());
        quiz_state.student_name = QStringLiteral("JANE");
        testing::start_quest();
        loaded_quest()->findChild<QAction*>(QStringLiteral("menu_quittest"))->trigger();
        QWidget* results = forms::get(forms::finalscore);
        if (results) {
            *pass_line = results->findChild<QLabel*>(QStringLiteral("pass_mark"))->text();
        }
        testing::unload_quiz_windows();
    }
    return {read_bytes(history_report_name()), read_bytes(results_file_name()), read_bytes("testing.log")};
}

} // namespace

class test_quiz_recording : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void cleanup() {
        quiz_finished_link() = nullptr;
        testing::unload_quiz_windows();
    }

    void recorded_and_files_unchanged_data() {
        QTest::addColumn<QString>("database");
        QTest::addColumn<int>("recorded");
        QTest::newRow("new database") << QString() << 2;
        QTest::newRow("garbage file") << QStringLiteral("garbage") << 0;
    }
    void recorded_and_files_unchanged() {
        QFETCH(QString, database);
        QFETCH(int, recorded);
        QString pass_line;
        quiz_files without;
        {
            testing::workspace ws;
            without = two_quizzes(ws, &pass_line);
        }
        QVERIFY(!without.report.isEmpty());
        testing::workspace ws;
        if (!database.isEmpty()) {
            testing::write_text(QString::fromLatin1(default_attempt_file), QString(4096, QLatin1Char('#')));
        }
        set_progress_arguments({});
        quiz_finished_link() = record_finished_quiz;
        const quiz_files with = two_quizzes(ws, &pass_line);
        QCOMPARE(with.report, without.report);
        QCOMPARE(with.results, without.results);
        QCOMPARE(with.run_log, without.run_log);
        QCOMPARE(pass_line, QStringLiteral("80 points short of 80%"));

        attempt_store store;
        store.open();
        const auto attempts = store.attempts(QStringLiteral("JANE"), test_info.part_number, 0, true);
        QCOMPARE(int(attempts.size()), recorded);
        if (recorded) {
            QCOMPARE(attempts[0].total, 4);
            QCOMPARE(int(attempts[1].questions.size()), 4);
            QCOMPARE(attempts[1].pass_percent, 80);
        } else {
            QVERIFY(testing::read_text(QStringLiteral("error.log"))
                        .contains(QStringLiteral("Progress tracking paused")));
        }
        // The next start says so while the quiz could not be recorded.
        QCOMPARE(tracking_paused_notice().contains(QStringLiteral("not a usable database")), recorded == 0);
        set_progress_arguments({});
    }

    // Answers graded in the question window are recorded with the time spent on each
    // question (Back and the second visit add up) and become review states: the wrong
    // ones are due the next day, the right one later, the one never graded not at all.
    // End and Grade grades the question on display as Next does.
    void graded_answers_timed_and_due_for_review() {
        testing::workspace ws;
        const QDate day(2026, 3, 2);
        quest_window* q = start_recorded_quiz(ws, QDateTime(day, QTime(9, 30)));
        const auto press = [&](const char* button, int seconds_before, int position_after) {
            ws.clock().advance_seconds(seconds_before);
            QTest::mouseClick(q->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
            QTRY_COMPARE(quiz_state.position, int16(position_after));
        };
        QVERIFY(q->browser()
                    ->run_script(QStringLiteral("document.forms['frm'].radio1[1].click(); true"))
                    .toBool());
        press("cmd_buttons_0", 7, 2); // question 1 right after 7 s
        press("cmd_buttons_1", 3, 1); // Back from question 2 after 3 s
        press("cmd_buttons_0", 2, 2); // question 1 again, 2 s more
        press("cmd_buttons_0", 4, 3); // question 2 wrong (nothing marked), 4 s more
        ws.clock().advance_seconds(5);
        q->findChild<QAction*>(QStringLiteral("menu_quittest"))->trigger();
        testing::unload_quiz_windows();

        attempt_store store;
        QVERIFY(store.open());
        const auto attempts = store.attempts(QStringLiteral("JANE"), test_info.part_number, 0, true);
        QCOMPARE(int(attempts.size()), 1);
        QList<int> seconds;
        for (const asked_question& asked : attempts[0].questions) {
            seconds << asked.seconds_spent;
        }
        QCOMPARE(seconds, (QList<int>{9, 7, 5, 0}));

        const auto due_slots = [](QDate date) {
            const due_review due = questions_due_for_review(QStringLiteral(" Jane "), date);
            return QList<int>(due.question_slots.begin(), due.question_slots.end());
        };
        QCOMPARE(due_slots(day), QList<int>{});
        QCOMPARE(questions_due_for_review(QStringLiteral("JANE"), day).next_due, day.addDays(1));
        QCOMPARE(due_slots(day.addDays(1)), (QList<int>{2, 3}));
        QCOMPARE(due_slots(day.addDays(30)), (QList<int>{2, 3, 1}));
        QVERIFY(questions_due_for_review(QStringLiteral("BEN"), day.addDays(30)).question_slots.empty());
        set_progress_arguments({});
    }

    // A quiz whose time runs out is recorded too, with the question on display graded.
    void a_quiz_whose_time_runs_out_is_recorded() {
        testing::workspace ws;
        quest_window* q = start_recorded_quiz(ws, QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
        QVERIFY(q->browser()
                    ->run_script(QStringLiteral("document.forms['frm'].radio1[1].click(); true"))
                    .toBool());
        quiz_state.options.timed = 1;
        quiz_state.time_limit = 1;
        ws.clock().advance_seconds(61);
        q->timer_tick();
        testing::unload_quiz_windows();

        attempt_store store;
        QVERIFY(store.open());
        const auto attempts = store.attempts(QStringLiteral("JANE"), test_info.part_number, 0, true);
        QCOMPARE(int(attempts.size()), 1);
        QCOMPARE(attempts[0].right, 1);
        QCOMPARE(attempts[0].total, 4);
        QCOMPARE(attempts[0].questions.front().status, QStringLiteral("right"));
        set_progress_arguments({});
    }

    // Reset User History in the set-up window, confirmed, clears the student's
    // records with the history files.
    void reset_user_history_clears_the_records() {
        testing::workspace ws;
        start_recorded_quiz(ws, QDateTime(QDate(2026, 3, 2), QTime(9, 30)))
            ->findChild<QAction*>(QStringLiteral("menu_quittest"))
            ->trigger();
        testing::unload_quiz_windows();
        attempt_store store;
        QVERIFY(store.open());
        QCOMPARE(int(store.attempts(QStringLiteral("JANE"), test_info.part_number, 0, true).size()), 1);

        pick_a_quiz_window* setup = load_pick_a_quiz();
        testing::load_fixture_exam(ws); // the window's load selected the program's own bank
        setup->findChild<QLineEdit*>(QStringLiteral("txtstudentname"))->setText(QStringLiteral("JANE"));
        ws.dialogs().set_next_answer(answer::yes);
        setup->findChild<QPushButton*>(QStringLiteral("cmd_reset_user_history"))->click();
        QCOMPARE(ws.dialogs().shown().back().text, QStringLiteral("JANE history has been cleared."));
        QVERIFY(store.attempts(QStringLiteral("JANE"), test_info.part_number, 0, true).empty());
        forms::unload(forms::pick_a_quiz);
        set_progress_arguments({});
    }

    // A question chosen in the progress window shows its answer page; the question
    // the quiz had on display is back afterwards.
    void a_question_chosen_in_progress_shows_its_answer() {
        testing::workspace ws;
        start_recorded_quiz(ws, QDateTime(QDate(2026, 3, 2), QTime(9, 30)))
            ->findChild<QAction*>(QStringLiteral("menu_quittest"))
            ->trigger();
        testing::unload_quiz_windows();
        quiz_state.current_slot = 1;
        quiz_state.current = question_table[1];

        windows_.show_progress_window(nullptr);
        progress_window* progress = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            progress = progress ? progress : qobject_cast<progress_window*>(w);
        }
        QVERIFY(progress && progress->isVisible());
        int shown_slot = 0;
        QString shown_question;
        testing::answer_window_driver driver([&](answer_window*) {
            shown_slot = quiz_state.current_slot;
            shown_question = quiz_state.current.question;
        });
        emit progress->question_chosen(QStringLiteral("key3"));
        QVERIFY(driver.answered());
        QCOMPARE(shown_slot, 3);
        QCOMPARE(shown_question, question_table[3].question);
        QCOMPARE(int(quiz_state.current_slot), 1);
        QCOMPARE(quiz_state.current.question, question_table[1].question);
        progress->close();
        set_progress_arguments({});
    }

  private:
    // A quiz of four fixture questions for JANE, recorded when it ends.
    static quest_window* start_recorded_quiz(testing::workspace& ws, const QDateTime& start) {
        set_progress_arguments({});
        quiz_finished_link() = record_finished_quiz;
        testing::load_setup_stand_in();
        testing::load_fixture_exam(ws);
        for (int slot = 1; slot <= 4; ++slot) {
            question_keys[slot] = QStringLiteral("key%1").arg(slot);
        }
        ws.clock().set(start);
        testing::set_up_quiz(4, ws.clock().now());
        quiz_state.student_name = QStringLiteral("JANE");
        return testing::start_quest();
    }
};

QTEST_MAIN(test_quiz_recording)
#include "test_quiz_recording.moc"
