/*
 * Checks the Linux page-cache helpers. read_into_page_cache reads a file so that its pages become
 * resident; the tests expect it to return the bytes it had to bring in, which is 0 when everything
 * is already in memory or a stop was asked for. browser_engine_data_files lists the engine helper
 * program, its resource packs and the locale packs for the given languages, found through the
 * QtWebEngine path variables. mapped_files lists the files mapped into this process. The local
 * helpers measure residency with mmap and mincore and evict a file with fdatasync and
 * posix_fadvise, so a test can start from a cold cache.
 */
#include "shell/page_cache.h"

#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <vector>

using namespace zelto;

namespace {

// How many of the file's pages are in the page cache, and how many it has.
std::pair<std::size_t, std::size_t> resident_pages(const QString& path) {
    QFile file(path);
    // A missing or empty file counts as zero of zero pages, since mmap rejects a length of 0.
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
        return {0, 0};
    }
    const auto size = std::size_t(file.size());
    const auto page = std::size_t(::sysconf(_SC_PAGESIZE));
    void* map = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, int(file.handle()), 0);
    // mincore reports one byte per page, so the vector holds the page count rounded up: a 100-byte
    // file with 4096-byte pages gives (100+4095)/4096 = 1 entry.
    std::vector<unsigned char> in_memory((size + page - 1) / page);
    ::mincore(map, size, in_memory.data());
    ::munmap(map, size);
    std::size_t resident = 0;
    for (const unsigned char flags : in_memory) {
        // Only the lowest bit of each byte says whether the page is resident; the other bits carry
        // no meaning here.
        resident += flags & 1U;
    }
    return {resident, in_memory.size()};
}

// Asks the system to drop the file's pages from the page cache; false where it keeps
// them (a file system in memory).
bool drop_from_page_cache(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    ::fdatasync(int(file.handle()));
    ::posix_fadvise(int(file.handle()), 0, 0, POSIX_FADV_DONTNEED);
    // fdatasync runs first so that no dirty pages remain for DONTNEED to skip. Success is judged
    // by measuring again, not by posix_fadvise's result, so a file system held in memory gives
    // false.
    return resident_pages(path).first == 0;
}

QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        // Adding i/4093 shifts the bytes every 4093 positions, so the content does not simply
        // repeat every 256 bytes and a block read from the wrong place would not compare equal.
        bytes[i] = char(i * 7 + i / 4093);
    }
    return bytes;
}

void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // On failure these checks return only from this helper; the failure is recorded, but the
    // calling test goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class test_page_cache : public QObject {
    Q_OBJECT
  private slots:
    void reads_a_file_into_memory_and_leaves_it_as_it_was_data() {
        QTest::addColumn<qsizetype>("size"); // -1: no such file
        QTest::newRow("missing") << qsizetype(-1);
        QTest::newRow("empty") << qsizetype(0);
        QTest::newRow("one page, part filled") << qsizetype(100);
        // 3 MiB plus 5 bytes needs more than one read and ends 5 bytes into its last page.
        QTest::newRow("more than one read, ending inside a page") << qsizetype(3 * 1024 * 1024 + 5);
    }
    void reads_a_file_into_memory_and_leaves_it_as_it_was() {
        QFETCH(qsizetype, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("engine.pak"));
        // std::max turns the missing-file row's -1 into an empty pattern.
        const QByteArray bytes = pattern(std::max<qsizetype>(size, 0));
        if (size >= 0) {
            write_file(path, bytes);
            // The eviction result is ignored; where pages stay resident the read may return 0,
            // which the range check below allows.
            drop_from_page_cache(path); // where the system lets it go
        }
        const qint64 read = read_into_page_cache(path);
        QVERIFY(read >= 0 && read <= std::max<qsizetype>(size, 0));
        if (size > 0) {
            const auto [resident, pages] = resident_pages(path);
            // After the call every page is resident, and the file's content is unchanged.
            QCOMPARE(resident, pages);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), bytes);
        }
        // What is in memory is not read again.
        QCOMPARE(read_into_page_cache(path), qint64(0));
    }

    void a_stop_asked_for_ends_the_reading() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("libengine.so"));
        write_file(path, pattern(2 * 1024 * 1024));
        if (!drop_from_page_cache(path)) {
            QSKIP("this file system keeps every file in memory");
        }
        // With stop already set the call returns 0. The unstopped call then reads all 2 MiB, which
        // shows that the stopped call left the pages out of memory.
        const std::atomic<bool> stop = true;
        QCOMPARE(read_into_page_cache(path, &stop), qint64(0));
        QCOMPARE(read_into_page_cache(path), qint64(2 * 1024 * 1024));
    }

    void the_engine_files_are_found_where_the_engine_looks_for_them() {
        QTemporaryDir folder;
        const QString helper = folder.filePath(QStringLiteral("QtWebEngineProcess"));
        const QString resources = folder.filePath(QStringLiteral("resources"));
        const QString locales = folder.filePath(QStringLiteral("locales"));
        QDir(folder.path()).mkpath(QStringLiteral("resources"));
        QDir(folder.path()).mkpath(QStringLiteral("locales"));
        for (const QString& file :
             {helper, resources + QStringLiteral("/qtwebengine_resources.pak"),
              resources + QStringLiteral("/qtwebengine_resources_100p.pak"),
              resources + QStringLiteral("/qtwebengine_devtools_resources.pak"),
              locales + QStringLiteral("/de.pak"), locales + QStringLiteral("/en-US.pak"),
              locales + QStringLiteral("/fr.pak")}) {
            write_file(file, "x");
        }
        // The variables point the engine lookup at the temporary folder; they are unset right
        // after so that later tests see none.
        qputenv("QTWEBENGINEPROCESS_PATH", QFile::encodeName(helper));
        qputenv("QTWEBENGINE_RESOURCES_PATH", QFile::encodeName(resources));
        qputenv("QTWEBENGINE_LOCALES_PATH", QFile::encodeName(locales));
        // "de-DE" matches de.pak through its language part, while fr.pak is not asked for.
        const QStringList found =
            browser_engine_data_files({QStringLiteral("de-DE"), QStringLiteral("en-US")});
        qunsetenv("QTWEBENGINEPROCESS_PATH");
        qunsetenv("QTWEBENGINE_RESOURCES_PATH");
        qunsetenv("QTWEBENGINE_LOCALES_PATH");
        // The 200 % pack is missing; the developer tools' pack and other languages are not
        // needed to start.
        QCOMPARE(found,
                 QStringList({helper, resources + QStringLiteral("/qtwebengine_resources.pak"),
                              resources + QStringLiteral("/qtwebengine_resources_100p.pak"),
                              locales + QStringLiteral("/de.pak"), locales + QStringLiteral("/en-US.pak")}));
    }

    void the_mapped_files_include_the_program_and_its_libraries_once() {
        const QStringList files = mapped_files();
        // Both the test program itself and the Qt core library must be among the mapped files.
        QVERIFY(files.contains(QCoreApplication::applicationFilePath()));
        QVERIFY(std::any_of(files.begin(), files.end(),
                            [](const QString& f) { return f.contains(QLatin1String("libQt6Core.so")); }));
        // The set has as many members as the list only when no path appears twice.
        QCOMPARE(QSet<QString>(files.begin(), files.end()).size(), files.size());
    }
};

// Creates a QCoreApplication without widgets; only files and the environment are used.
QTEST_GUILESS_MAIN(test_page_cache)
#include "test_page_cache.moc"
