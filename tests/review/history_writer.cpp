// Writes the results file and a history entry in a loop, as the end of a quiz does.
//
//   history_writer <working folder>
//       until it is killed: the program that test_history_kill kills at random moments.
//   history_writer <working folder> <rounds> <tag>
//       <rounds> times, once a line is read from its input, each entry's module named
//       "<tag> <round>": two of them finish quizzes of one student at the same time.
//
// Prints "ready" once it has started, then the number of every finished round.

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "review/results_file.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

using namespace zelto;

int main(int argc, char** argv) {
    if ((argc != 2 && argc != 4) || !QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "usage: history_writer <working folder> [<rounds> <tag>]\n");
        return 2;
    }
    const int rounds = argc == 4 ? std::atoi(argv[2]) : 0;
    const QString tag = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("Round");
    test_info.part_number = QStringLiteral("61820");
    test_info.product_code = QStringLiteral("61820");
    test_info.test_title = QStringLiteral("Network Basics");
    quiz_state.student_name = QStringLiteral("JANE");
    quiz_state.quiz_choice = 2;
    quiz_state.quiz_length = 20;
    std::printf("ready\n");
    std::fflush(stdout);
    if (rounds > 0) {
        char go[8];
        if (std::fgets(go, sizeof go, stdin) == nullptr) {
            return 2;
        }
    }
    for (int round = 1; rounds == 0 || round <= rounds; ++round) {
        quiz_state.right_count = static_cast<int16>(round % 21);
        for (int k = 1; k <= question_slots; ++k) {
            quiz_state.wrong_last_time[k] = round % 2 == 0 ? QStringLiteral("0") : QStringLiteral("1");
        }
        write_results_file();
        save_history({QStringLiteral(" 50%")}, {QStringLiteral("%1 %2").arg(tag).arg(round)});
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}
