/*
 * Builds the INI answer text and writes result files for the engine. Any file whose name differs
 * only in case is removed, and writing through QSaveFile replaces the target whole or not at all.
 */
#include "result_file.h"

#include "shell/program_start.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace zelto::companion {

QString answer_result_text(bool success) {
    return QStringLiteral("[Answer]\r\nresult=") +
           (success ? QStringLiteral("Success") : QStringLiteral("Failure")) + QStringLiteral("\r\n");
}

QString write_result_file(const QString& folder, const QString& file_name, const QString& content) {
    // The engine names another folder when the program's own cannot be written.
    const QString told = qEnvironmentVariable(result_folder_variable);
    const QDir dir(told.isEmpty() ? folder : told);
    // Hidden files are listed too, so a hidden other spelling goes as well; the exact name is kept
    // for QSaveFile to replace.
    for (const QString& existing : dir.entryList(QDir::Files | QDir::Hidden)) {
        if (existing != file_name && existing.compare(file_name, Qt::CaseInsensitive) == 0) {
            QFile::remove(dir.filePath(existing));
        }
    }
    const QString path = dir.filePath(file_name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return path + QStringLiteral(": ") + file.errorString();
    }
    file.write(content.toUtf8());
    if (!file.commit()) {
        return path + QStringLiteral(": ") + file.errorString();
    }
    return QString();
}

} // namespace zelto::companion
