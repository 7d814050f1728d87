/*
 * Turns the text of a lab file into a linux_lab whose setup script builds the lab. Each key line
 * is checked and becomes shell commands, which script_builder collects in separate lists. Those
 * lists are then joined in a fixed order: "set -e", groups, accounts, memberships, files and
 * links, then the [setup] lines. Only the first error is reported, and any error means no lab at
 * all. read_linux_lab reads the file and hands its text to parse_linux_lab.
 */
#include "linux_lab.h"

#include "text_file.h"

#include <QRegularExpression>
#include <QStringList>

namespace zelto::linuxlab {

namespace {

// Names that match this are put into commands unquoted; every other value from the lab file goes
// through shell_quoted.
const QRegularExpression account_name(QStringLiteral("^[a-z_][a-z0-9_-]*$"));
const QRegularExpression number(QStringLiteral("^[0-9]+$"));
const QRegularExpression mode_text(QStringLiteral("^[0-7]{3,4}$"));

// Only absolute paths pass, and any "..", even inside a name like "/a..b", is refused.
bool is_lab_path(const QString& path) {
    return path.startsWith(QLatin1Char('/')) && !path.contains(QLatin1String(".."));
}

// "\n" and "\\" in a file's content written on one line.
QString unescaped(const QString& text) {
    // For example "Hi\n\\x" becomes "Hi", a newline and "\x". "\t" becomes just "t", and a lone
    // backslash at the very end is kept.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            out += next == QLatin1Char('n') ? QChar(QLatin1Char('\n')) : next;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct script_builder {
    QStringList groups, accounts, memberships, files;
    QString problem;

    // Keeps only the first reason, so the message names the earliest bad line.
    void fail(int line, const QString& reason) {
        if (problem.isEmpty()) {
            problem = QStringLiteral("line %1: %2").arg(line).arg(reason);
        }
    }

    // Members are added in a separate list that runs after useradd, because they may be accounts
    // defined later in the file.
    void add_group(int line, const QStringList& f) {
        if (f.size() < 2 || f.size() > 3 || !account_name.match(f[0]).hasMatch() ||
            !number.match(f[1]).hasMatch()) {
            return fail(line, QStringLiteral("group=name|gid|members expected"));
        }
        groups << QStringLiteral("groupadd -g %1 %2").arg(f[1], f[0]);
        if (f.size() == 3 && !f[2].isEmpty()) {
            for (const QString& member : f[2].split(QLatin1Char(','))) {
                memberships << QStringLiteral("gpasswd -a %1 %2 >/dev/null").arg(shell_quoted(member), f[0]);
            }
        }
    }

    // -U gives the account a group of its own name, and -m creates its home. The optional groups
    // field is passed to -G as one quoted word.
    void add_account(int line, const QStringList& f) {
        if (f.size() < 3 || f.size() > 4 || !account_name.match(f[0]).hasMatch() ||
            !number.match(f[1]).hasMatch() || !is_lab_path(f[2])) {
            return fail(line, QStringLiteral("account=name|uid|shell|groups expected"));
        }
        QString command = QStringLiteral("useradd -m -u %1 -U -s %2").arg(f[1], shell_quoted(f[2]));
        if (f.size() == 4 && !f[3].isEmpty()) {
            command += QStringLiteral(" -G ") + shell_quoted(f[3]);
        }
        accounts << command + QLatin1Char(' ') + f[0];
    }

    // Content is the fifth field after splitting on "|", so file content holding a "|" gives too
    // many fields and fails.
    void add_path(int line, const QString& key, const QStringList& f) {
        const bool is_file = key == QLatin1String("file");
        if (f.size() != (is_file ? 5 : 4) || !is_lab_path(f[0]) || !mode_text.match(f[1]).hasMatch() ||
            !account_name.match(f[2]).hasMatch() || !account_name.match(f[3]).hasMatch()) {
            return fail(line, key + (is_file ? QStringLiteral("=path|mode|owner|group|content expected")
                                             : QStringLiteral("=path|mode|owner|group expected")));
        }
        const QString path = shell_quoted(f[0]);
        if (is_file) {
            files << QStringLiteral("mkdir -p \"$(dirname %1)\"").arg(path)
                  << QStringLiteral("printf '%s' %1 > %2").arg(shell_quoted(unescaped(f[4])), path);
        } else {
            files << QStringLiteral("mkdir -p %1").arg(path);
        }
        // chmod comes after chown, because chown can clear setuid and setgid bits. That would lose
        // a mode like 2770.
        files << QStringLiteral("chown %1:%2 %3").arg(f[2], f[3], path)
              << QStringLiteral("chmod %1 %2").arg(f[1], path);
    }

    void add_link(int line, const QStringList& f) {
        if (f.size() != 2 || !is_lab_path(f[0]) || f[1].isEmpty()) {
            return fail(line, QStringLiteral("link=path|target expected"));
        }
        // -f replaces an existing link, and -n keeps ln from following an old link to a directory.
        // The target is only required to be non-empty.
        files << QStringLiteral("ln -sfn %1 %2").arg(shell_quoted(f[1]), shell_quoted(f[0]));
    }
};

} // namespace

// For example it's becomes 'it'\''s': close the quote, add an escaped quote, then reopen.
QString shell_quoted(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

lab_reading parse_linux_lab(const QString& text) {
    linux_lab lab;
    script_builder builder;
    QStringList setup;
    bool in_setup = false;
    // Dropping carriage returns lets files with CRLF line ends parse the same way.
    const QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const int line = i + 1;
        // After [setup], lines go into the script as they stand: comments and blank lines are kept
        // and keys are not read.
        if (in_setup) {
            setup << lines[i];
            continue;
        }
        const QString trimmed = lines[i].trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (trimmed.compare(QLatin1String("[setup]"), Qt::CaseInsensitive) == 0) {
            in_setup = true;
            continue;
        }
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        const QString key = trimmed.left(equals).trimmed().toLower();
        const QString value = trimmed.mid(equals + 1).trimmed();
        const QStringList fields = value.split(QLatin1Char('|'));
        // With no "=", indexOf gives -1, so key and value are both the whole line; they are unused
        // because this branch only fails.
        if (equals < 0) {
            builder.fail(line, QStringLiteral("key=value expected"));
        } else if (key == QLatin1String("host")) {
            if (!QRegularExpression(QStringLiteral("^[a-z0-9][a-z0-9-]*$")).match(value).hasMatch()) {
                builder.fail(line, QStringLiteral("a host name is letters, digits and \"-\""));
            }
            // Stored even when invalid, which is harmless because any failure discards the whole
            // lab.
            lab.host = value;
        } else if (key == QLatin1String("ids")) {
            if (value != QLatin1String("faked") && value != QLatin1String("mapped")) {
                builder.fail(line, QStringLiteral("ids=faked or ids=mapped expected"));
            }
            lab.ids = value == QLatin1String("mapped") ? lab_ids::mapped : lab_ids::faked;
        } else if (key == QLatin1String("group")) {
            builder.add_group(line, fields);
        } else if (key == QLatin1String("account")) {
            builder.add_account(line, fields);
        } else if (key == QLatin1String("dir") || key == QLatin1String("file")) {
            builder.add_path(line, key, fields);
        } else if (key == QLatin1String("link")) {
            builder.add_link(line, fields);
        } else {
            builder.fail(line, QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    if (!builder.problem.isEmpty()) {
        return lab_reading{std::nullopt, builder.problem};
    }
    // Because of "set -e", the first command that fails stops the setup script.
    lab.setup_script = (QStringList{QStringLiteral("set -e")} + builder.groups + builder.accounts +
                        builder.memberships + builder.files + setup)
                           .join(QLatin1Char('\n')) +
                       QLatin1Char('\n');
    return lab_reading{lab, QString()};
}

lab_reading read_linux_lab(const QString& path) {
    return companion::read_exercise_file<lab_reading>(path, parse_linux_lab);
}

} // namespace zelto::linuxlab
