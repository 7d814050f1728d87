// The live score's captions and gauge, the timer's minutes left, and the time spent
// on each question.
#include "quiz/live_score.h"
#include "quiz/question_timing.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "support/test_support.h"

#include <QtTest>

using namespace zelto;

class test_live_score : public QObject {
    Q_OBJECT

  private slots:
    void init() { ws_ = std::make_unique<testing::workspace>(); }
    void cleanup() { ws_.reset(); }

    // Columns: right and wrong counts, the expected score and percent captions, the red (wrong)
    // part of a 2175-twip gauge, and whether that part is tall enough to show. The red part is
    // wrong ÷ (right + wrong) × 2175: for 3 of 5, 2 ÷ 5 × 2175 = 870.
    void score_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<double>("red_twips");
        QTest::addColumn<bool>("red_shown");
        QTest::newRow("3 of 5") << 3 << 2 << " 3/ 5"
                                << " 60%" << 870.0 << true;
        QTest::newRow("2 of 3") << 2 << 1 << " 2/ 3"
                                << " 66.7%" << 725.0 << true;
        QTest::newRow("1 of 2") << 1 << 1 << " 1/ 2"
                                << " 50%" << 1087.5 << true;
        // With nothing wrong the red part is 0 and hidden; with 1 wrong of 200 it is 2175 ÷ 200 =
        // 10.875 twips, above 0 but below smallest_shown_bar_twips, so it is still not shown.
        QTest::newRow("all right") << 4 << 0 << " 4/ 4"
                                   << " 100%" << 0.0 << false;
        QTest::newRow("none right") << 0 << 3 << " 0/ 3"
                                    << " 0%" << 2175.0 << true;
        QTest::newRow("1 wrong of 200") << 199 << 1 << " 199/ 200"
                                        << " 99.5%" << 10.875 << false;
        // 1 of 16 is 6.25%, shown rounded up as 6.3; 2 of 3 shows one decimal as 66.7, while whole
        // values such as 60 and 100 show none.
        QTest::newRow("half of a tenth rounds up") << 1 << 15 << " 1/ 16"
                                                   << " 6.3%" << 2039.0625 << true;
        QTest::newRow("5 of 6") << 5 << 1 << " 5/ 6"
                                << " 83.3%" << 362.5 << true;
    }
    void score() {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(QString, score);
        QFETCH(QString, percent);
        QFETCH(double, red_twips);
        QFETCH(bool, red_shown);

        // Quiz B of a 1000-slot table: slots 2, 6, 10, ...; one question left ungraded
        // and a graded slot outside the quiz must not count.
        const int length = right + wrong + 1;
        quiz_state.first_slot = 2;
        quiz_state.slot_step = 4;
        quiz_state.quiz_length = static_cast<int16>(length);
        // Position n asks step length + 1 − n, which is slot 2 + (length − n) × 4; the first right
        // positions get status 1, the next wrong ones 2, and the last, slot 2, keeps 3. For 3
        // right and 2 wrong, length is 6 and position 1 is slot 22.
        for (int n = 1; n <= length; ++n) {
            quiz_state.ask_order[n] = static_cast<int16>(length + 1 - n);
            const int slot = 2 + (length - n) * 4;
            question_table[slot].status = n <= right ? 1 : n <= right + wrong ? 2 : 3;
        }
        // Slot 3 is off the 2, 6, 10 sequence; its wrong status must not reach the tally.
        question_table[3].status = 2;

        const score_tally tally = tally_score();
        QCOMPARE(tally.right, right);
        QCOMPARE(tally.wrong, wrong);
        QCOMPARE(score_caption(tally), score);
        QCOMPARE(percent_caption(tally), percent);
        const double red = wrong_bar_twips(tally, 2175);
        // Compared within 1e-9, since the red part is a fraction of a twip.
        QVERIFY(qAbs(red - red_twips) < 1e-9);
        QCOMPARE(red >= smallest_shown_bar_twips, red_shown);
    }

    // The expected values fit subtracting whole tenths of a minute, 6 s each: at 95 s, 15 tenths
    // have passed and 30 − 1.5 = 28.5; 5 s is no tenth yet and 6 s is one.
    void minutes_left_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("expired");
        QTest::newRow("30 minutes at 95 s") << 30 << 95 << " 28.5" << false;
        QTest::newRow("just started") << 30 << 0 << " 30" << false;
        QTest::newRow("5 s is no tenth yet") << 10 << 5 << " 10" << false;
        QTest::newRow("6 s is a tenth") << 10 << 6 << " 9.9" << false;
        // At exactly the limit the time has not expired; one second more has, and the minutes left
        // stay at 0 instead of going below it.
        QTest::newRow("1 minute at 60 s") << 1 << 60 << " 0" << false;
        QTest::newRow("1 minute at 61 s") << 1 << 61 << " 0" << true;
        QTest::newRow("1 minute at 62 s") << 1 << 62 << " 0" << true;
    }
    void minutes_left() {
        QFETCH(int, limit);
        QFETCH(int, elapsed);
        QFETCH(QString, left);
        QFETCH(bool, expired);
        QCOMPARE(number_text(zelto::minutes_left(elapsed, limit)), left);
        QCOMPARE(time_has_expired(elapsed, limit), expired);
    }

    void elapsed_counts_whole_seconds() {
        const QDateTime start(QDate(2026, 3, 14), QTime(9, 0, 0));
        QCOMPARE(seconds_elapsed(start, start.addSecs(95)), qint64(95));
        // 61999 ms counts as 61 s: the part second is dropped, not rounded.
        QCOMPARE(seconds_elapsed(start, start.addMSecs(61999)), qint64(61));
    }

    // Each step is "show <slot>", "wait <ms>", "leave" or "back <ms>" (the clock set
    // back); the seconds each of slots 1 and 2 has at the end.
    void time_on_each_question_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("slot1");
        QTest::addColumn<int>("slot2");
        QTest::newRow("shown then graded") << QStringList{"show 1", "wait 7000", "leave"} << 7 << 0;
        // 2499 ms gives 2 s and 2500 ms gives 3 s: halves round up.
        QTest::newRow("rounded to whole seconds")
            << QStringList{"show 1", "wait 2499", "leave", "show 2", "wait 2500", "leave"} << 2 << 3;
        // Slot 1 has two 1400 ms visits: the 2800 ms total rounds to 3, where rounding each visit
        // would give 1 + 1 = 2.
        QTest::newRow("visits add up, not rounded one by one")
            << QStringList{"show 1", "wait 1400", "leave",     "show 2", "wait 3000",
                           "leave",  "show 1",    "wait 1400", "leave"}
            << 3 << 3;
        // A second leave with no show between adds nothing: 4 s, not 13.
        QTest::newRow("left twice counts once")
            << QStringList{"show 1", "wait 4000", "leave", "wait 9000", "leave"} << 4 << 0;
        QTest::newRow("left without being shown") << QStringList{"wait 5000", "leave"} << 0 << 0;
        QTest::newRow("time on display not yet left")
            << QStringList{"show 1", "wait 3000", "leave", "show 2", "wait 8000"} << 3 << 0;
        // Setting the clock back 60 s during the second visit leaves slot 1 at the 5 s of its
        // first visit.
        QTest::newRow("clock set back adds nothing")
            << QStringList{"show 1", "wait 5000", "leave", "show 1", "back 60000", "leave"} << 5 << 0;
    }
    void time_on_each_question() {
        QFETCH(QStringList, steps);
        QFETCH(int, slot1);
        QFETCH(int, slot2);
        // A total left over from an earlier quiz; clear_question_times must drop it, or slot 1
        // would start at 99 s.
        quiz_state.msecs_on_question[1] = 99000; // a quiz before
        clear_question_times();
        for (const QString& step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("show")) {
                quiz_state.current_slot = static_cast<int16>(words[1].toInt());
                question_shown();
            } else if (words[0] == QLatin1String("wait")) {
                // wait and back move the workspace clock itself, so every interval is exact.
                ws_->clock().set(ws_->clock().now().addMSecs(words[1].toInt()));
            } else if (words[0] == QLatin1String("back")) {
                ws_->clock().set(ws_->clock().now().addMSecs(-words[1].toInt()));
            } else {
                // Any other word is taken as leave.
                question_left();
            }
        }
        QCOMPARE(seconds_on_question(1), slot1);
        QCOMPARE(seconds_on_question(2), slot2);
        // Slot 0 and the slot past question_slots both read as 0.
        QCOMPARE(seconds_on_question(0), 0);
        QCOMPARE(seconds_on_question(question_slots + 1), 0);
    }

  private:
    std::unique_ptr<testing::workspace> ws_;
};

QTEST_GUILESS_MAIN(test_live_score)
#include "test_live_score.moc"
