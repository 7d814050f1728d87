#pragma once

#include <QString>
#include <QStringList>

// Starting an external program: the program file and its arguments as a list, never
// a command line for a shell.
namespace zelto {

struct program_command {
    QString program; // absolute path of the program file
    QStringList arguments;

    bool operator==(const program_command&) const = default;
};

// Starts the program in the process's working folder and returns at once; nothing
// waits for it. Throws run_error: File not found when the program file is missing,
// Permission denied when it cannot be run, Path/File access error when the start
// fails otherwise.
void start_program(const program_command& command);

} // namespace zelto
