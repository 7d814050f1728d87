#pragma once

#include "shell/run_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>
#include <optional>

namespace zelto {

// A file that could not be written or read: the run error that the error log shows
// (its description names the file and the cause), and the cause in plain words for
// the student ("the disk is full").
class file_error : public run_error {
  public:
    file_error(int number, const QString& file_name, QString cause);
    const QString& cause() const { return cause_; }

  private:
    QString cause_;
};

// The file error for the system error `error_code` (errno) on `file_name`.
file_error file_error_from_errno(int error_code, const QString& file_name);

enum class file_access {
    as_before,  // an existing file's permissions; the user's defaults for a new one
    owner_only, // readable and writable by the owner alone (scratch copies)
};

// Writes `contents` as the whole file: into a new file beside it that replaces the
// old one only once it is complete, so that a full disk, a failed write or a killed
// program leaves the earlier file as it was. A symbolic link at the name is
// replaced, never followed: the file it points to is not touched. Throws file_error
// when the file cannot be written.
void replace_file(const QString& file_name, const QByteArray& contents,
                  file_access access = file_access::as_before);
// The same with the whole file given as parts written one after another, so that a
// file made of a new part and a large old one needs no copy joined in memory first.
void replace_file(const QString& file_name, std::initializer_list<QByteArrayView> parts,
                  file_access access = file_access::as_before);

// Writes the whole of contents to an open file, going on after interrupted or partial
// writes; false when the file takes no more (errno says why).
bool write_all(int fd, QByteArrayView contents);

// The contents of the file, or nothing when there is no file of that name or only a
// symbolic link (which is never followed). Throws file_error when there is a file
// that cannot be read (a folder, no permission).
std::optional<QByteArray> read_file_unless_link(const QString& file_name);

} // namespace zelto
