#include "shell/ini_reader.h"

#include "shell/basic_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <optional>

namespace zelto {

namespace {

QString decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
    }
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    return text;
}

// Blanks, tabs and line-end characters at both ends of a line or name are dropped.
QString stripped(const QString& text) {
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || (c >= QChar(9) && c <= QChar(13)); };
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && blank(text[first])) {
        ++first;
    }
    while (last > first && blank(text[last - 1])) {
        --last;
    }
    return text.mid(first, last - first);
}

QString without_quotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// The value of the key in the section, or nothing when the file, the section or the
// key is missing.
std::optional<QString> find_value(const QString& section, const QString& key, const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString wanted_section = stripped(section);
    const QString wanted_key = stripped(key);
    bool in_section = false;
    const QStringList lines = decoded(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = stripped(raw);
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) {
            continue;
        }
        const qsizetype close = line.lastIndexOf(QLatin1Char(']'));
        if (line.startsWith(QLatin1Char('[')) && close > 0) {
            if (in_section) {
                return std::nullopt; // only the first section of the name is searched
            }
            in_section = stripped(line.mid(1, close - 1)).compare(wanted_section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (in_section && equals >= 0 &&
            stripped(line.left(equals)).compare(wanted_key, Qt::CaseInsensitive) == 0) {
            return without_quotes(stripped(line.mid(equals + 1)));
        }
    }
    return std::nullopt;
}

} // namespace

QString read_ini_value(const QString& section, const QString& key, const QString& file) {
    QString value = find_value(section, key, file).value_or(file);
    value.truncate(ini_buffer_size - 1);
    const qsizetype nul = value.indexOf(QChar(0));
    if (nul >= 0) {
        value.truncate(nul);
    }
    return trim_blanks(value);
}

QString path_any_case(const QString& folder, const QString& name) {
    QString path = folder;
    const QStringList parts = QDir::fromNativeSeparators(name).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString found = part;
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
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString& entry : entries) {
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) {
            dir.remove(entry);
        }
    }
}

} // namespace zelto
