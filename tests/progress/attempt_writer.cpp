// Records attempts in a loop until it is killed: the program that test_attempt_faults
// kills at random moments.
//
//   attempt_writer <working folder>
//
// Prints "ready" once the database is open, then the number of every recorded attempt.

#include "attempt_samples.h"
#include "progress/attempt_store.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: attempt_writer <working folder>\n");
        return 2;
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
