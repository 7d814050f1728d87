#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>

namespace zelto {

// Serialises, across copies of the program, one read-modify-replace of a file: an
// advisory lock file (file name + ".lock") beside it, held while the object lives.
// It waits at most file_update_wait_ms for another copy; a lock whose program has
// ended, or one older than file_update_stale_ms, is taken over. Throws file_error when
// the lock stays held by another copy. When no lock file can be made at all (a folder
// that cannot be written), the update goes on unlocked and its own write reports why.
//
// The lock file is QLockFile's, byte for byte, so that copies of the program that use
// QLockFile itself and this one exclude each other and find each other's stale locks.
// A free lock is taken here without flushing the lock file to the disk: its content
// need not survive a crash (a lock left behind is stale by its process number, or by
// its age after a restart). A lock that is there already is left to QLockFile.
class file_update_lock {
  public:
    explicit file_update_lock(const QString& file_name);
    ~file_update_lock();
    file_update_lock(const file_update_lock&) = delete;
    file_update_lock& operator=(const file_update_lock&) = delete;

  private:
    bool take_free_lock();

    QByteArray path_;
    int fd_ = -1; // the lock file taken here, held open (and flock()ed) until released
    QLockFile lock_;
};

inline constexpr int file_update_wait_ms = 10000;
inline constexpr int file_update_stale_ms = 30000;

} // namespace zelto
