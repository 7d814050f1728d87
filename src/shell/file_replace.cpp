#include "shell/file_replace.h"

#include "shell/run_error.h"

#include <QSaveFile>

namespace zelto {

void replace_file(const QString& file_name, const QByteArray& contents) {
    // Unbuffered, so that write() returns what reached the file: a write cut short by
    // a full disk or a file-size limit is reported only there (Qt 6.4's buffered
    // QSaveFile commits such a cut file as if it were whole). A file that is not
    // committed is discarded when `file` goes.
    QSaveFile file(file_name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(contents) != contents.size() ||
        !file.commit()) {
        throw run_error(error_number::path_file_access);
    }
}

} // namespace zelto
