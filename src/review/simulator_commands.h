#pragma once

#include "content/records.h"
#include "shell/program_start.h"

#include <QString>

#include <optional>

// The programs of the performance-based questions and the arguments each one is
// started with. All of them lie in the program folder (quiz_state.app_folder); the
// exercise reference E is part_number + "Q" + answers(1), trimmed.
namespace zelto {

QString exercise_reference(const question_rec& q);

// "DragnDrop" with E.
program_command drag_and_drop_command(const question_rec& q);
// "Sims/dlgsim" with E.
program_command dialog_simulator_command(const question_rec& q);
// "dnd5" with E + ".dnd".
program_command dialog_simulator2_command(const question_rec& q);

// "testsim" with the lab that exhibits(2) names, trimmed, as its one argument, or no
// argument when the slot is blank; "linuxlab" with it when it names a Linux lab
// ("<lab>.linux"). std::nullopt when exhibits(2) is a text exhibit
// (".TXT" in any case): that question starts nothing.
std::optional<program_command> device_simulator_command(const question_rec& q);

// The program and arguments that exhibits(2) names, split the way a command line is
// split into words (blanks separate, double quotes group; no shell reads it). The
// program is a file of the program folder: "\" separates folders, and "name.exe" is
// "name" when only that exists. Throws run_error: File not found when no program is
// named, Path/File access error when the name is absolute or leads out of the folder.
program_command windows_task_command(const question_rec& q);

} // namespace zelto
