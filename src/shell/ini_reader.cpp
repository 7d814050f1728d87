/*
 * Reads one key from an INI-style file, ignoring case, and finds files whose names differ only in
 * letter case. read_ini_value resolves the file with path_any_case and searches it with
 * find_ini_value. It then cuts the result to the buffer size and at the first NUL, and trims
 * blanks. remove_any_case deletes every file in the folder that matches the name in any case.
 */
#include "shell/ini_reader.h"

#include "shell/basic_text.h"
#include "shell/text_decoding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelto {

namespace {

// CR counts as space, so lines of a CR LF file lose their CR.
bool is_ini_space(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r');
}

QString strip_ini_space(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && is_ini_space(text[first])) {
        ++first;
    }
    while (last > first && is_ini_space(text[last - 1])) {
        --last;
    }
    return text.mid(first, last - first);
}

// Only a matching pair is removed: "'a'" becomes "a", while "'a" stays as it is.
QString without_surrounding_quotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString find_ini_value(QIODevice& ini, const QString& section, const QString& key) {
    const QString wanted_section = strip_ini_space(section);
    const QString wanted_key = strip_ini_space(key);
    bool in_section = false;
    bool section_seen = false;
    // The whole device is read and decoded once, then split on LF.
    const QStringList lines = decode_text_file(ini.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = strip_ini_space(raw);
        // Blank lines and lines beginning with ';' are skipped.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            // A '[' with no later ']' is not a header and falls through as an ordinary line.
            if (close > 0) {
                // Once the wanted section has been seen, the next header ends the search.
                if (section_seen) {
                    return QString(); // only the first section of the name is searched
                }
                in_section =
                    strip_ini_space(line.mid(1, close - 1)).compare(wanted_section, Qt::CaseInsensitive) == 0;
                section_seen = in_section;
                continue;
            }
        }
        if (!in_section) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        if (strip_ini_space(line.left(equals)).compare(wanted_key, Qt::CaseInsensitive) == 0) {
            const QString value = without_surrounding_quotes(strip_ini_space(line.mid(equals + 1)));
            // A key that is found with an empty value returns a non-null empty string, so callers
            // can tell it from the null of not found.
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    return QString();
}

QString read_ini_value(const QString& section, const QString& key, const QString& file) {
    const QFileInfo asked(file);
    const QString actual = path_any_case(asked.path() + QLatin1Char('/'), asked.fileName());
    QFile f(actual);
    // An unreadable file gives the null result, as a missing key does.
    const QString found = f.open(QIODevice::ReadOnly) ? find_ini_value(f, section, key) : QString();
    QString buffer = found.isNull() ? file : found;
    // At most ini_buffer_size - 1 characters are kept.
    buffer.truncate(ini_buffer_size - 1);
    if (buffer.isEmpty()) {
        return QString();
    }
    // The text is cut at the first NUL character.
    const qsizetype nul = buffer.indexOf(QChar(0));
    if (nul >= 0) {
        buffer.truncate(nul);
    }
    return trim_blanks(buffer);
}

QString path_any_case(const QString& folder, const QString& name) {
    QString path = folder;
    // Empty parts are dropped, so "a//b" and "a/b" resolve alike.
    const QStringList parts = QDir::fromNativeSeparators(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString found = part;
        // The exact name is tried first, and the folder is listed only when it is missing. The
        // first entry that matches ignoring case wins; with no match, the part is kept as given.
        if (!QFileInfo::exists(path + part)) {
            const QStringList entries =
                QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        path += found;
        if (i + 1 < parts.size()) {
            path += QLatin1Char('/');
        }
    }
    return path;
}

void remove_any_case(const QString& folder, const QString& name) {
    const QString path = path_any_case(folder, name);
    const QFileInfo info(path);
    QDir dir = info.dir();
    // Only files are listed, so a folder of that name is never removed, and every case variant of
    // the name is deleted.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            dir.remove(entry);
        }
    }
}

} // namespace zelto
