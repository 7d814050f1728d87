#include "shell/file_replace.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelto {

namespace {

QString plain_cause(int error_code, const QString& file_name) {
    switch (error_code) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("the disk is full");
    case EFBIG:
        return QStringLiteral("the file would grow past the size allowed");
    case EISDIR:
        return QStringLiteral("there is a folder named %1 in its place").arg(file_name);
    case ENOENT:
    case ENOTDIR: {
        const QFileInfo file(file_name);
        char working_folder[4096];
        if (file.isRelative() && ::getcwd(working_folder, sizeof working_folder) == nullptr) {
            return QStringLiteral("the working folder no longer exists");
        }
        return QStringLiteral("the folder %1 no longer exists").arg(file.absolutePath());
    }
    case EACCES:
    case EPERM:
        return QStringLiteral("you may not write to %1").arg(file_name);
    case EROFS:
        return QStringLiteral("the disk is read-only");
    default:
        return QString::fromLocal8Bit(std::strerror(error_code));
    }
}

int error_number_for(int error_code) {
    switch (error_code) {
    case ENOENT:
    case ENOTDIR:
        return error_number::path_not_found;
    case EACCES:
    case EPERM:
    case EROFS:
        return error_number::permission_denied;
    default:
        return error_number::path_file_access;
    }
}

// The permissions a new file gets from the user's defaults (0666 less the umask),
// read without changing the umask, which other threads may be using.
mode_t default_file_mode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) {
                    return 0666 & ~static_cast<mode_t>(mask);
                }
            }
        }
    }
    return 0644;
}

} // namespace

bool write_all(int fd, QByteArrayView contents) {
    const char* data = contents.data();
    qsizetype left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

file_error::file_error(int number, const QString& file_name, QString cause)
    : run_error(number, standard_error_description(number) + QStringLiteral(": ") + file_name +
                            QStringLiteral(": ") + cause),
      cause_(std::move(cause)) {}

file_error file_error_from_errno(int error_code, const QString& file_name) {
    return file_error(error_number_for(error_code), file_name, plain_cause(error_code, file_name));
}

void replace_file(const QString& file_name, const QByteArray& contents, file_access access) {
    replace_file(file_name, {QByteArrayView(contents)}, access);
}

void replace_file(const QString& file_name, std::initializer_list<QByteArrayView> parts, file_access access) {
    const QByteArray path = QFile::encodeName(file_name);
    struct stat existing {};
    const bool exists = ::lstat(path.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        throw file_error_from_errno(EISDIR, file_name);
    }
    // A regular file keeps its permissions; a new file, and one that replaces a link,
    // gets the user's defaults; a scratch copy is the owner's alone.
    mode_t mode = 0600;
    if (access == file_access::as_before) {
        mode = exists && S_ISREG(existing.st_mode) ? existing.st_mode & 07777 : default_file_mode();
    }

    // The new file is made beside the old one, readable by the owner alone until it
    // is complete.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = path + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw file_error_from_errno(errno, file_name);
    }
    // Unbuffered writes, so that a write cut short by a full disk or a file-size limit
    // is seen here; the data is on the disk before the new file takes the name.
    bool written = true;
    for (const QByteArrayView part : parts) {
        written = written && write_all(fd, part);
    }
    written = written && ::fchmod(fd, mode) == 0 && ::fdatasync(fd) == 0;
    const int write_error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        const int cause = written ? errno : write_error;
        ::unlink(temporary.constData());
        throw file_error_from_errno(cause, file_name);
    }
    // rename() replaces the name itself: a link there is replaced, not followed.
    if (::rename(temporary.constData(), path.constData()) != 0) {
        const int cause = errno;
        ::unlink(temporary.constData());
        throw file_error_from_errno(cause, file_name);
    }
}

std::optional<QByteArray> read_file_unless_link(const QString& file_name) {
    const QByteArray path = QFile::encodeName(file_name);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        if (errno == ENOENT || errno == ELOOP) {
            return std::nullopt; // no file, or a link
        }
        throw file_error_from_errno(errno, file_name);
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw file_error_from_errno(EIO, file_name);
    }
    QByteArray contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        // Reading a folder fails here (EISDIR); other read errors alike.
        struct stat info {};
        const bool folder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        throw file_error_from_errno(folder ? EISDIR : EIO, file_name);
    }
    return contents;
}

} // namespace zelto
