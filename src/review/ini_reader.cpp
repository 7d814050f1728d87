/*
 * Reads one value from an INI-style file. The file name is matched without regard to case, then
 * the text is decoded and split into lines. The scan enters the first section of the wanted name
 * and returns the first matching key inside it. Section and key names are compared without regard
 * to case, after blanks, tabs and CRs are stripped from both ends. read_out_ini applies this to
 * out.ini in the application folder.
 */
#include "review/ini_reader.h"

#include "quiz/quiz_state.h"
#include "review/file_name_case.h"
#include "review/text_decoding.h"
#include "shell/basic_text.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace zelto {

namespace {

// CR counts as space because lines are split on LF only, so CRLF lines would otherwise keep a
// trailing CR in their keys and values.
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

// The raw value of the key in the file, or nothing when the file, the section or
// the key is missing.
std::optional<QString> find_ini_value(const QString& section, const QString& key, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString wanted_section = strip_ini_space(section);
    const QString wanted_key = strip_ini_space(key);
    bool in_section = false;
    bool section_seen = false;
    const QStringList lines = decode_text_file(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = strip_ini_space(raw);
        // Blank lines and lines starting with ";" are skipped inside and outside sections.
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
            // A "[" line with no "]" after its first character is not a header. It falls through
            // and is read as a possible key line; "[]" is a header with an empty name.
            if (close > 0) {
                if (section_seen) {
                    return std::nullopt; // only the first section of the name is searched
                }
                in_section =
                    strip_ini_space(line.mid(1, close - 1)).compare(wanted_section, Qt::CaseInsensitive) == 0;
                // section_seen becomes true only on entering the wanted section, so other headers
                // before it keep the search going.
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
        // The line splits at the first "=", so "a = b=c" gives key "a" and value "b=c".
        if (strip_ini_space(line.left(equals)).compare(wanted_key, Qt::CaseInsensitive) == 0) {
            return strip_ini_space(line.mid(equals + 1));
        }
    }
    return std::nullopt;
}

QString without_surrounding_quotes(const QString& value) {
    // Quotes are removed only when both ends hold the same quote character: 'x' becomes x, but 'x"
    // stays as it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString read_ini_value(const QString& section, const QString& key, const QString& file) {
    const QFileInfo asked(file);
    const QString actual = find_file_any_case(asked.path(), asked.fileName());
    const std::optional<QString> found = find_ini_value(section, key, actual);
    QString buffer = found ? without_surrounding_quotes(*found) : file;
    // At most ini_buffer_size - 1 characters are kept. Any text from an embedded NUL onward is
    // then cut before the blanks are trimmed.
    buffer.truncate(ini_buffer_size - 1);
    if (buffer.isEmpty()) {
        return QString();
    }
    const qsizetype nul = buffer.indexOf(QChar(0));
    if (nul >= 0) {
        buffer.truncate(nul);
    }
    return trim_blanks(buffer);
}

QString read_out_ini(const QString& section, const QString& key) {
    return read_ini_value(section, key, quiz_state.app_folder + QStringLiteral("out.ini"));
}

} // namespace zelto
