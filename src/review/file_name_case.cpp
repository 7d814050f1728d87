/*
 * Finds a file in a folder without regard to case, via path_any_case.
 */
#include "review/file_name_case.h"

#include "shell/ini_reader.h"

#include <QDir>

namespace zelto {

QString find_file_any_case(const QString& folder, const QString& name) {
    return path_any_case(QDir(folder).path() + QLatin1Char('/'), name);
}

} // namespace zelto
