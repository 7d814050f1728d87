/*
 * Tests the results window as the program loads it, from score to exit. Each case fills the shared
 * quiz state with a quiz whose per-question statuses it chooses (1 right, 2 wrong, 3 never
 * answered), then loads and shows the window. It checks the labels, score bar, filtered question
 * list, category list, the files written and the window each button hands control to. Helpers look
 * up controls by object name, and cleanup unloads every form a case may have loaded so the next
 * case starts with no windows left over.
 */
#include "app/navigator.h"
#include "app/window_loading.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/answer_window_driver.h"
#include "review/exam_fixture.h"
#include "review/history_report.h"
#include "review/ui/finalscore_window.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelto;

namespace {

// Sets timed to 1 so a test can see the window overwrite it. The name JANE shows up later in the
// history file name and in dialog texts.
void load_quiz(const QList<int>& statuses) {
    testing::load_exam_texts();
    testing::load_quiz_b(statuses);
    quiz_state.student_name = QStringLiteral("JANE");
    quiz_state.options.timed = 1;
    quiz_state.page_script = QStringLiteral("<html><body>");
}

// Indices start at 1. Category 2 is left with no questions so its line reads "  0% (0/0)".
// Category 1 gets 7 of 9, which truncates to 77%.
void load_categories() {
    category_table.has_categories = -1;
    category_table.category_count = 3;
    category_table.category_names[1] = QStringLiteral("Routing");
    category_table.category_names[2] = QStringLiteral("Switching");
    category_table.category_names[3] = QStringLiteral("Security");
    category_table.quiz_questions[1] = 9;
    category_table.quiz_right[1] = 7;
    category_table.quiz_questions[3] = 4;
    category_table.quiz_right[3] = 4;
}

// Aborts the whole run on a missing control, so a renamed control fails here by name rather than
// through a null pointer later.
template <class W> W* child(QWidget* window, const char* name) {
    W* found = window->findChild<W*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no control %s", name);
    }
    return found;
}

QString text_of(QWidget* window, const char* name) {
    return child<QLabel>(window, name)->text();
}

// Returns every row's text in display order; the tests compare its size with the expected line
// count per filter.
QStringList list_lines(QWidget* window, const char* name) {
    QStringList lines;
    auto* list = child<QListWidget>(window, name);
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

// Filter indices are 0 missed, 1 all and 2 correct, the same order as the lines_missed_all_correct
// column.
void choose_filter(finalscore_window* w, int index) {
    QTest::mouseClick(w->whichq(index), Qt::LeftButton);
}

} // namespace

// The results window: the score, the lists, the filters and the ways out.
class test_finalscore_window : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    // Flushing deferred deletes after unloading destroys the closed windows now, before the next
    // case registers new ones.
    void cleanup() {
        for (const QString& name :
             {forms::finalscore, forms::quest, forms::welcome, forms::pick_a_quiz, forms::theanswer}) {
            forms::unload(name);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The three counts in lines_missed_all_correct are the list lengths under filters 0, 1 and 2.
    // For {1, 2, 3, 3} that is 1 missed, 4 in all, and 1 correct.
    void score_and_lists_data() {
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<QString>("per");
        QTest::addColumn<int>("bar_percent");
        QTest::addColumn<QString>("encouragement");
        QTest::addColumn<bool>("retake");
        QTest::addColumn<QList<int>>("lines_missed_all_correct");
        QTest::newRow("all right") << QList<int>{1, 1, 1, 1} << " 100%" << 100
                                   << "Congratulations, you scored perfect!" << false << QList<int>{0, 4, 4};
        QTest::newRow("none right") << QList<int>{2, 2, 2, 2} << " 0%" << 0
                                    << "Take this test until you get 100%" << true << QList<int>{4, 4, 0};
        // two never answered: listed under all only, and still part of the divisor
        QTest::newRow("ended early") << QList<int>{1, 2, 3, 3} << " 25%" << 25
                                     << "Take this test until you get 100%" << true << QList<int>{1, 4, 1};
        // Two right of three is 66.67%, which the window truncates to 66, so the bar is 66/100 of
        // the total width.
        QTest::newRow("two of three") << QList<int>{1, 2, 1} << " 66%" << 66
                                      << "Take this test until you get 100%" << true << QList<int>{1, 3, 2};
    }
    void score_and_lists() {
        QFETCH(QList<int>, statuses);
        QFETCH(QString, per);
        QFETCH(int, bar_percent);
        QFETCH(QString, encouragement);
        QFETCH(bool, retake);
        QFETCH(QList<int>, lines_missed_all_correct);
        testing::workspace ws;
        load_quiz(statuses);
        // QPointer becomes null once the registered question window is deleted, which lets the
        // test check below that the results window closed it.
        QPointer<QWidget> quest = new QWidget;
        forms::set(forms::quest, quest);

        finalscore_window* w = load_finalscore_and_show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Practice Test Results for: Network Basics"));
        QCOMPARE(text_of(w, "rig"), QString(" %1").arg(quiz_state.right_count));
        QCOMPARE(text_of(w, "tot"), QString(" %1").arg(statuses.size()));
        QCOMPARE(text_of(w, "per"), per);
        QCOMPARE(text_of(w, "Label4"), encouragement);
        auto* total = child<QFrame>(w, "total_score");
        // Integer arithmetic on both sides, for example a total width of 300 at 66% gives 198.
        QCOMPARE(child<QFrame>(w, "right_score")->width(), total->width() * bar_percent / 100);
        QCOMPARE(child<QPushButton>(w, "cmd_retake")->isVisible(), retake);
        QVERIFY(!child<QPushButton>(w, "cmdEmailResults")->isVisible());
        QCOMPARE(int(quiz_state.options.timed), 99);
        // The question window is deleted only through a deferred delete, so events are flushed
        // before checking the pointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!quest); // the question window is closed

        // "Show &All Questions" is chosen at start; the filters refill the list only
        QVERIFY(w->whichq(1)->isChecked());
        QCOMPARE(int(list_lines(w, "List1").size()), lines_missed_all_correct[1]);
        const int missed = w->missed_count();
        // Ending on filter 1 leaves the all list showing for the first-line check below. The
        // missed count and the retake button must not change with the filter.
        for (int filter : {0, 2, 1}) {
            choose_filter(w, filter);
            QVERIFY(w->whichq(filter)->isChecked());
            QCOMPARE(int(list_lines(w, "List1").size()), lines_missed_all_correct[filter]);
            QCOMPARE(w->missed_count(), missed);
            QCOMPARE(child<QPushButton>(w, "cmd_retake")->isVisible(), retake);
        }
        // Each line holds the asking number, the status in brackets, and the question text.
        QCOMPARE(list_lines(w, "List1").value(0),
                 QStringLiteral(" 1.) [2]  Which protocol answers question 1?"));

        // the wrong list holds the question ids of the missed questions, in asking order
        QCOMPARE(int(test_info.wrong_count), statuses.count(2));
        if (statuses.count(2) > 0) {
            // The fixture gives the question at asking position i the id 2 + 4·i, so a first miss
            // at position 1 gives id 6.
            QCOMPARE(int(test_info.wrong_list[1]), 2 + (int(statuses.indexOf(2))) * 4);
        }
        // The log opens with a category header, and every line after "Correct Questions" stands
        // for one right answer.
        const QStringList log = testing::read_lines(QStringLiteral("testing.log"));
        QCOMPARE(log.value(0), QStringLiteral("Category Information"));
        QVERIFY(log.contains(QStringLiteral("NUMBER WRONG: %1").arg(statuses.count(2))));
        QCOMPARE(log.size() - int(log.indexOf(QStringLiteral("Correct Questions"))) - 1,
                 int(statuses.count(1)));
    }

    // The fixed-pitch font keeps the padded percentages in one column, e.g. " 77%" beside "100%".
    void category_lines() {
        testing::workspace ws;
        load_quiz({1, 2, 1});
        load_categories();
        finalscore_window* w = load_finalscore_and_show();
        QVERIFY(child<QListWidget>(w, "list_cat")->isVisible());
        QCOMPARE(list_lines(w, "list_cat"),
                 (QStringList{" 77% (7/9) Routing", "  0% (0/0) Switching", "100% (4/4) Security"}));
        QCOMPARE(w->category_score_texts, (QStringList{" 77% (7/9)", "  0% (0/0)", "100% (4/4)"}));
        QCOMPARE(w->category_score_names, (QStringList{"Routing", "Switching", "Security"}));
        QVERIFY(QFontInfo(child<QListWidget>(w, "list_cat")->font()).fixedPitch());
        testing::save_screenshot(w, QStringLiteral("results"));

        // the history entry carries the module table
        w->save_history();
        const QString entry = testing::read_lines(history_report_name()).value(1);
        QVERIFY(entry.contains("<tr><td  align=center> 77% (7/9)</td><td>Routing</td></tr>"));
        // The rendered report is captured only when screenshots are asked for, since it needs a
        // shown window.
        if (!qEnvironmentVariableIsEmpty("ZELTO_SCREENSHOTS")) {
            html_view report;
            report.resize(700, 520);
            report.show();
            report.write_document(testing::read_text(history_report_name()),
                                  QUrl::fromLocalFile(ws.path() + "/"));
            testing::save_screenshot(&report, QStringLiteral("history_report"));
        }
    }

    // Without load_categories the category list stays hidden, no score texts are built, and the
    // history entry has no module table.
    void exam_without_categories() {
        testing::workspace ws;
        load_quiz({1, 2});
        finalscore_window* w = load_finalscore_and_show();
        QVERIFY(!child<QListWidget>(w, "list_cat")->isVisible());
        QVERIFY(w->category_score_texts.isEmpty());
        w->save_history();
        QVERIFY(!testing::read_text(history_report_name()).contains("Module Results"));
    }

    // The list is filled for statuses {1, 2, 1}; its second line is the missed question, asked at
    // slot 6.
    void double_click_opens_the_question() {
        testing::workspace ws;
        load_quiz({1, 2, 1});
        finalscore_window* w = load_finalscore_and_show();
        auto* list = child<QListWidget>(w, "List1");

        // nothing selected: a double-click below the lines
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           QPoint(list->width() / 2, list->height() - 4));
        // A double-click that hits no line only shows the selection warning and opens no answer
        // window.
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"You must select a question"});
        QVERIFY(!forms::loaded(forms::theanswer));

        QString shown;
        testing::answer_window_driver driver(
            [&](answer_window* a) { shown = a->text1()->run_script("document.body.innerText").toString(); });
        // a double-click as the window system delivers it: press, release, double-click
        const QPoint second_line = list->visualItemRect(list->item(1)).center();
        // The single click first selects the line, as a real double-click starts with a press and
        // release.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second_line);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, second_line);
        QVERIFY(driver.answered());
        // Never answered right counts as wrong, so the verdict starts with "Incorrect" and names
        // the correct answer.
        QCOMPARE(int(quiz_state.current_slot), 6);
        // never answered right: the verdict of a wrong answer, with nothing chosen
        QVERIFY2(shown.startsWith("Incorrect. Your answer was:"), qPrintable(shown));
        QVERIFY2(shown.contains("The correct answer(s): A\n\nWhich protocol answers question 2?"),
                 qPrintable(shown));
        QVERIFY(w->isVisible());
        // Only the earlier warning was shown; opening the question adds no dialog.
        QCOMPARE(ws.dialogs().shown().size(), size_t(1));
    }

    // quiz_choice 3 must survive the hand-over unchanged, while the set-up window consumes
    // retake_request, resetting it to 0, and sets retake_wrong.
    void retake_hands_over_to_the_set_up_window() {
        testing::workspace ws;
        load_quiz({1, 2, 2});
        quiz_state.quiz_choice = 3;
        finalscore_window* w = load_finalscore_and_show();
        QTest::mouseClick(child<QPushButton>(w, "cmd_retake"), Qt::LeftButton);
        // The set-up window's load took the request and started the retake of the
        // missed questions.
        QCOMPARE(int(quiz_state.retake_request), 0);
        QCOMPARE(int(quiz_state.retake_wrong), 1);
        QCOMPARE(int(quiz_state.quiz_choice), 3);
        QVERIFY(forms::loaded(forms::pick_a_quiz));
        // The results window is unloaded only after the event loop runs, so this waits for it.
        QTRY_VERIFY(!forms::loaded(forms::finalscore));
        forms::unload(forms::quest);
        forms::unload(forms::pick_a_quiz);
    }

    void quit_to_menu_and_history() {
        testing::workspace ws;
        load_quiz({1, 2});
        auto* welcome = new QWidget;
        forms::set(forms::welcome, welcome);
        finalscore_window* w = load_finalscore_and_show();

        // Before any history is saved, the history button only shows the no-history dialog.
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(ws.dialogs().shown_texts(),
                 QStringList{"No history found for user JANE.  Please take a quiz first and try again."});
        w->save_history();
        // After save_history the same button opens the student's report file instead.
        QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
        QCOMPARE(ws.opener().targets, QStringList{"file://" + ws.file("history.61820.JANE.htm")});
        QCOMPARE(ws.opener().modes, std::vector<int>{3});

        // Command1 is the default button; it brings back the welcome window and hides the results
        // window, which stays loaded.
        QVERIFY(child<QPushButton>(w, "Command1")->isDefault());
        QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(welcome->isVisible());
        QVERIFY(!w->isVisible());
        QVERIFY(forms::loaded(forms::finalscore));
    }

    // A directory named testing.log makes each open of the run log fail. The score and wrong list
    // are still computed, and each failure is written to error.log with the form and step.
    void failing_steps_are_logged_and_the_load_goes_on() {
        testing::workspace ws;
        load_quiz({1, 2});
        QDir().mkdir(QStringLiteral("testing.log")); // the run log cannot be written
        finalscore_window* w = load_finalscore_and_show();
        QCOMPARE(text_of(w, "per"), QStringLiteral(" 50%"));
        QCOMPARE(int(test_info.wrong_count), 1);
        const QStringList log = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(log.size(), 3); // the three passes of the run log
        for (const QString& line : log) {
            QVERIFY2(line.contains(" - finalscore form Load() - finalscore 75 - "), qPrintable(line));
        }
    }

    // Closing the results window unloads the welcome window too, which the test treats as the
    // program ending.
    void closing_the_window_ends_the_program() {
        testing::workspace ws;
        load_quiz({1});
        forms::set(forms::welcome, new QWidget);
        finalscore_window* w = load_finalscore_and_show();
        w->close();
        QVERIFY(!forms::loaded(forms::welcome));
        QVERIFY(!forms::loaded(forms::finalscore));
    }
};

QTEST_MAIN(test_finalscore_window)
#include "test_finalscore_window.moc"
