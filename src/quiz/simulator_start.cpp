/*
 * Starts the simulator program for quiz_state.current in one of two ways. The logged way runs
 * inside a step whose failure goes to the error log under unit "quest3". The device simulator's
 * way drops any failure.
 */
#include "quiz/simulator_start.h"

#include "quiz/quiz_state.h"
#include "quiz/simulator_commands.h"
#include "shell/error_log.h"

namespace zelto {

void start_simulator_logged(const QString& procedure_text, program_command (*command)(const question_rec&)) {
    const logged_steps step(procedure_text, QStringLiteral("quest3"));
    step([command] { start_program(command(quiz_state.current)); });
}

void start_device_simulator() {
    ignore_failure([] {
        // An empty optional means this question has no program to start, so nothing is started and
        // nothing is logged.
        if (const std::optional<program_command> command = device_simulator_command(quiz_state.current)) {
            start_program(*command);
        }
    });
}

} // namespace zelto
