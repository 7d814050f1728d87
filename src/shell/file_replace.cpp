#include "shell/file_replace.h"

#include "shell/run_error.h"

#include <QSaveFile>

namespace zelto {

void replace_file(const QString& file_name, const QByteArray& contents) {
    QSaveFile file(file_name);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        throw run_error(error_number::path_file_access);
    }
}

} // namespace zelto
