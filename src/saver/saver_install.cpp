/*
 * Makes the study saver xscreensaver's chosen saver by editing ~/.xscreensaver as text.
 * install_study_saver finds the launcher, requires the settings file to exist, and turns the
 * launcher path into a shell-ready command. It then writes the output of with_study_saver_selected
 * through a QSaveFile. That function locates the programs value, replaces or appends the saver's
 * entry, and sets mode to one and selected to the entry's index. Each failure is reported in a
 * message box and leaves the file as it was.
 */
#include "saver/saver_install.h"

#include "shell/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStandardPaths>

#include <cctype>
#include <vector>

namespace zelto {

namespace {

// The launcher is searched for by this name, and an entry counts as ours when its program's file
// name equals it.
const QString launcher_name = QStringLiteral("zelto_study_saver");
const QString message_title = QStringLiteral("Zelto Study Saver");
// The quotes are part of the name, so it matches the quoted pretty-name word as entry_words
// returns it.
const QByteArray entry_name = "\"Zelto Study Saver\"";

bool is_blank(char c) {
    // '\r' counts as a blank, so a file with CR LF line ends trims like one with LF.
    return c == ' ' || c == '\t' || c == '\r';
}

// One entry of the programs list: the bytes between two "\n" separators, and the
// part of them that is the entry itself (without blanks and line continuations).
struct program_entry {
    // Half-open offsets into the whole settings text.
    qsizetype content_begin;
    qsizetype content_end;
};

struct programs_value {
    qsizetype begin = -1; // just after "programs:"
    qsizetype end = -1;   // end of its last line
    std::vector<program_entry> entries;
    // The start of the text after the last "\n" separator; it equals begin when there is none.
    qsizetype after_last_separator = -1;
};

qsizetype line_end(const QByteArray& text, qsizetype from) {
    const qsizetype end = text.indexOf('\n', from);
    return end < 0 ? text.size() : end;
}

// The start of the line that begins with `key` (as "key:"), or -1.
qsizetype resource_line(const QByteArray& text, const QByteArray& key) {
    const QByteArray head = key + ':';
    // Only line starts are tested, so the key must begin its line. When no newline remains, the
    // step goes past the end and stops the loop.
    for (qsizetype start = 0; start < text.size(); start = line_end(text, start) + 1) {
        if (text.mid(start, head.size()) == head) {
            return start;
        }
    }
    return -1;
}

// Trims blanks, newlines and line continuations from both ends of [begin, end).
program_entry trimmed(const QByteArray& text, qsizetype begin, qsizetype end) {
    // The front also drops backslash-newline continuations, so "\\\n\t\tname" trims to "name".
    while (begin < end) {
        if (is_blank(text[begin]) || text[begin] == '\n') {
            ++begin;
        } else if (text[begin] == '\\' && begin + 1 < end && text[begin + 1] == '\n') {
            begin += 2;
        } else {
            break;
        }
    }
    // A trailing newline takes a backslash just before it along, so " name \\\n" trims to "name".
    while (end > begin) {
        const char c = text[end - 1];
        if (is_blank(c)) {
            --end;
        } else if (c == '\n') {
            --end;
            if (end > begin && text[end - 1] == '\\') {
                --end;
            }
        } else {
            break;
        }
    }
    return {begin, end};
}

programs_value find_programs(const QByteArray& text) {
    programs_value value;
    const qsizetype line = resource_line(text, "programs");
    if (line < 0) {
        return value;
    }
    value.begin = line + static_cast<qsizetype>(qstrlen("programs:"));
    qsizetype end = line_end(text, value.begin);
    // The value runs on while each line ends in a backslash, and ends at the first line that does
    // not.
    while (end > value.begin && end < text.size() && text[end - 1] == '\\') {
        end = line_end(text, end + 1);
    }
    value.end = end;

    qsizetype segment = value.begin;
    for (qsizetype i = value.begin; i < value.end; ++i) {
        // Backslashes are read in pairs. A backslash followed by 'n' ends an entry. Any other pair
        // is skipped whole, so its second character is never read as the start of a new escape.
        if (text[i] != '\\' || i + 1 >= value.end) {
            continue;
        }
        if (text[i + 1] == 'n') {
            const program_entry entry = trimmed(text, segment, i);
            // Empty segments, such as the one before a leading separator, are not kept as entries.
            if (entry.content_end > entry.content_begin) {
                value.entries.push_back(entry);
            }
            segment = i + 2;
        }
        ++i; // an escaped character or a line continuation
    }
    value.after_last_separator = segment;
    // Text after the last separator is an entry as well when it is not empty.
    const program_entry tail = trimmed(text, segment, value.end);
    if (tail.content_end > tail.content_begin) {
        value.entries.push_back(tail);
    }
    return value;
}

// The words of an entry, split at blanks and tabs; a quoted pretty name is one word.
QList<QByteArray> entry_words(const QByteArray& entry) {
    QList<QByteArray> words;
    qsizetype i = 0;
    while (i < entry.size()) {
        if (is_blank(entry[i])) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        if (entry[i] == '"') {
            end = entry.indexOf('"', i + 1);
            // A quote with no closing quote runs to the end of the entry.
            end = end < 0 ? entry.size() : end + 1;
        } else {
            while (end < entry.size() && !is_blank(entry[end])) {
                ++end;
            }
        }
        words << entry.mid(i, end - i);
        i = end;
    }
    return words;
}

// True when the entry runs our companion: by its pretty name or its program's name.
// An entry reads [-] [visual:] ["pretty name"] program arguments.
bool is_study_saver_entry(const QByteArray& entry) {
    QList<QByteArray> words = entry_words(entry);
    // A leading '-', whether a word of its own or glued to the first word, is removed before
    // matching.
    if (!words.isEmpty() && words.front() == "-") {
        words.pop_front();
    } else if (!words.isEmpty() && words.front().startsWith('-')) {
        words.front() = words.front().mid(1);
    }
    // An unquoted word ending in ':' is taken as the visual part and skipped.
    if (!words.isEmpty() && words.front().endsWith(':') && !words.front().startsWith('"')) {
        words.pop_front();
    }
    if (!words.isEmpty() && words.front().startsWith('"')) {
        // A matching pretty name decides at once. Any other pretty name is skipped, and the
        // program word is checked instead.
        if (words.front() == entry_name) {
            return true;
        }
        words.pop_front();
    }
    if (words.isEmpty()) {
        return false;
    }
    QByteArray program = words.front();
    // Single quotes, as saver_command adds them, are dropped, and only the file name is compared,
    // so any folder matches.
    program.replace('\'', QByteArray());
    return QFileInfo(QFile::decodeName(program)).fileName() == launcher_name;
}

QByteArray set_resource(QByteArray text, const QByteArray& key, const QByteArray& value) {
    const qsizetype line = resource_line(text, key);
    if (line < 0) {
        // A missing key is appended on its own line as "key:", two tabs, then the value.
        if (!text.isEmpty() && !text.endsWith('\n')) {
            text += '\n';
        }
        return text + key + ":\t\t" + value + '\n';
    }
    // The old value is replaced from its first non-blank character to the line end. For example,
    // "mode:\t\trandom" becomes "mode:\t\tone".
    qsizetype begin = line + key.size() + 1;
    while (begin < text.size() && is_blank(text[begin])) {
        ++begin;
    }
    return text.replace(begin, line_end(text, begin) - begin, value);
}

// The command line for xscreensaver, which hands commands with quotes to /bin/sh:
// a path of plain characters as it is, any other in single quotes. Paths that hold a
// quote, a backslash or a control character are refused (empty result).
QByteArray saver_command(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    bool plain = true;
    for (const char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '\'' || c == '\\' || c == '"' || u < 0x20 || u == 0x7f) {
            return QByteArray();
        }
        // Letters, digits and / . _ - + stay bare. For example, "/usr/bin/zelto_study_saver" is
        // unchanged, while a path with a space or a non-ASCII byte is put in single quotes.
        plain = plain && (std::isalnum(u) || c == '/' || c == '.' || c == '_' || c == '-' || c == '+');
    }
    return plain ? bytes : '\'' + bytes + '\'';
}

void say(const QString& text) {
    services().dialogs().message(text, buttons::ok, message_title);
}

} // namespace

QByteArray with_study_saver_selected(const QByteArray& settings, const QByteArray& command) {
    QByteArray text = settings;
    const QByteArray entry = entry_name + "  " + command;
    const programs_value programs = find_programs(text);
    // A zero-based index among the entries find_programs returns. A newly created programs value
    // holds only our entry, so the index stays 0 there.
    qsizetype selected = 0;
    if (programs.begin < 0) {
        if (!text.isEmpty() && !text.endsWith('\n')) {
            text += '\n';
        }
        text += "programs:\t\t\\\n\t\t\t\t" + entry + "\t\t\t\t    \\n\n";
    } else {
        qsizetype ours = -1;
        // The first matching entry wins; later matches are left as they are.
        for (qsizetype i = 0; i < qsizetype(programs.entries.size()); ++i) {
            const program_entry& e = programs.entries[i];
            if (is_study_saver_entry(text.mid(e.content_begin, e.content_end - e.content_begin))) {
                ours = i;
                break;
            }
        }
        if (ours >= 0) {
            const program_entry& e = programs.entries[ours];
            // Only the entry's content is replaced, so the blanks, continuations and separators
            // around it stay.
            text.replace(e.content_begin, e.content_end - e.content_begin, entry);
            selected = ours;
        } else {
            // An appended entry's index is the number of entries before it.
            selected = qsizetype(programs.entries.size());
            const program_entry tail = trimmed(text, programs.after_last_separator, programs.end);
            // If the last entry has no separator after it, one is added before ours. Otherwise
            // ours goes right after the last separator.
            if (tail.content_end > tail.content_begin) {
                text.insert(tail.content_end, "\\n\\\n\t\t\t\t" + entry + "\t\t\t\t    \\n");
            } else {
                text.insert(programs.after_last_separator, "\\\n\t\t\t\t" + entry + "\t\t\t\t    \\n");
            }
        }
    }
    text = set_resource(text, "mode", "one");
    return set_resource(text, "selected", QByteArray::number(selected));
}

QString find_study_saver_launcher() {
    // The copy beside this program is preferred over one found on the search path.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(launcher_name);
    const QFileInfo info(beside);
    if (info.isFile() && info.isExecutable()) {
        return info.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(launcher_name);
}

void install_study_saver() {
    const QString launcher = find_study_saver_launcher();
    if (launcher.isEmpty()) {
        say(QStringLiteral(
            "The study saver program \"zelto_study_saver\" was not found beside this program or "
            "on the search path, so it cannot be set as your screen saver."));
        return;
    }
    const QString settings_file = QDir::home().filePath(QStringLiteral(".xscreensaver"));
    // The two messages differ by whether xscreensaver itself is found on the search path.
    if (!QFileInfo::exists(settings_file)) {
        if (!QStandardPaths::findExecutable(QStringLiteral("xscreensaver")).isEmpty()) {
            say(QStringLiteral("xscreensaver has not saved any settings yet. Open its settings once "
                               "(xscreensaver-settings or xscreensaver-demo), close them, and then set the "
                               "study saver again."));
        } else {
            say(QStringLiteral(
                    "No screen saver that can run the Zelto Study Saver is installed on this desktop. "
                    "Install xscreensaver to use it as your screen saver; until then you can start "
                    "the study saver yourself with:\n") +
                launcher);
        }
        return;
    }
    const QByteArray command = saver_command(launcher);
    // An empty command means saver_command refused the path.
    if (command.isEmpty()) {
        say(QStringLiteral(
                "The study saver cannot be set as your screen saver from a folder whose name holds "
                "quotes, backslashes or control characters:\n") +
            launcher);
        return;
    }
    QFile current(settings_file);
    QSaveFile replacement(settings_file);
    // Both files are opened before anything changes. QSaveFile writes to a temporary file and
    // replaces settings_file only on commit.
    if (!current.open(QIODevice::ReadOnly) || !replacement.open(QIODevice::WriteOnly)) {
        say(QStringLiteral("Your xscreensaver settings (%1) could not be changed.").arg(settings_file));
        return;
    }
    replacement.write(with_study_saver_selected(current.readAll(), command));
    // A failed write is also reported here, since commit then fails and the original stays.
    if (!replacement.commit()) {
        say(QStringLiteral("Your xscreensaver settings (%1) could not be changed: %2")
                .arg(settings_file, replacement.errorString()));
        return;
    }
    say(QStringLiteral("The Zelto Study Saver is now your screen saver (xscreensaver)."));
}

} // namespace zelto
