/*
 * Brings about file-system faults for tests: a tmpfs mounted over a folder, a disk filled to the
 * last byte, and a cap on file size for this process. The tmpfs and the size cap are objects that
 * undo their change in their destructors, so each fault lasts only while its object lives.
 * Mounting is tried only when the process runs as root.
 */
#include "support/fault_injection.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <unistd.h>

namespace zelto::testing {

mounted_tmpfs::mounted_tmpfs(const QString& folder, const QString& options) : folder_(folder) {
    // Without root, mounted_ stays false, so a test can check mounted() and skip.
    if (::geteuid() != 0) {
        return;
    }
    mounted_ = QProcess::execute(QStringLiteral("mount"),
                                 {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                  options, QStringLiteral("zelto_test"), folder}) == 0;
}

mounted_tmpfs::~mounted_tmpfs() {
    if (mounted_) {
        // A lazy unmount (-l) detaches the file system even if files under the folder are still
        // open.
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), folder_});
    }
}

bool mounted_tmpfs::remount(const QString& options) {
    // Gives false without running mount when the first mount did not happen.
    return mounted_ &&
           QProcess::execute(QStringLiteral("mount"),
                             {QStringLiteral("-o"), QStringLiteral("remount,") + options, folder_}) == 0;
}

void fill_disk(const QString& folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        return;
    }
    const QByteArray block(4096, 'x');
    // Writes 4 KiB blocks until one comes up short, then single bytes to fill the last partial
    // block. The miss count resets after any byte that is written, so the loop ends only after 16
    // failures in a row.
    while (filler.write(block) == block.size()) {
    }
    int misses = 0;
    while (misses < 16) {
        misses = filler.write("x", 1) == 1 ? 0 : misses + 1;
    }
}

file_size_limit::file_size_limit(rlim_t bytes) {
    // SIGXFSZ is ignored first, so a write past the limit fails instead of killing the test
    // process. The old handler and old limit are saved for the destructor.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous_action_);
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise the
    // soft limit back.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

file_size_limit::~file_size_limit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    ::sigaction(SIGXFSZ, &previous_action_, nullptr);
}

} // namespace zelto::testing
