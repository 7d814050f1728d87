/*
 * Warms the system's page cache for files and lists the files worth warming. read_into_page_cache
 * opens a file, maps it only to ask mincore which pages are resident, and reads each run of
 * missing pages through read_range into a buffer that is thrown away; when the mapping or mincore
 * fails, it reads the whole file instead. mapped_files takes its paths from /proc/self/maps, and
 * browser_engine_data_files builds the engine's candidate paths from its environment variables or
 * Qt's folders and keeps those that exist. A stop flag, checked before each one-megabyte read,
 * lets another thread end the reading early.
 */
#include "shell/page_cache.h"

#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace zelto {

namespace {

// Reads [from, to) of the open file into a scratch buffer, which is thrown away.
qint64 read_range(int fd, off_t from, off_t to, const std::atomic<bool>* stop) {
    // The buffer is allocated once per range and caps each pread at one megabyte, which is why a
    // stop request takes effect within a megabyte.
    std::vector<char> scratch(std::size_t(1) << 20);
    qint64 done = 0;
    // A null stop pointer means the range is read to its end.
    while (from < to && (stop == nullptr || !stop->load())) {
        const auto wanted = std::min<off_t>(to - from, off_t(scratch.size()));
        const ssize_t got = ::pread(fd, scratch.data(), std::size_t(wanted), from);
        // A return of 0 means end of file (the file shrank after fstat) and a negative one means
        // an error; either ends this range, and the bytes read so far still count.
        if (got <= 0) {
            break;
        }
        // pread may return fewer bytes than asked, so the loop goes on from the new offset; a 2.5
        // MiB range is read as 1 MiB, 1 MiB and 0.5 MiB.
        from += got;
        done += got;
    }
    return done;
}

// A non-empty environment variable wins as it stands; otherwise the Qt folder plus sub_folder is
// used, e.g. the data path + "/resources".
QString folder_from(const char* variable, QLibraryInfo::LibraryPath fallback, const QString& sub_folder) {
    const QString given = qEnvironmentVariable(variable);
    return given.isEmpty() ? QLibraryInfo::path(fallback) + sub_folder : given;
}

} // namespace

qint64 read_into_page_cache(const QString& path, const std::atomic<bool>* stop) {
    // O_CLOEXEC keeps the descriptor out of any program that is started while it is open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    qint64 done = 0;
    struct stat info {};
    // Only regular, non-empty files are read; anything else, including an empty file, returns 0
    // after closing the descriptor.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = std::size_t(info.st_size);
        const long page = ::sysconf(_SC_PAGESIZE);
        // The mapping only asks which pages are in memory; nothing is read through it.
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        // One mincore byte per page, rounded up: a 10000-byte file with 4096-byte pages needs 3
        // entries.
        std::vector<unsigned char> resident((size + std::size_t(page) - 1) / std::size_t(page));
        if (map == MAP_FAILED || ::mincore(map, size, resident.data()) != 0) {
            done = read_range(fd, 0, info.st_size, stop);
        } else {
            // Each run of pages not in memory is read in one go.
            std::size_t p = 0;
            while (p < resident.size()) {
                // The low bit of each mincore byte tells whether that page is resident.
                if ((resident[p] & 1U) != 0) {
                    ++p;
                    continue;
                }
                std::size_t end = p;
                while (end < resident.size() && (resident[end] & 1U) == 0) {
                    ++end;
                }
                // The end of the run is clamped to the file size so the last partial page is not
                // read past the end; with 4096-byte pages and an 18000-byte file, missing pages 2
                // to 4 are read as bytes 8192 to 18000.
                done +=
                    read_range(fd, off_t(p) * page, std::min<off_t>(off_t(end) * page, info.st_size), stop);
                p = end;
            }
        }
        // The mapping exists even when only mincore failed, so it is unmapped in that case too.
        if (map != MAP_FAILED) {
            ::munmap(map, size);
        }
    }
    ::close(fd);
    return done;
}

QStringList mapped_files() {
    QStringList files;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        return files;
    }
    // "start-end perms offset device inode path"; a path starts with '/'.
    for (const QByteArray& line : maps.readAll().split('\n')) {
        // The first " /" marks the path field; anonymous mappings and bracketed names such as
        // [heap] have none and are skipped.
        const qsizetype slash = line.indexOf(" /");
        if (slash < 0) {
            continue;
        }
        // Everything after the space is taken, so a path that contains blanks stays whole; only
        // surrounding blanks are trimmed.
        const QString path = QFile::decodeName(line.mid(slash + 1).trimmed());
        // Files deleted after being mapped carry the " (deleted)" suffix and cannot be opened by
        // that path; contains() keeps a file mapped in several regions to one entry.
        if (!path.endsWith(QLatin1String(" (deleted)")) && !files.contains(path)) {
            files << path;
        }
    }
    return files;
}

QStringList browser_engine_data_files(const QStringList& locale_names) {
    QStringList candidates;
    const QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    candidates << (helper.isEmpty() ? QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                                          QStringLiteral("/QtWebEngineProcess")
                                    : helper);
    // The developer tools' pack is only opened when they are used.
    const QString resources =
        folder_from("QTWEBENGINE_RESOURCES_PATH", QLibraryInfo::DataPath, QStringLiteral("/resources"));
    for (const char* pack :
         {"qtwebengine_resources.pak", "qtwebengine_resources_100p.pak", "qtwebengine_resources_200p.pak"}) {
        candidates << resources + QLatin1Char('/') + QLatin1String(pack);
    }
    const QString locales = folder_from("QTWEBENGINE_LOCALES_PATH", QLibraryInfo::TranslationsPath,
                                        QStringLiteral("/qtwebengine_locales"));
    // Each locale is tried as given and then by its language alone: "en-US" gives en-US.pak and
    // en.pak, while "de" gives de.pak twice, and the filter below drops the copy.
    for (const QString& name : locale_names) {
        candidates << locales + QLatin1Char('/') + name + QStringLiteral(".pak");
        candidates << locales + QLatin1Char('/') + name.section(QLatin1Char('-'), 0, 0) +
                          QStringLiteral(".pak");
    }
    QStringList files;
    for (const QString& file : candidates) {
        // Only existing regular files are kept, each once, in the order the candidates were built.
        if (QFileInfo(file).isFile() && !files.contains(file)) {
            files << file;
        }
    }
    return files;
}

} // namespace zelto
