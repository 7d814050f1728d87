#include "shell/file_update_lock.h"

#include "shell/file_replace.h"

namespace zelto {

file_update_lock::file_update_lock(const QString& file_name) : lock_(file_name + QStringLiteral(".lock")) {
    lock_.setStaleLockTime(file_update_stale_ms);
    if (!lock_.tryLock(file_update_wait_ms) && lock_.error() == QLockFile::LockFailedError) {
        throw file_error(error_number::path_file_access, file_name,
                         QStringLiteral("another copy of the program kept it busy"));
    }
}

} // namespace zelto
