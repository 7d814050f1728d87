// What the progress window shows, worked out from the attempts: the weakest category
// first with its questions never answered right, the questions missed most often, and
// the attempts as CSV.

#include "progress/progress_summary.h"
#include "progress_samples.h"

#include <QTest>

using namespace zelto;

class test_progress_summary : public QObject {
    Q_OBJECT

  private slots:
    void three_quizzes() {
        const auto attempts = testing::three_quizzes();
        const progress_summary s = summarize_progress(attempts, 2, 10);
        QCOMPARE(int(s.attempts.size()), 3);
        QCOMPARE(s.pass_percent, 80);
        QCOMPARE(s.weakest_first.front().name, QStringLiteral("Routing"));
        QCOMPARE(s.weakest_first.front().right, 1);
        QCOMPARE(s.weakest_first.front().total, 6);
        QCOMPARE(s.weakest_first.front().percent, 16);
        QCOMPARE(s.weakest_first.front().never_right, 2); // r1 and r2; r3 was right once
        QCOMPARE(s.weakest_first.back().never_right, 0);  // a1 was right later
        // The last two attempts, per category.
        QCOMPARE(int(s.recent.size()), 2);
        QCOMPARE(s.recent_percent[s.category_names.indexOf(QStringLiteral("Routing"))],
                 (std::vector<int>{50, 0}));
        // r1 missed 3 of 3, then r2 2 of 2, then a1 1 of 3.
        QCOMPARE(int(s.study_next.size()), 3);
        QCOMPARE(s.study_next[0].question_key, QStringLiteral("r1"));
        QCOMPARE(s.study_next[0].times_missed, 3);
        QCOMPARE(s.study_next[1].question_key, QStringLiteral("r2"));
        QCOMPARE(s.study_next[2].question_key, QStringLiteral("a1"));
        QCOMPARE(s.study_next[2].times_asked, 3);
    }

    void no_attempts() {
        const progress_summary s = summarize_progress({});
        QVERIFY(s.attempts.empty() && s.weakest_first.empty() && s.study_next.empty());
        QCOMPARE(s.pass_percent, 0);
    }

    void csv_quotes_what_needs_it() {
        auto attempts = testing::three_quizzes();
        attempts.resize(1);
        attempts[0].quiz_kind = QStringLiteral("Quiz, chosen \"categories\"");
        const QList<QByteArray> lines = attempts_csv(attempts).split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("finished_utc,student,"));
        QCOMPARE(lines[1],
                 QByteArray("2026-03-02T09:00:00Z,JANE,61820,0,\"Quiz, chosen \"\"categories\"\"\",A,Custom,"
                            "25,1,4,80,0,quiz\r"));
    }
};

QTEST_GUILESS_MAIN(test_progress_summary)
#include "test_progress_summary.moc"
