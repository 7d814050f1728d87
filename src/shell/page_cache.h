#pragma once

#include <QString>
#include <QStringList>

#include <atomic>

// Reading files into the system's page cache ahead of the moment they are needed, on a
// thread where the wait does not hold up a window.
namespace zelto {

// Reads the parts of the file that are not in the page cache yet, so that every page of
// it is in memory afterwards (until the system needs the memory back); the parts
// already there are not read again. Returns the number of bytes read; a file that
// cannot be opened is skipped (0). Once *stop (when given) is true, the reading ends
// within a megabyte.
qint64 read_into_page_cache(const QString& path, const std::atomic<bool>* stop = nullptr);

// The files mapped into this process, each once, in the order the system lists them.
QStringList mapped_files();

// The browser engine's own files beside its libraries, found as the engine finds them
// (its environment variables first, then Qt's folders): the helper program that every
// page process starts from, its resource packs and its locale packs for the given
// locale names (each tried as given, then by its language alone). Files that do not
// exist are left out.
QStringList browser_engine_data_files(const QStringList& locale_names);

} // namespace zelto
