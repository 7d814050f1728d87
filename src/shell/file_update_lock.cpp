#include "shell/file_update_lock.h"

#include "shell/file_replace.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelto {

namespace {

// The name QLockFile records for this process and checks a running holder against:
// the file name of the program as the system names it (/proc/self/exe).
QByteArray program_file_name() {
    QByteArray target(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", target.data(), static_cast<size_t>(target.size()));
    if (length <= 0) {
        return QByteArray();
    }
    target.truncate(length);
    const QByteArray deleted(" (deleted)");
    if (target.endsWith(deleted)) {
        target.chop(deleted.size());
    }
    return QFileInfo(QFile::decodeName(target)).fileName().toUtf8();
}

// What QLockFile writes into a lock it takes: process number, program, host, machine
// and boot, one a line.
QByteArray lock_file_contents() {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program_file_name() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
           QSysInfo::bootUniqueId() + '\n';
}

} // namespace

file_update_lock::file_update_lock(const QString& file_name)
    : path_(QFile::encodeName(file_name + QStringLiteral(".lock"))),
      lock_(file_name + QStringLiteral(".lock")) {
    if (take_free_lock()) {
        return;
    }
    lock_.setStaleLockTime(file_update_stale_ms);
    if (!lock_.tryLock(file_update_wait_ms) && lock_.error() == QLockFile::LockFailedError) {
        throw file_error(error_number::path_file_access, file_name,
                         QStringLiteral("another copy of the program kept it busy"));
    }
}

file_update_lock::~file_update_lock() {
    if (fd_ >= 0) {
        ::unlink(path_.constData());
        ::close(fd_);
    }
}

// Takes the lock when no lock file is there, as QLockFile does (a new file, locked
// with flock() while held, so that a copy judging it stale cannot remove it) but
// without the flush.
//
// The contents are made before the file: a program killed between making the file and
// writing it leaves a lock without a process number, which every copy then takes for a
// live one until it is file_update_stale_ms old, so that moment is kept to one write.
bool file_update_lock::take_free_lock() {
    const QByteArray contents = lock_file_contents();
    const int fd = ::open(path_.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !write_all(fd, contents)) {
        ::unlink(path_.constData());
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

} // namespace zelto
