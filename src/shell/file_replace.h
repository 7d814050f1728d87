#pragma once

#include <QByteArray>
#include <QString>

namespace zelto {

// Writes `contents` as the whole file: into a new file beside it that replaces the
// old one only once it is complete, so that a full disk, a failed write or a killed
// program leaves the earlier file as it was. Throws run_error (Path/File access
// error) when the file cannot be written.
void replace_file(const QString& file_name, const QByteArray& contents);

} // namespace zelto
