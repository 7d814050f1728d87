#include "shell/ini_reader.h"

#include "shell/basic_text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelto {

namespace {

constexpr int buffer_size = 60; // the reader's buffer: at most 59 characters come back

QString strip_quotes(const QString& value) {
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front()) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString find_ini_value(QIODevice& f, const QString& section, const QString& key) {
    const QString wanted_section = section.trimmed();
    const QString wanted_key = key.trimmed();
    bool in_section = false;
    while (!f.atEnd()) {
        const QByteArray raw = f.readLine();
        if (raw.isEmpty()) {
            break; // a read error
        }
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            if (in_section) {
                return QString(); // the first matching section decides
            }
            in_section = name.compare(wanted_section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!in_section) {
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0) {
            continue;
        }
        if (line.left(equals).trimmed().compare(wanted_key, Qt::CaseInsensitive) == 0) {
            const QString value = strip_quotes(line.mid(equals + 1).trimmed());
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    return QString();
}

QString read_ini_value(const QString& section, const QString& key, const QString& file) {
    QFile f(file);
    QString value = f.open(QIODevice::ReadOnly) ? find_ini_value(f, section, key) : QString();
    if (value.isNull()) {
        value = file;
    }
    value = value.left(buffer_size - 1);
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
