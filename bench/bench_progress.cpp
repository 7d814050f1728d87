// Attempt records and the progress window, each beside a floor measured in the same
// run (Google Benchmark, offscreen platform):
//   record_attempt_392        an attempt of 392 questions through the attempt store,
//                             with the review state of each question
//   plain_insert_392          the question rows by bare prepared inserts in one transaction
//   plain_insert_392_reviews  the same, and one review-state row per question replaced
//                             by a bare prepared insert (no read, no schedule)
//   draw_progress_1000        the progress window filled with 1,000 attempts and grabbed
//   draw_empty_chart          an empty chart view of the same size, grabbed

#include "progress/attempt_store.h"
#include "progress/ui/progress_window.h"
#include "shell/browser_module.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace zelto;

namespace {

// Builds a made-up attempt of `questions` questions for a given `round`, finished one hour later
// for each round and started an hour before it. Question k is right when (k*7 + round) % 10 < 7.
// Because 7 shares no factor with 10, any ten k in a row give exactly seven right. For example, in
// round 1, k=1 gives 8 (wrong) and k=2 gives 5 (right).
attempt_record attempt_of(int questions, int round) {
    attempt_record a;
    a.attempt_uuid = new_attempt_uuid();
    a.student = QStringLiteral("JANE");
    a.part_number = QStringLiteral("61900");
    a.exam_option = 3;
    a.quiz_choice = 5;
    a.quiz_kind = QStringLiteral("All Questions");
    a.mode = QStringLiteral("Custom");
    a.finished = QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC).addSecs(3600LL * round);
    a.started = a.finished.addSecs(-3600);
    a.total = questions;
    a.origin = QStringLiteral("quiz");
    for (int k = 1; k <= questions; ++k) {
        const bool right = (k * 7 + round) % 10 < 7;
        a.right += right ? 1 : 0;
        // The key is k written as 16 hex digits, so k=26 gives "000000000000001a". The category is
        // k % 9 + 1, which always lies from 1 to 9.
        a.questions.push_back({k, QStringLiteral("%1").arg(k, 16, 16, QLatin1Char('0')), k, k % 9 + 1,
                               QStringLiteral("Category %1").arg(k % 9 + 1),
                               right ? QStringLiteral("right") : QStringLiteral("wrong"),
                               QStringLiteral(" A"), 20});
    }
    // Integer division truncates: 275 right out of 392 gives 27500 / 392 = 70.
    a.score_percent = a.right * 100 / questions;
    a.pass_percent = 85;
    for (int c = 1; c <= 9; ++c) {
        // The first count, 30 + (c + round) % 14, ranges from 30 to 43, so it always stays below
        // the 44 beside it.
        a.categories.push_back({QStringLiteral("Category %1").arg(c), 30 + (c + round) % 14, 44});
    }
    return a;
}

// The store is opened once, outside the timed loop. Building each attempt is paused out of the
// timing, so only store.record is measured, each time with a fresh uuid and finish time.
void record_attempt_392(benchmark::State& state) {
    QTemporaryDir dir;
    attempt_store store({dir.filePath(QStringLiteral("zelto.sqlite")), QString()});
    store.open();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const attempt_record a = attempt_of(392, ++round);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.record(a).recorded);
    }
}
BENCHMARK(record_attempt_392)->Unit(benchmark::kMillisecond);

// The question rows (and, with `reviews`, one review-state row per question) by bare
// prepared inserts, one transaction per attempt.
void plain_insert(benchmark::State& state, bool reviews) {
    // The inner block destroys the connection and both queries before removeDatabase runs. Qt
    // warns if a connection is removed while still in use. The folder outlives both.
    QTemporaryDir dir;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("plain"));
        db.setDatabaseName(dir.filePath(QStringLiteral("plain.sqlite")));
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        query.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        query.exec(
            QStringLiteral("CREATE TABLE q (a TEXT, k INTEGER, key TEXT, id INTEGER, c INTEGER, n TEXT, s "
                           "TEXT, t TEXT, sec INTEGER)"));
        // The primary key on (st, p, key) makes INSERT OR REPLACE overwrite rows. From the second
        // round on, the same 392 keys replace the existing rows instead of adding new ones, so r
        // never grows past one row per question.
        query.exec(QStringLiteral("CREATE TABLE r (st TEXT, p TEXT, key TEXT, s REAL, d REAL, due TEXT, "
                                  "last TEXT, days INTEGER, reps INTEGER, lapses INTEGER, state INTEGER, "
                                  "PRIMARY KEY (st, p, key))"));
        QSqlQuery review(db);
        int round = 0;
        for (auto _ : state) {
            state.PauseTiming();
            const attempt_record a = attempt_of(392, ++round);
            state.ResumeTiming();
            db.transaction();
            // Both statements are prepared again in each transaction. addBindValue binds by
            // position, so each exec takes exactly the values added since the previous exec.
            query.prepare(QStringLiteral("INSERT INTO q VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            review.prepare(
                QStringLiteral("INSERT OR REPLACE INTO r VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            for (const asked_question& q : a.questions) {
                const QVariantList row = {a.attempt_uuid, q.asked_order, q.question_key,
                                          q.question_id,  q.category,    q.category_name,
                                          q.status,       q.answer,      q.seconds_spent};
                for (const QVariant& value : row) {
                    query.addBindValue(value);
                }
                query.exec();
                if (reviews) {
                    // Every value is fixed except the repetition count, which carries the round.
                    const QVariantList state_row = {a.student,
                                                    a.part_number,
                                                    q.question_key,
                                                    3.2,
                                                    5.1,
                                                    QStringLiteral("2024-01-04"),
                                                    QStringLiteral("2024-01-01"),
                                                    3,
                                                    round,
                                                    0,
                                                    2};
                    for (const QVariant& value : state_row) {
                        review.addBindValue(value);
                    }
                    review.exec();
                }
            }
            db.commit();
        }
    }
    // This runs only after the scope has ended, once no QSqlDatabase or QSqlQuery still refers to
    // the "plain" connection.
    QSqlDatabase::removeDatabase(QStringLiteral("plain"));
}

void plain_insert_392(benchmark::State& state) {
    plain_insert(state, false);
}
BENCHMARK(plain_insert_392)->Unit(benchmark::kMillisecond);

void plain_insert_392_reviews(benchmark::State& state) {
    plain_insert(state, true);
}
BENCHMARK(plain_insert_392_reviews)->Unit(benchmark::kMillisecond);

// The 1,000 attempts of 40 questions each are built before the timed loop. Each iteration refills
// the window and grabs it into a pixmap, which forces a full paint.
void draw_progress_1000(benchmark::State& state) {
    std::vector<attempt_record> attempts;
    for (int i = 0; i < 1000; ++i) {
        attempts.push_back(attempt_of(40, i));
    }
    progress_window window;
    window.resize(1366, 768);
    window.show();
    for (auto _ : state) {
        window.show_attempts(attempts, QStringLiteral("JANE"), QStringLiteral("Complete Track"));
        benchmark::DoNotOptimize(window.grab());
    }
}
BENCHMARK(draw_progress_1000)->Unit(benchmark::kMillisecond);

// This is the floor for draw_progress_1000: a bare chart view of the same 1366×768 size, with its
// title set and grabbed in each iteration.
void draw_empty_chart(benchmark::State& state) {
    QChartView view(new QChart);
    view.resize(1366, 768);
    view.show();
    for (auto _ : state) {
        view.chart()->setTitle(QStringLiteral("Score per attempt"));
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(draw_empty_chart)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // The variable must be set before QApplication is constructed, because the platform plugin is
    // chosen in that constructor. This lets the windows paint without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    set_browser_module_folder(QStringLiteral(ZELTO_APP_DIR "/engine"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
