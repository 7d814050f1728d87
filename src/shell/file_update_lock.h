#pragma once

#include <QLockFile>
#include <QString>

namespace zelto {

// Serialises, across copies of the program, one read-modify-replace of a file: an
// advisory lock file (file name + ".lock") beside it, held while the object lives.
// It waits at most file_update_wait_ms for another copy; a lock whose program has
// ended, or one older than file_update_stale_ms, is taken over. Throws file_error when
// the lock stays held by another copy. When no lock file can be made at all (a folder
// that cannot be written), the update goes on unlocked and its own write reports why.
class file_update_lock {
  public:
    explicit file_update_lock(const QString& file_name);
    file_update_lock(const file_update_lock&) = delete;
    file_update_lock& operator=(const file_update_lock&) = delete;

  private:
    QLockFile lock_;
};

inline constexpr int file_update_wait_ms = 10000;
inline constexpr int file_update_stale_ms = 30000;

} // namespace zelto
