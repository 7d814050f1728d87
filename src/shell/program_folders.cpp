/*
 * Holds the one shared program_folders record and picks where companion programs leave their
 * result files.
 */
#include "shell/program_folders.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace zelto {

program_folders_rec program_folders;

const QString& companion_results_folder() {
    return program_folders.result_folder.isEmpty() ? program_folders.app_folder
                                                   : program_folders.result_folder;
}

QString result_folder_for(const QString& app_folder) {
    // access() asks whether this process may write to the folder.
    if (::access(QFile::encodeName(app_folder).constData(), W_OK) == 0) {
        return app_folder;
    }
    QString folder = QDir::currentPath();
    // Callers append file names directly, so the separator is added.
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

} // namespace zelto
