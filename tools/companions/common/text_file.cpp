/*
 * Reads an author's exercise file into text, and splits settings text into numbered lines. Each
 * line is a section, a key=value setting, or a line that is neither. read_exercise_file uses the
 * first step; parsers such as the dialog simulation's use the second.
 */
#include "text_file.h"

#include "shell/text_decoding.h"

#include <QFile>

namespace zelto::companion {

std::optional<QString> read_text_file(const QString& path, QString* problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem) {
            *problem = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        }
        return std::nullopt;
    }
    return decode_text_file(file.readAll());
}

std::vector<setting_line> setting_lines(const QString& text) {
    std::vector<setting_line> settings;
    // Splitting on LF alone leaves any CR at the line end, which trimmed() then removes.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        setting_line setting;
        // The number counts every line from 1, blank and comment lines included, so messages point
        // at the author's own line.
        setting.number = int(n + 1);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A bracketed line is a section even when it holds "="; "[Screen]" gives section "screen".
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            setting.section = line.mid(1, line.size() - 2).trimmed().toLower();
        } else if (equals < 0) {
            setting.is_setting = false;
            setting.value = line;
        } else {
            setting.key = line.left(equals).trimmed().toLower();
            setting.value = line.mid(equals + 1).trimmed();
        }
        settings.push_back(setting);
    }
    return settings;
}

} // namespace zelto::companion
