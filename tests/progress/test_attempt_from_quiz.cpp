// A finished quiz becomes an attempt with every asked question, and the pass line
// says "Passed" or how far the score is from the pass mark.

#include "content/progress_facts.h"
#include "content/records.h"
#include "progress/attempt_from_quiz.h"
#include "quiz/quiz_state.h"
#include "review/pass_mark.h"
#include "support/test_support.h"

#include <QTest>

using namespace zelto;

class test_attempt_from_quiz : public QObject {
    Q_OBJECT

  private slots:
    void a_finished_quiz() {
        testing::workspace ws;
        test_info.part_number = QStringLiteral("61820");
        category_table.category_count = 2;
        category_table.category_names[1] = QStringLiteral("Addressing");
        category_table.category_names[2] = QStringLiteral("Routing");
        // Quiz B of three questions, asked in the order 3, 1, 2: slots 10, 2, 6.
        quiz_state.quiz_choice = 2;
        quiz_state.first_slot = 2;
        quiz_state.slot_step = 4;
        quiz_state.quiz_length = 3;
        quiz_state.ask_order[1] = 3;
        quiz_state.ask_order[2] = 1;
        quiz_state.ask_order[3] = 2;
        quiz_state.student_name = QStringLiteral("JANE ");
        quiz_state.right_count = 1;
        quiz_state.start_time = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
        const int statuses[] = {1, 2, 3};
        const int asked_slots[] = {10, 2, 6};
        for (int i = 0; i < 3; ++i) {
            question_table[asked_slots[i]].status = static_cast<int16>(statuses[i]);
            question_table[asked_slots[i]].question_id = static_cast<int16>(asked_slots[i]);
            question_table[asked_slots[i]].category = static_cast<int16>(i == 2 ? 0 : 2);
            question_keys[asked_slots[i]] = QStringLiteral("key%1").arg(asked_slots[i]);
        }
        quiz_state.chosen_letters[10] = QStringLiteral(" B");
        quiz_state.chosen_letters[2] = QStringLiteral("show ip route");
        category_table.quiz_questions[2] = 2;
        category_table.quiz_right[2] = 1;
        quiz_state.msecs_on_question[2] = 41600;
        quiz_context context;
        context.finished = quiz_state.start_time.addSecs(300);
        context.pass_percent = 80;

        const attempt_record a = attempt_from_quiz(context);
        QCOMPARE(a.student, QStringLiteral("JANE"));
        QCOMPARE(a.quiz_letter, QStringLiteral("B"));
        QCOMPARE(a.seconds_used, 300);
        QCOMPARE(a.score_percent, 33);
        QCOMPARE(a.pass_percent, 80);
        QCOMPARE(int(a.questions.size()), 3);
        QCOMPARE(a.questions[0].question_key, QStringLiteral("key10"));
        QCOMPARE(a.questions[0].status, QStringLiteral("right"));
        QCOMPARE(a.questions[1].status, QStringLiteral("wrong"));
        QCOMPARE(a.questions[1].answer, QStringLiteral("show ip route"));
        QCOMPARE(a.questions[1].seconds_spent, 42);
        QCOMPARE(a.questions[2].status, QStringLiteral("not graded"));
        QCOMPARE(a.questions[2].category_name, QStringLiteral("Addressing")); // category 0 counts as 1
        QCOMPARE(int(a.categories.size()), 1);
        QCOMPARE(a.categories[0].category_name, QStringLiteral("Routing"));
        clear_all_records();
        clear_quiz_state();
    }

    void pass_line_data() {
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("pass");
        QTest::addColumn<QString>("line");
        QTest::newRow("no pass mark") << 40 << 0 << QString();
        QTest::newRow("exactly the mark") << 80 << 80 << "Passed";
        QTest::newRow("above") << 100 << 85 << "Passed";
        QTest::newRow("one point short") << 79 << 80 << "1 point short of 80%";
        QTest::newRow("far below") << 0 << 85 << "85 points short of 85%";
    }
    void pass_line() {
        QFETCH(int, score);
        QFETCH(int, pass);
        QFETCH(QString, line);
        QCOMPARE(pass_mark_line(score, pass), line);
    }
};

QTEST_GUILESS_MAIN(test_attempt_from_quiz)
#include "test_attempt_from_quiz.moc"
