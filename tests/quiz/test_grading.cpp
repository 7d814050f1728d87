// Grading the question on display and the per-category counts.
#include "quiz/grading.h"
#include "quiz/quiz_state.h"
#include "support/test_support.h"

#include <QtTest>

using namespace zelto;

namespace {

// "0101" -> flags of slots 1..4.
template <class A> void set_flags(A& flags, const QString& bits) {
    // Character i of bits sets slot i + 1, so slot 0 is never written: "0101" gives flags[2] =
    // flags[4] = 1, which the grading rows read as answers B and D.
    for (qsizetype i = 0; i < bits.size(); ++i) {
        flags[i + 1] = bits[i] == QLatin1Char('1') ? 1 : 0;
    }
}

// Puts the same record both into the table slot and into quiz_state.current, and names the slot in
// current_slot, so the table record and the working copy start out equal and a test can then
// change only one of them.
void put_on_display(int slot, const question_rec& q) {
    question_table[slot] = q;
    quiz_state.current = q;
    quiz_state.current_slot = static_cast<int16>(slot);
}

} // namespace

// Each test function gets a fresh workspace from init and loses it in cleanup, which Qt calls
// around every test function and every data row.
class test_grading : public QObject {
    Q_OBJECT

  private slots:
    void init() { ws_ = std::make_unique<testing::workspace>(); }
    void cleanup() { ws_.reset(); }

    // Columns: answer style, the answer texts (choices, or accepted fill-in answers), the correct
    // and marked flags as bit strings, the typed text, the expected last_grade (1 right, 99 wrong)
    // and the expected chosen letters.
    void choice_and_fill_in_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("grade");
        QTest::addColumn<QString>("letters");

        const QStringList four{"A", "B", "C", "D"};
        // For choices every flag must agree: B alone, or B C and D, against a correct B and D is
        // wrong, and each marked letter is written with one blank before it.
        QTest::newRow("B and D marked, B and D right") << "multi_answer" << four << "0101"
                                                       << "0101"
                                                       << "" << 1 << " B D";
        QTest::newRow("B alone") << "multi_answer" << four << "0101"
                                 << "0100"
                                 << "" << 99 << " B";
        QTest::newRow("B, C and D") << "multi_answer" << four << "0101"
                                    << "0111"
                                    << "" << 99 << " B C D";
        // An empty radio is wrong when a correct flag exists, but with no correct flag at all an
        // empty mark agrees and grades right, while marking A then grades wrong.
        QTest::newRow("radio left empty") << "single_answer" << four << "0100"
                                          << "0000"
                                          << "" << 99 << "";
        QTest::newRow("no correct flag, nothing marked") << "single_answer" << four << "0000"
                                                         << "0000"
                                                         << "" << 1 << "";
        QTest::newRow("no correct flag, A marked") << "single_answer" << four << "0000"
                                                   << "1000"
                                                   << "" << 99 << " A";

        const QStringList accepted{"show ip route", "Sh Ip Route"};
        // Fill-in rows: the typed text is matched against each accepted answer with case and outer
        // blanks ignored, and chosen_letters keeps the text exactly as typed, blanks and capitals
        // included.
        QTest::newRow("fill-in, slot 1, other case and outer blanks")
            << "fill_in_the_blank" << accepted << "1"
            << ""
            << "  SHOW IP ROUTE " << 1 << "  SHOW IP ROUTE ";
        // The style name is matched without regard to case, and here the typed text matches the
        // second accepted answer.
        QTest::newRow("fill-in, slot 2") << "Fill_In_The_Blank" << accepted << "1"
                                         << ""
                                         << "sh ip route" << 1 << "sh ip route";
        // A run of blanks inside the answer is one blank; the blanks are still there to
        // separate words, and the letters keep what was typed.
        QTest::newRow("fill-in, a run of inner blanks is one blank")
            << "fill_in_the_blank" << accepted << "1"
            << ""
            << "show   ip  route" << 1 << "show   ip  route";
        // The expected grade is 99: with the blank between "ip" and "route" gone, the text matches
        // no accepted answer.
        QTest::newRow("fill-in, a missing inner blank still counts")
            << "fill_in_the_blank" << accepted << "1"
            << ""
            << "show iproute" << 99 << "show iproute";
        // Runs of blanks collapse on the accepted side too: "ip  route" accepts " ip route" once
        // the outer blank is dropped and each inner run counts as one.
        QTest::newRow("fill-in, an accepted answer written with two blanks")
            << "fill_in_the_blank" << QStringList{"ip  route"} << "1"
            << ""
            << " ip route" << 1 << " ip route";
        QTest::newRow("fill-in, nothing typed") << "fill_in_the_blank" << accepted << "1"
                                                << ""
                                                << "" << 99 << "";
        // An en dash in the accepted answer accepts a typed hyphen; the next row shows that a
        // typed en dash does not match an accepted hyphen.
        QTest::newRow("fill-in, en dash accepts a hyphen")
            << "fill_in_the_blank" << QStringList{QStringLiteral("10.0.0.0\u201310.255.255.255")} << "1"
            << ""
            << "10.0.0.0-10.255.255.255" << 1 << "10.0.0.0-10.255.255.255";
        QTest::newRow("fill-in, typed en dash is not a hyphen")
            << "fill_in_the_blank" << QStringList{"a-b"} << "1"
            << "" << QStringLiteral("a\u2013b") << 99 << QStringLiteral("a\u2013b");
        // Marks on a fill-in question play no part; only the typed text is graded.
        QTest::newRow("fill-in, marks do not matter") << "fill_in_the_blank" << accepted << "1"
                                                      << "1111"
                                                      << "sh ip route" << 1 << "sh ip route";
    }
    // Builds question 7 from the row, grades it and records the grade, then checks four results:
    // last_grade, the letters, the table status (1 right, 2 wrong) and wrong_last_time ("0" right,
    // "1" wrong).
    void choice_and_fill_in() {
        QFETCH(QString, style);
        QFETCH(QStringList, answers);
        QFETCH(QString, correct);
        QFETCH(QString, marks);
        QFETCH(QString, typed);
        QFETCH(int, grade);
        QFETCH(QString, letters);

        question_rec q;
        q.answer_style = style;
        q.question_id = 7;
        // answers[i + 1] leaves slot 0 unused, as set_flags does.
        for (qsizetype i = 0; i < answers.size(); ++i) {
            q.answers[i + 1] = answers[i];
        }
        set_flags(q.correct, correct);
        set_flags(q.marks, marks);
        q.typed_answer = typed;
        // Status 3 is the ungraded value; record_grade must replace it with 1 or 2.
        q.status = 3;
        put_on_display(7, q);
        // A stale value proves that grading overwrites the letters, even with an empty string.
        quiz_state.chosen_letters[7] = QStringLiteral("stale");

        grade_current_question();
        record_grade();
        QCOMPARE(int(quiz_state.last_grade), grade);
        QCOMPARE(quiz_state.chosen_letters[7], letters);
        QCOMPARE(int(question_table[7].status), grade == 1 ? 1 : 2);
        QCOMPARE(quiz_state.wrong_last_time[7], grade == 1 ? QStringLiteral("0") : QStringLiteral("1"));
    }

    void grades_from_the_record_not_the_working_copy() {
        // Capture stores marks in the table record; the working copy's marks are old.
        question_rec q;
        q.answer_style = QStringLiteral("single_answer");
        q.answers[1] = QStringLiteral("x");
        q.answers[2] = QStringLiteral("y");
        q.correct[2] = 1;
        put_on_display(3, q);
        // The mark goes only into the table record, after put_on_display, so the working copy has
        // none; a right grade and " B" show that the table record was graded.
        question_table[3].marks[2] = 1;
        grade_current_question();
        QCOMPARE(quiz_state.last_grade, int16{1});
        QCOMPARE(quiz_state.chosen_letters[3], QStringLiteral(" B"));
    }

    // Slot 1 is already right in category 1; slot 2 is graded right, then regraded wrong, and the
    // counts must follow its latest grade rather than add the two.
    void regrading_replaces_the_earlier_grade() {
        question_rec q;
        q.answer_style = QStringLiteral("single_answer");
        q.question_id = 2;
        q.answers[1] = QStringLiteral("x");
        q.answers[2] = QStringLiteral("y");
        q.correct[1] = 1;
        q.category = 1;
        put_on_display(2, q);
        // First slot 1 and step 1 make position n slot n, for a two-question quiz.
        category_table.category_count = 1;
        quiz_state.first_slot = 1;
        quiz_state.slot_step = 1;
        quiz_state.quiz_length = 2;
        quiz_state.ask_order[1] = 1;
        quiz_state.ask_order[2] = 2;
        question_table[1].category = 1;
        question_table[1].status = 1;

        question_table[2].marks[1] = 1;
        grade_current_question();
        record_grade();
        count_category_questions();
        // Both slots right in category 1.
        QCOMPARE(category_table.quiz_right[1], int16{2});

        // Index 2 (B) marked against a correct A: the regrade is wrong.
        question_table[2].marks = {0, 0, 1, 0, 0, 0, 0};
        grade_current_question();
        record_grade();
        count_category_questions();
        QCOMPARE(question_table[2].status, int16{2});
        QCOMPARE(quiz_state.wrong_last_time[2], QStringLiteral("1"));
        // Still two questions in category 1 but one right: the earlier right grade of slot 2 is
        // replaced, not added to.
        QCOMPARE(category_table.quiz_questions[1], int16{2});
        QCOMPARE(category_table.quiz_right[1], int16{1});
    }

    void category_counts_follow_the_slot_rule() {
        // Quiz B: slots 2, 6, 10; slot 4 is graded but not part of the quiz.
        category_table.category_count = 3;
        // ask_order holds a step number, not a slot: slot = first_slot + (ask_order − 1) ×
        // slot_step, so 3 gives 2 + 2 × 4 = 10.
        quiz_state.first_slot = 2;
        quiz_state.slot_step = 4;
        quiz_state.quiz_length = 3;
        quiz_state.ask_order[1] = 3; // slot 10
        quiz_state.ask_order[2] = 1; // slot 2
        quiz_state.ask_order[3] = 2; // slot 6
        question_table[2].category = 1;
        question_table[2].status = 1;
        question_table[6].category = 0; // counts as category 1
        question_table[6].status = 1;
        question_table[10].category = 3;
        question_table[10].status = 2;
        // Slot 4 lies off the 2, 6, 10 sequence, so its category 3 and right status must stay out
        // of the counts.
        question_table[4].category = 3;
        question_table[4].status = 1;
        count_category_questions();
        // Category 1 gets slots 2 and 6, both right; category 3 gets slot 10, wrong; category 2
        // gets none.
        QCOMPARE(category_table.quiz_questions[1], int16{2});
        QCOMPARE(category_table.quiz_right[1], int16{2});
        QCOMPARE(category_table.quiz_questions[2], int16{0});
        QCOMPARE(category_table.quiz_questions[3], int16{1});
        QCOMPARE(category_table.quiz_right[3], int16{0});
    }

  private:
    std::unique_ptr<testing::workspace> ws_;
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(test_grading)
#include "test_grading.moc"
