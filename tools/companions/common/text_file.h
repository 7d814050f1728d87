#pragma once

#include <QString>

#include <optional>
#include <vector>

// Reading the exercise files that authors write (decoded as decode_text_file says).
namespace zelto::companion {

// The text of the file, or nothing with `problem` saying why it cannot be read.
std::optional<QString> read_text_file(const QString& path, QString* problem = nullptr);

// Reads an exercise file and parses it with `parse` (text -> a reading with a
// `problem` member). A problem of the parse is prefixed with the file's path.
template <class Reading, class Parse> Reading read_exercise_file(const QString& path, Parse parse) {
    QString problem;
    const std::optional<QString> text = read_text_file(path, &problem);
    if (!text) {
        Reading unread;
        unread.problem = problem;
        return unread;
    }
    Reading reading = parse(*text);
    if (!reading.problem.isEmpty()) {
        reading.problem = path + QStringLiteral(": ") + reading.problem;
    }
    return reading;
}

// A line of a settings file: "key=value" (the key in lower case, both trimmed) or
// a "[section]" line (`section` set). Blank lines and "#" comments are left out.
struct setting_line {
    int number = 0;
    QString key;
    QString value;
    QString section;        // the name between the brackets, in lower case
    bool is_setting = true; // false: neither a setting nor a section (`value` holds the line)
};
std::vector<setting_line> setting_lines(const QString& text);

} // namespace zelto::companion
