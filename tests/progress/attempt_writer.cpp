// Records attempts in a loop until it is killed: the program that test_attempt_faults
// kills at random moments.
//
//   attempt_writer <working folder>
//   attempt_writer <working folder> once
//
// Prints "ready" once the database is open, then the number of every recorded attempt.
// With "once" it records one attempt in the records of the run, opened as the program
// opens them, and ends as the program ends, by returning from main.

#include "attempt_samples.h"
#include "progress/attempt_store.h"
#include "progress/finished_quiz_recorder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool once = argc == 3 && QByteArray(argv[2]) == "once";
    if ((argc != 2 && !once) || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: attempt_writer <working folder> [once]\n");
        return 2;
    }
    if (once) {
        const auto outcome = zelto::progress_records().record(
            zelto::testing::sample_attempt(QStringLiteral("JANE"), 1, 40, QDateTime::currentDateTimeUtc()));
        std::printf("%s\n", outcome.recorded ? "recorded" : qPrintable(outcome.problem));
        std::fflush(stdout);
        return outcome.recorded ? 0 : 1;
    }
    zelto::attempt_store store;
    if (!store.open()) {
        std::fprintf(stderr, "%s\n", qPrintable(store.problem()));
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    const QDateTime start = QDateTime::currentDateTimeUtc();
    for (int round = 1;; ++round) {
        const auto outcome = store.record(
            zelto::testing::sample_attempt(QStringLiteral("JANE"), round % 40, 40, start.addSecs(round)));
        if (!outcome.recorded) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.problem));
            return 1;
        }
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
