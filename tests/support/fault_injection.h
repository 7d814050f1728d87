#pragma once

#include <QString>

#include <sys/resource.h>

#include <csignal>

// Faults of the file system for tests: a small or read-only file system mounted for
// one test, a full disk, and a limit on the size of the files this process writes.
namespace zelto::testing {

// A tmpfs mounted on an existing folder while it lives (unmounted when it goes).
// Mounting needs root and a working mount; mounted() says whether it is there.
class mounted_tmpfs {
  public:
    mounted_tmpfs(const QString& folder, const QString& options);
    ~mounted_tmpfs();
    mounted_tmpfs(const mounted_tmpfs&) = delete;
    mounted_tmpfs& operator=(const mounted_tmpfs&) = delete;

    bool mounted() const { return mounted_; }
    // Mounts it again with other options ("ro": nobody, root included, can write).
    bool remount(const QString& options);

  private:
    QString folder_;
    bool mounted_ = false;
};

// Fills the file system that holds `folder` with the file "filler" in it, until not
// one more byte fits.
void fill_disk(const QString& folder);

// While it lives, no file of this process can grow past `bytes` (RLIMIT_FSIZE): the
// signal such a write raises is ignored, so the write fails (EFBIG).
class file_size_limit {
  public:
    explicit file_size_limit(rlim_t bytes);
    ~file_size_limit();
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

  private:
    rlimit previous_{};
    struct sigaction previous_action_ {};
};

} // namespace zelto::testing
