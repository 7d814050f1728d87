#pragma once

#include "content/records.h"
#include "shell/program_start.h"

#include <QString>

// Starting the program of the simulator question on display (quiz_state.current).
// Nothing waits for it: the student works in it, closes it and presses Next.
namespace zelto {

// Starts the program that `command` names for the question on display. A failure
// (no program, a name outside the program folder, a failed start) writes one line
// to the error log with `procedure_text` and the question window's unit, then
// returns.
void start_simulator_logged(const QString& procedure_text, program_command (*command)(const question_rec&));

// The device simulator: nothing for a question whose exhibits(2) is a text exhibit;
// a failed start is ignored.
void start_device_simulator();

} // namespace zelto
