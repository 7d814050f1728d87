// Mark for review, the question map and the review offer at the end, driven as a
// student drives them: keyboard shortcuts, arrows and Enter in the map, real pages.
#include "app/navigator.h"
#include "quiz/quiz_state.h"
#include "quiz/review_marks.h"
#include "quiz/ui/quest_window.h"
#include "quiz/ui/question_map_window.h"
#include "quiz_fixture.h"
#include "shell/services.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace zelto;
using testing::child;

class test_review_marks : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        testing::load_fixture_exam(*ws_);
        testing::set_up_quiz(10, ws_->clock().now());
        quiz_state.options.show_when_right = 0;
        quiz_state.options.show_when_wrong = 0;
        testing::load_setup_stand_in();
    }
    void cleanup() {
        testing::unload_quiz_windows();
        ws_.reset();
    }

    void next_marked_to_review_data() {
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("back_allowed");
        QTest::addColumn<int>("target");
        QTest::newRow("none marked") << QList<int>{} << 3 << true << 0;
        QTest::newRow("next one after") << QList<int>{2, 5, 8} << 5 << true << 8;
        QTest::newRow("wraps to the first") << QList<int>{2, 5} << 7 << true << 2;
        QTest::newRow("after the end") << QList<int>{2, 5} << 11 << true << 2;
        QTest::newRow("only the current one") << QList<int>{4} << 4 << true << 0;
        QTest::newRow("no back: forward only") << QList<int>{2, 8} << 5 << false << 8;
        QTest::newRow("no back: nothing ahead") << QList<int>{2, 5} << 11 << false << 0;
    }

    void next_marked_to_review() {
        QFETCH(QList<int>, marked);
        QFETCH(int, current);
        QFETCH(bool, back_allowed);
        QFETCH(int, target);
        review_marks marks;
        for (int p : marked) {
            marks.set(p, true);
        }
        QCOMPARE(marks.next_to_review(current, back_allowed), target);
    }

    // Marks stay with their questions through Next, Back and the map; going to a
    // question by the map grades the current one as Next does.
    void marks_and_map_by_keyboard() {
        quest_window* q = start();
        QLabel* flag = child<QLabel>(q, "marked_flag");
        QAction* mark = child<QAction>(q, "mnu_mark_review");
        QVERIFY(!flag->isVisible());

        click(q, QStringLiteral("radio1[1]")); // question 1 right
        next(q);
        QTest::keyClick(q, Qt::Key_M, Qt::ControlModifier); // mark question 2
        QVERIFY(mark->isChecked());
        QVERIFY(flag->isVisible());
        testing::snapshot(q, QStringLiteral("quest_marked"));
        next(q); // question 2 wrong (nothing chosen)
        QVERIFY(!mark->isChecked());
        QVERIFY(!flag->isVisible());
        next(q);
        next(q);
        QCOMPARE(quiz_state.position, int16{5});
        mark->trigger(); // mark question 5 from the menu
        back(q);
        QCOMPARE(quiz_state.position, int16{4});
        QVERIFY(!flag->isVisible());

        QTest::keyClick(q, Qt::Key_G, Qt::ControlModifier);
        auto* map = q->findChild<question_map_window*>();
        QVERIFY(map);
        QTRY_VERIFY(map->isVisible());
        QCOMPARE(map->cell(2)->text(), QStringLiteral("2 \u2605"));
        QCOMPARE(map->cell(5)->text(), QStringLiteral("5 \u2605"));
        QCOMPARE(map->cell(1)->toolTip(), QStringLiteral("Question 1, answered"));
        QCOMPARE(map->cell(4)->toolTip(), QStringLiteral("Question 4, answered, current"));
        QCOMPARE(map->cell(6)->toolTip(), QStringLiteral("Question 6, unanswered"));
        testing::snapshot(map, QStringLiteral("question_map"));

        // From the current cell (4): right to 5, Enter.
        QTRY_VERIFY(map->cell(4)->hasFocus());
        QTest::keyClick(map->cell(4), Qt::Key_Right);
        QVERIFY(map->cell(5)->hasFocus());
        click(q, QStringLiteral("radio1[1]")); // on the page of question 4 behind the map: right
        QTest::keyClick(map->cell(5), Qt::Key_Return);
        QTRY_COMPARE(quiz_state.position, int16{5});
        QCOMPARE(question_table[4].status, int16{1}); // graded as Next grades
        QVERIFY(flag->isVisible());
        QVERIFY(mark->isChecked());
        QCOMPARE(q->windowTitle(),
                 QStringLiteral("Zelto Practice Test for Fixture Exam - Question  5 of 10"));
    }

    // Every item of the question window's menus answers its own access key: two items
    // of one menu with the same letter would only move the highlight between them.
    void menu_access_keys_are_distinct() {
        quest_window* q = start();
        for (const QMenu* menu : q->menuBar()->findChildren<QMenu*>()) {
            QSet<QChar> letters;
            for (const QAction* action : menu->actions()) {
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (key.isEmpty()) {
                    continue;
                }
                const QChar letter = key.toString().back().toUpper();
                QVERIFY2(!letters.contains(letter),
                         qPrintable(menu->title() + QStringLiteral(": ") + action->text()));
                letters.insert(letter);
            }
        }
    }

    // The Review menu by keyboard: Alt+V, then M marks, Q opens the map.
    void review_menu_by_access_keys() {
        quest_window* q = start();
        QAction* mark = child<QAction>(q, "mnu_mark_review");
        const auto menu_key = [q](Qt::Key key) {
            QTest::keyClick(q, Qt::Key_V, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            QTest::keyClick(QApplication::activePopupWidget(), key);
        };
        menu_key(Qt::Key_M);
        QTRY_VERIFY(mark->isChecked());
        QVERIFY(child<QLabel>(q, "marked_flag")->isVisible());
        menu_key(Qt::Key_Q);
        QTRY_VERIFY(q->findChild<question_map_window*>() != nullptr);
    }

    // Right and wrong show in the map only where the quiz shows answers.
    void map_shows_grades_where_answers_are_shown() {
        quest_window* q = start();
        click(q, QStringLiteral("radio1[1]"));
        next(q);
        next(q);
        for (const bool shown : {false, true}) {
            quiz_state.options.show_when_wrong = shown ? 1 : 0;
            question_map_window map(question_map_cells(q->marks_for_review()));
            QCOMPARE(map.cell(1)->toolTip(),
                     shown ? QStringLiteral("Question 1, right") : QStringLiteral("Question 1, answered"));
            QCOMPARE(map.cell(2)->toolTip(),
                     shown ? QStringLiteral("Question 2, wrong") : QStringLiteral("Question 2, answered"));
        }
    }

    void end_offers_the_marked_questions_data() {
        QTest::addColumn<bool>("end_and_grade");
        QTest::addColumn<int>("reply");
        QTest::newRow("last Next, yes") << false << int(answer::yes);
        QTest::newRow("last Next, no") << false << int(answer::no);
        QTest::newRow("End and Grade, yes") << true << int(answer::yes);
        QTest::newRow("End and Grade, no") << true << int(answer::no);
    }

    void end_offers_the_marked_questions() {
        QFETCH(bool, end_and_grade);
        QFETCH(int, reply);
        testing::set_up_quiz(4, ws_->clock().now());
        QPointer<quest_window> q = start();
        next(q);
        q->set_marked_for_review(true); // question 2
        next(q);
        next(q);
        ws_->dialogs().set_next_answer(static_cast<answer>(reply));
        if (end_and_grade) {
            child<QAction>(q, "menu_quittest")->trigger();
        } else {
            next(q);
        }
        QCOMPARE(ws_->dialogs().shown().back().title, QStringLiteral("Marked for Review"));
        QCOMPARE(ws_->dialogs().shown().back().text,
                 QStringLiteral("You marked 1 question for review. Review it before the quiz is graded?"));
        if (static_cast<answer>(reply) == answer::no) {
            QVERIFY(forms::loaded(forms::finalscore));
            QVERIFY(!forms::loaded(forms::quest));
            QCOMPARE(quiz_state.position, int16{4});
            // Either way question 4 was graded as Next grades it (End and Grade keeps the
            // answer on display).
            QCOMPARE(question_table[4].status, int16{2});
            return;
        }
        QVERIFY(forms::loaded(forms::quest));
        QCOMPARE(quiz_state.position, int16{2});
        QVERIFY(child<QLabel>(q, "marked_flag")->isVisible());
        // End and Grade on question 4 graded it as Next does before going back to 2.
        QCOMPARE(question_table[4].status, int16{2});
    }

    // Without the Back button the map goes forward only and the end offers nothing behind.
    void without_back_the_map_goes_forward_only() {
        quiz_state.options.back_button = 0;
        testing::set_up_quiz(4, ws_->clock().now());
        quiz_state.options.back_button = 0;
        QPointer<quest_window> q = start();
        next(q);
        q->set_marked_for_review(true);
        next(q);
        {
            question_map_window map(question_map_cells(q->marks_for_review()));
            QVERIFY(!map.cell(1)->isEnabled());
            QVERIFY(!map.cell(2)->isEnabled());
            QVERIFY(map.cell(3)->isEnabled()); // the current one, framed
            QVERIFY(map.cell(4)->isEnabled());
        }
        q->go_to_question(2);
        QCOMPARE(quiz_state.position, int16{3});
        q->go_to_question(4);
        QCOMPARE(quiz_state.position, int16{4});
        QCOMPARE(question_table[3].status, int16{2});
        const size_t boxes = ws_->dialogs().shown().size();
        next(q);
        QCOMPARE(ws_->dialogs().shown().size(), boxes);
        QVERIFY(forms::loaded(forms::finalscore));
    }

  private:
    std::unique_ptr<testing::workspace> ws_;

    static quest_window* start() { return testing::start_quest(); }
    void click(quest_window* q, const QString& element) {
        QVERIFY(q->browser()
                    ->run_script(QStringLiteral("document.forms['frm'].%1.click(); true").arg(element))
                    .toBool());
    }
    void next(quest_window* q) { QTest::mouseClick(q->next_button(), Qt::LeftButton); }
    void back(quest_window* q) { QTest::mouseClick(child<QPushButton>(q, "cmd_buttons_1"), Qt::LeftButton); }
};

QTEST_MAIN(test_review_marks)
#include "test_review_marks.moc"
