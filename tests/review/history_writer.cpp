// Writes the results file and a history entry in a loop until it is killed: the
// program that test_history_kill kills at random moments.
//
//   history_writer <working folder>
//
// Prints "ready" once it has started, then the number of every finished round.

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "review/results_file.h"

#include <QDir>

#include <cstdio>

using namespace zelto;

int main(int argc, char** argv) {
    if (argc != 2 || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: history_writer <working folder>\n");
        return 2;
    }
    test_info.part_number = QStringLiteral("61820");
    test_info.product_code = QStringLiteral("61820");
    test_info.test_title = QStringLiteral("Network Basics");
    quiz_state.student_name = QStringLiteral("JANE");
    quiz_state.quiz_choice = 2;
    quiz_state.quiz_length = 20;
    std::printf("ready\n");
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        quiz_state.right_count = static_cast<int16>(round % 21);
        for (int k = 1; k <= question_slots; ++k) {
            quiz_state.wrong_last_time[k] = round % 2 == 0 ? QStringLiteral("0") : QStringLiteral("1");
        }
        write_results_file();
        save_history({QStringLiteral(" 50%")}, {QStringLiteral("Round %1").arg(round)});
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
