/*
 * Starts external programs detached and passes them the owner window's frame and the result folder
 * through environment variables. started_over_window stores a frame in a function-local static and
 * puts back the previous one when it is destroyed, so nested scopes unwind in order. start_program
 * reads that frame and program_folders.result_folder at the moment it runs, and reports each
 * failing check as a run_error.
 */
#include "shell/program_start.h"

#include "shell/program_folders.h"
#include "shell/run_error.h"
#include "shell/window_place.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace zelto {

namespace {
// A default-constructed QRect is invalid, which start_program takes as "no frame".
QRect& owner_frame() {
    static QRect frame;
    return frame;
}
} // namespace

// The previous frame is saved before the new one is set so that the destructor can restore it.
started_over_window::started_over_window(const QRect& frame) : previous_(owner_frame()) {
    owner_frame() = frame;
}

started_over_window::~started_over_window() {
    owner_frame() = previous_;
}

void start_program(const program_command& command) {
    const QFileInfo program(command.program);
    if (command.program.isEmpty() || !program.isFile()) {
        throw run_error(error_number::file_not_found);
    }
    if (!program.isExecutable()) {
        throw run_error(error_number::permission_denied);
    }
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.setWorkingDirectory(QDir::currentPath());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The variable is removed first so that a value inherited from this process's own environment
    // is not passed on when no frame is set.
    environment.remove(QString::fromLatin1(owner_frame_variable));
    if (const QRect& frame = owner_frame(); frame.isValid()) {
        environment.insert(QString::fromLatin1(owner_frame_variable), window_place_text({frame, false}));
    }
    environment.remove(QString::fromLatin1(result_folder_variable));
    if (!program_folders.result_folder.isEmpty()) {
        environment.insert(QString::fromLatin1(result_folder_variable), program_folders.result_folder);
    }
    process.setProcessEnvironment(environment);
    // The file and its execute permission were checked above, so a failure here is reported as a
    // general access error.
    if (!process.startDetached()) {
        throw run_error(error_number::path_file_access);
    }
}

} // namespace zelto
