// Taking a question for display: answer order, display kind and attachment buttons.
#include "quiz/question_display.h"
#include "quiz/quiz_state.h"
#include "shell/services.h"
#include "support/test_support.h"

#include <QtTest>

using namespace zelto;

namespace {

// Puts "answer 1" to "answer 4" in slots 1 to 4 and flags only slot 3 as correct, so a test can
// follow where the correct answer lands after any reordering.
question_rec four_answers(const QString& style) {
    question_rec q;
    q.answer_style = style;
    for (int i = 1; i <= 4; ++i) {
        q.answers[i] = QStringLiteral("answer %1").arg(i);
    }
    q.correct[3] = 1;
    return q;
}

// Reads slots 1 to 6 of the displayed question, so the empty slots after the fourth answer are
// part of every comparison too; two calls give equal lists only when the whole order matches.
QStringList shown_answers() {
    QStringList shown;
    for (int i = 1; i <= 6; ++i) {
        shown << quiz_state.current.answers[i];
    }
    return shown;
}

} // namespace

class test_question_display : public QObject {
    Q_OBJECT

  private slots:
    // Each test runs against a fresh workspace, which cleanup drops, so table and state changes
    // from one test do not reach the next.
    void init() { ws_ = std::make_unique<testing::workspace>(); }
    void cleanup() { ws_.reset(); }

    // Over seeds 1 to 20, at least one seed must move answer 1 or answer 2 out of the first two
    // places. Each seed's shuffled order must also be written back to the table and marked as
    // shuffled.
    void answers_are_shuffled_only_on_first_display() {
        quiz_state.options.random_answers = 1;
        bool reordered = false;
        for (unsigned seed = 1; seed <= 20; ++seed) {
            services().random().fix_seed(seed);
            // The table entry is rebuilt for each seed, so every round shuffles a new record
            // rather than the order stored by the previous round.
            question_table[5] = four_answers(QStringLiteral("single_answer"));
            take_question_for_display(5);
            const QStringList first = shown_answers();
            reordered =
                reordered || first[0] != QLatin1String("answer 1") || first[1] != QLatin1String("answer 2");
            // The correct flag travels with its answer, and the table keeps the order.
            const int right = first.indexOf(QStringLiteral("answer 3")) + 1;
            // indexOf is 0-based and the slots are 1-based. For example, if "answer 3" is shown
            // first, right is 1, and both correct[1] and table slot 1 must follow it.
            QCOMPARE(quiz_state.current.correct[right], int16{1});
            QCOMPARE(question_table[5].answers[right], QStringLiteral("answer 3"));
            QCOMPARE(question_table[5].shuffled, int16{1});

            // A different seed on the second display shows that the repeated order comes from the
            // stored, already shuffled record, not from the same random draws.
            services().random().fix_seed(seed + 100);
            take_question_for_display(5);
            QCOMPARE(shown_answers(), first);
        }
        // Without this check, the test would also pass if answers were never shuffled at all.
        QVERIFY(reordered);
    }

    void never_reordered_data() {
        QTest::addColumn<QString>("style");
        // The style names here use mixed case, so the test expects the no-reorder and fill-in
        // styles to be matched whatever their case.
        QTest::newRow("no_reorder") << "No_Reorder";
        QTest::newRow("fill-in") << "FILL_in_the_blank";
    }
    void never_reordered() {
        QFETCH(QString, style);
        quiz_state.options.random_answers = 1;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            services().random().fix_seed(seed);
            question_table[2] = four_answers(style);
            take_question_for_display(2);
            QCOMPARE(quiz_state.current.answers[1], QStringLiteral("answer 1"));
            QCOMPARE(quiz_state.current.answers[4], QStringLiteral("answer 4"));
        }
    }

    // The correct column holds one character per slot, starting at slot 1, with '1' marking a
    // correct answer. radio_for_single is -1 in most rows and 0 in one.
    void counts_and_display_kind_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("diagram1");
        QTest::addColumn<int>("radio_for_single");
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("correct_count");
        QTest::addColumn<QString>("kind");

        const QStringList three{"a", "b", "c"};
        QTest::newRow("one correct, radio wanted") << "single_answer" << three << "010"
                                                   << "" << -1 << 3 << 1 << "Radio_Button";
        QTest::newRow("one correct, check boxes wanted") << "single_answer" << three << "010"
                                                         << "" << 0 << 3 << 1 << "Check_Box";
        QTest::newRow("two correct") << "single_answer" << three << "110"
                                     << "" << -1 << 3 << 2 << "Check_Box";
        // With no correct flag, correct_count is 0, which still counts as single, so radio buttons
        // are chosen even for the multi_answer style.
        QTest::newRow("no correct flag") << "multi_answer" << three << "000"
                                         << "" << -1 << 3 << 0 << "Radio_Button";
        // Of five slots, the empty one and the whitespace-only one are not counted as options, so
        // 3 options remain.
        QTest::newRow("blank answers are no options")
            << "single_answer" << QStringList{"a", "  ", "c", "", "e"} << "1"
            << "" << -1 << 3 << 1 << "Radio_Button";
        QTest::newRow("fill-in") << "fill_in_the_blank" << three << "1"
                                 << "" << -1 << 3 << 1 << "Fill_In";
        // A marker in diagram slot 1 chooses the display kind ahead of the answer count;
        // "xxxmssim2" must give its own kind, not the one for "xxxmssim".
        QTest::newRow("drag and drop") << "single_answer" << three << "1"
                                       << "xxxdnd" << -1 << 3 << 1 << "Drag_Drop";
        QTest::newRow("dialog simulator") << "single_answer" << three << "1"
                                          << "xxxmssim" << -1 << 3 << 1 << "MS_Sim";
        QTest::newRow("dialog simulator 2") << "single_answer" << three << "1"
                                            << "xxxmssim2" << -1 << 3 << 1 << "MS_Sim2";
        // The marker wins over the fill-in style here, and an empty correct string leaves no flags
        // set.
        QTest::newRow("device simulator") << "fill_in_the_blank" << three << ""
                                          << "xxsim" << -1 << 3 << 0 << "Sim";
        QTest::newRow("windows task") << "single_answer" << three << "110"
                                      << "winsim" << -1 << 3 << 2 << "WinSim";
        // The marker in upper case is not recognised, so the kind falls back to the one chosen
        // from the answer count.
        QTest::newRow("markers compare exactly") << "single_answer" << three << "1"
                                                 << "XXSIM" << -1 << 3 << 1 << "Radio_Button";
    }
    void counts_and_display_kind() {
        QFETCH(QString, style);
        QFETCH(QStringList, answers);
        QFETCH(QString, correct);
        QFETCH(QString, diagram1);
        QFETCH(int, radio_for_single);
        QFETCH(int, options);
        QFETCH(int, correct_count);
        QFETCH(QString, kind);
        question_rec q;
        q.answer_style = style;
        for (qsizetype i = 0; i < answers.size(); ++i) {
            q.answers[i + 1] = answers[i];
        }
        for (qsizetype i = 0; i < correct.size(); ++i) {
            q.correct[i + 1] = correct[i] == QLatin1Char('1') ? 1 : 0;
        }
        q.diagrams[1] = diagram1;
        question_table[9] = q;
        // The data column is an int, but the option is stored as int16.
        quiz_state.options.radio_for_single = static_cast<int16>(radio_for_single);
        const bool single = take_question_for_display(9);
        QCOMPARE(int(quiz_state.option_count), options);
        QCOMPARE(int(quiz_state.correct_count), correct_count);
        // The return value must be true exactly when at most one answer is flagged correct.
        QCOMPARE(single, correct_count <= 1);
        QCOMPARE(quiz_state.display_kind, kind);
    }

    // Each button column is a three-character pattern, one character per slot, where '1' means the
    // slot offers a button.
    void attachment_buttons_data() {
        QTest::addColumn<QStringList>("exhibits");
        QTest::addColumn<QStringList>("diagrams");
        QTest::addColumn<QString>("exhibit_buttons");
        QTest::addColumn<QString>("diagram_buttons");
        QTest::newRow("text exhibit in slot 2 only")
            << QStringList{"", "net.txt", ""} << QStringList{"", "", ""} << "010"
            << "000";
        // "A.TxT" counts as a text exhibit, while "net.gif" and a whitespace-only name do not.
        QTest::newRow("exhibit names compare in any case")
            << QStringList{"A.TxT", "net.gif", "  "} << QStringList{"", "", ""} << "100"
            << "000";
        QTest::newRow("marker in slot 1, picture in slot 2")
            << QStringList{"", "", ""} << QStringList{"xxxdnd", "d.gif", ""} << "000"
            << "010";
        // With this value in slot 2, that slot gets no diagram button, while the pictures in slots
        // 1 and 3 still get one.
        QTest::newRow("device model in slot 2")
            << QStringList{"", "", ""} << QStringList{"d.gif", "2950", "e.gif"} << "000"
            << "101";
        QTest::newRow("1900 in slot 2") << QStringList{"", "", ""} << QStringList{"", "1900", ""} << "000"
                                        << "000";
    }
    void attachment_buttons() {
        QFETCH(QStringList, exhibits);
        QFETCH(QStringList, diagrams);
        QFETCH(QString, exhibit_buttons);
        QFETCH(QString, diagram_buttons);
        question_rec q;
        for (int i = 0; i < 3; ++i) {
            q.exhibits[i + 1] = exhibits[i];
            q.diagrams[i + 1] = diagrams[i];
        }
        QString shown_exhibits;
        QString shown_diagrams;
        // Builds the same three-character pattern from the two checks so that it can be compared
        // with the expected strings.
        for (int slot = 1; slot <= 3; ++slot) {
            shown_exhibits += offers_exhibit_button(q, slot) ? QLatin1Char('1') : QLatin1Char('0');
            shown_diagrams += offers_diagram_button(q, slot) ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(shown_exhibits, exhibit_buttons);
        QCOMPARE(shown_diagrams, diagram_buttons);
    }

  private:
    std::unique_ptr<testing::workspace> ws_;
};

// Runs the tests with a non-GUI application object, since these tests create no widgets.
QTEST_GUILESS_MAIN(test_question_display)
#include "test_question_display.moc"
