// The scheduler against the reference table made by tools/fsrs_reference (ts-fsrs):
// every row is a review history; the card after its last review must match.
#include "spaced_review/answer_rating.h"
#include "spaced_review/fsrs_scheduler.h"

#include <QFile>
#include <QtTest>

#include <cmath>

using namespace zelto;

// Registers the enum with Qt's meta-type system so it can be a QTest column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(review_card_state)

namespace {

// Relative tolerance of one millionth of the expected value: for an expected 2.5, anything within
// 2.5e-6 passes, and for an expected 0 only exact equality passes.
bool close_enough(double actual, double expected) {
    return std::abs(actual - expected) <= 1e-6 * std::abs(expected);
}

// The name's position in this list is cast to the enum, so "Review" becomes the value 2.
review_card_state state_named(const QString& name) {
    static const QStringList names = {"New", "Learning", "Review", "Relearning"};
    return static_cast<review_card_state>(names.indexOf(name));
}

} // namespace

class test_fsrs_reference : public QObject {
    Q_OBJECT

  private slots:
    // Each table row has nine tab-separated fields: case number, review history, interval, due
    // date, stability, difficulty, reps, lapses and state. Blank lines, '#' comments and the
    // header line beginning "case" are skipped.
    void reference_rows_data() {
        QTest::addColumn<QString>("history");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("reps");
        QTest::addColumn<int>("lapses");
        QTest::addColumn<review_card_state>("state");

        QFile table(QStringLiteral(ZELTO_SOURCE_DIR "/tests/fixtures/fsrs/reference_cases.tsv"));
        // If the file cannot be opened, the data function stops here, so no row runs and the
        // message names the file.
        QVERIFY2(table.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(table.fileName()));
        int rows = 0;
        while (!table.atEnd()) {
            const QString line = QString::fromUtf8(table.readLine()).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
                line.startsWith(QLatin1String("case"))) {
                continue;
            }
            const QStringList f = line.split(QLatin1Char('\t'));
            // A row with any other field count fails here, before f[8] could be indexed past the
            // end.
            QCOMPARE(f.size(), 9);
            // Rows are named "case N" from the first field, so a failure points back to its line
            // in the table.
            QTest::newRow(qPrintable(QStringLiteral("case %1").arg(f[0])))
                << f[1] << f[2].toInt() << QDate::fromString(f[3], Qt::ISODate) << f[4].toDouble()
                << f[5].toDouble() << f[6].toInt() << f[7].toInt() << state_named(f[8]);
            ++rows;
        }
        // Keeps a truncated or wrong table, read as nearly empty, from passing because it has
        // almost no rows.
        QVERIFY(rows > 100);
    }

    // The history is a space-separated list of "date:rating" steps with ISO dates and numeric
    // ratings. Each step feeds the card from the previous step back into the scheduler, starting
    // from a default-constructed card.
    void reference_rows() {
        QFETCH(QString, history);
        QFETCH(int, interval);
        QFETCH(QDate, due);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, reps);
        QFETCH(int, lapses);
        QFETCH(review_card_state, state);

        const fsrs_scheduler scheduler;
        review_card card;
        for (const QString& step : history.split(QLatin1Char(' '))) {
            const QStringList parts = step.split(QLatin1Char(':'));
            card = scheduler.review(card, QDate::fromString(parts[0], Qt::ISODate),
                                    static_cast<review_rating>(parts[1].toInt()));
        }
        // Integers and dates must match exactly. Stability and difficulty use close_enough, and
        // their messages print 17 significant digits so the full computed value is visible.
        QCOMPARE(card.scheduled_days, interval);
        QCOMPARE(card.due, due);
        QVERIFY2(
            close_enough(card.stability, stability),
            qPrintable(
                QStringLiteral("stability %1, expected %2").arg(card.stability, 0, 'g', 17).arg(stability)));
        QVERIFY2(close_enough(card.difficulty, difficulty),
                 qPrintable(QStringLiteral("difficulty %1, expected %2")
                                .arg(card.difficulty, 0, 'g', 17)
                                .arg(difficulty)));
        QCOMPARE(card.reps, reps);
        QCOMPARE(card.lapses, lapses);
        QCOMPARE(card.state, state);
    }

    // A review dated before the last one (a clock set back) counts as the same day.
    void review_before_last_counts_as_same_day() {
        // The first review makes a card. It is then reviewed again both on that same day and five
        // days earlier. Equal results show that a negative gap is treated like a gap of zero days.
        const fsrs_scheduler scheduler;
        const QDate day(2026, 3, 10);
        const review_card first = scheduler.review({}, day, review_rating::good);
        const review_card same = scheduler.review(first, day, review_rating::good);
        const review_card earlier = scheduler.review(first, day.addDays(-5), review_rating::good);
        QCOMPARE(earlier.stability, same.stability);
        QCOMPARE(earlier.scheduled_days, same.scheduled_days);
    }

    // Ratings are the numeric review_rating values. Wrong gives 1. Right at 20 s against a 10 s
    // median still gives 3, while 20.5 s gives 2, so "hard" needs strictly more than twice the
    // median.
    void rating_from_answer_data() {
        QTest::addColumn<bool>("right");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("median"); // negative: no median known
        QTest::addColumn<int>("rating");
        QTest::newRow("wrong") << false << 5.0 << 10.0 << 1;
        QTest::newRow("wrong and slow") << false << 90.0 << 10.0 << 1;
        QTest::newRow("right") << true << 12.0 << 10.0 << 3;
        QTest::newRow("right at twice the median") << true << 20.0 << 10.0 << 3;
        QTest::newRow("right and much slower") << true << 20.5 << 10.0 << 2;
        QTest::newRow("right, no median") << true << 500.0 << -1.0 << 3;
        QTest::newRow("right, zero median") << true << 5.0 << 0.0 << 3;
    }

    void rating_from_answer() {
        QFETCH(bool, right);
        QFETCH(double, seconds);
        QFETCH(double, median);
        QFETCH(int, rating);
        // Only a negative median becomes "unknown"; a zero median is passed as a known value and
        // still yields 3.
        const std::optional<double> known = median < 0 ? std::nullopt : std::optional<double>(median);
        QCOMPARE(static_cast<int>(rating_for_answer(right, seconds, known)), rating);
    }
};

QTEST_APPLESS_MAIN(test_fsrs_reference)
#include "test_fsrs_reference.moc"
