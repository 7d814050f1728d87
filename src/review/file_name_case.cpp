#include "review/file_name_case.h"

#include <QDir>
#include <QFileInfo>

namespace zelto {

QString find_file_any_case(const QString& folder, const QString& name) {
    const QDir dir(folder);
    const QString asked = dir.filePath(name);
    if (QFileInfo(asked).isFile()) {
        return asked;
    }
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& file : files) {
        if (file.compare(name, Qt::CaseInsensitive) == 0) {
            return dir.filePath(file);
        }
    }
    return asked;
}

} // namespace zelto
