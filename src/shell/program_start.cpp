#include "shell/program_start.h"

#include "shell/run_error.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zelto {

void start_program(const program_command& command) {
    const QFileInfo program(command.program);
    if (command.program.isEmpty() || !program.isFile()) {
        throw run_error(error_number::file_not_found);
    }
    if (!program.isExecutable()) {
        throw run_error(error_number::permission_denied);
    }
    if (!QProcess::startDetached(command.program, command.arguments, QDir::currentPath())) {
        throw run_error(error_number::path_file_access);
    }
}

} // namespace zelto
