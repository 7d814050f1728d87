/*
 * Grades a lab by building one bash script from its answer keys and running it inside the lab's
 * sandbox with changes dropped. The script is the probe functions followed by one report call per
 * key the key parser accepts. Each call prints an "index=value" line, and those lines are read
 * back into the key states, which are then compared with the expected values. prepare_check and
 * read_check_output must share one states vector, because an index is a key's position in the
 * original keys list.
 */
#include "lab_checker.h"

#include "lab_keys.h"

#include <QStandardPaths>

#include <array>

namespace zelto::linuxlab {

namespace {

// Values longer than this are cut: the grader reads no more.
constexpr qsizetype value_limit = 59;

// Each probe prints its value on one line. report prints "name=" and then only the first line of
// the probe's output, with errors discarded, so a probe that prints nothing yields "i=" and an
// empty reported value.
const char* const probe_functions =
    R"SH(k_exists() { if [ -e "$1" ] || [ -L "$1" ]; then echo yes; else echo no; fi; }
k_type() { if [ -L "$1" ]; then echo symlink; elif [ -d "$1" ]; then echo directory; elif [ -f "$1" ]; then echo file;
  elif [ -e "$1" ]; then echo other; else echo missing; fi; }
k_mode() { if [ -e "$1" ] || [ -L "$1" ]; then printf '%04o\n' "0$(stat -c %a "$1")"; else echo missing; fi; }
k_owner() { stat -c %U "$1" 2>/dev/null || echo missing; }
k_group() { stat -c %G "$1" 2>/dev/null || echo missing; }
k_link() { readlink "$1" || echo missing; }
k_line() { if [ -f "$1" ] && W="$2" awk 'function n(s) { gsub(/[ \t]+/, " ", s); sub(/^ /, "", s); sub(/ $/, "", s); return s }
  BEGIN { w = n(ENVIRON["W"]) } n($0) == w { found = 1 } END { exit !found }' "$1"; then printf '%s\n' "$2"; else echo missing; fi; }
k_unit() { if [ ! -f "$1" ]; then echo missing; return; fi
  out=$(timeout 30 systemd-analyze verify "$1" 2>&1) && [ -z "$out" ] && echo ok || echo invalid; }
k_fstab() { if [ ! -f "$1" ]; then echo missing; return; fi
  findmnt --verify --tab-file "$1" >/dev/null 2>&1 && echo ok || echo invalid; }
k_output() { if [ ! -x "$1" ] || [ -d "$1" ]; then echo missing; return; fi
  (cd /tmp && timeout 20 "$1" </dev/null 2>/dev/null) | tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; echo; }
k_user() { if getent passwd "$1" >/dev/null; then echo yes; else echo no; fi; }
k_shell() { getent passwd "$1" | cut -d: -f7 | grep . || echo missing; }
k_home() { getent passwd "$1" | cut -d: -f6 | grep . || echo missing; }
k_groups() { awk -F: -v u="$1" '{ n = split($4, m, ","); for (i = 1; i <= n; i++) if (m[i] == u) print $1 }' /etc/group |
  sort | paste -sd, | grep . || echo none; }
k_members() { awk -F: -v g="$1" '$1 == g { print $4 }' /etc/group | tr ',' '\n' | sed '/^$/d' | sort | paste -sd, |
  grep . || echo none; }
k_crontab() { k_line "/var/spool/cron/crontabs/$1" "$2"; }
k_acl() { acl_entry "$1" "$2" ''; }
k_defacl() { acl_entry "$1" "$2" default:; }
acl_entry() { if [ ! -e "$1" ]; then echo missing; return; fi
  getfacl -cp -- "$1" 2>/dev/null | sed 's/[[:space:]]*#.*//' | awk -v p="$3" -v e="${2%:*}:" '
    index($0, p e) == 1 && !found { print substr($0, length(p) + 1); found = 1 } END { if (!found) print "missing" }'; }
report() { printf '%s=' "$1"; shift; "$@" 2>/dev/null | head -n 1; }
)SH";

// One line of the reported value: the first, without a carriage return.
QString first_line(const QString& text) {
    // Takes the text before the first newline; a value with no newline comes back whole, minus any
    // carriage returns.
    return text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
}

// The programs some checks run beyond the sandbox's own (bash, coreutils, getent),
// by the key kinds that run them, with the package that brings each.
struct check_program {
    std::string_view kind;
    const char* program;
    const char* package;
};
// acl and defacl both need getfacl. missing_check_program names the first match in key order, so
// one absent program is reported only once.
constexpr std::array<check_program, 5> check_programs = {{{"unit", "systemd-analyze", "systemd"},
                                                          {"fstab", "findmnt", "util-linux"},
                                                          {"acl", "getfacl", "acl"},
                                                          {"defacl", "getfacl", "acl"},
                                                          {"crontab", "crontab", "cron"}}};

} // namespace

// The text is trimmed before the '=' is looked for. Lines with no '=', or with '=' first (an empty
// key), are skipped. The split is at the first '=', so "line:/etc/x=a=b" expects "a=b".
std::vector<answer_key> answer_keys_of(const QStringList& lines) {
    std::vector<answer_key> keys;
    for (const QString& line : lines) {
        const QString text = line.trimmed();
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals > 0) {
            keys.push_back(answer_key{text.left(equals).trimmed(), text.mid(equals + 1).trimmed()});
        }
    }
    return keys;
}

lab_check prepare_check(const std::vector<answer_key>& keys) {
    lab_check check{QString::fromUtf8(probe_functions), {}};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const answer_key& key = keys[i];
        // Every key gets a state, even one that fails to parse, so states stay index-aligned with
        // keys. A key that fails to parse keeps "unknown key".
        check.states.push_back(key_state{key.key, key.value, QStringLiteral("unknown key"), false});
        const QByteArray key_text = key.key.toUtf8();
        const std::optional<lab_key> parsed =
            parse_lab_key(std::string_view(key_text.constData(), key_text.size()));
        if (!parsed) {
            continue;
        }
        // i is the key's position among all keys, not among the probed ones. For keys {"foo=1",
        // "mode:/etc/x=0644"}, only "report 1 k_mode" plus the quoted path is written, and its
        // output line "1=..." lands back in states[1].
        QString call = QStringLiteral("report %1 k_%2 %3")
                           .arg(i)
                           .arg(QString::fromUtf8(parsed->kind.data(), qsizetype(parsed->kind.size())),
                                shell_quoted(QString::fromUtf8(parsed->argument.data(),
                                                               qsizetype(parsed->argument.size()))));
        // Only the line, crontab, acl and defacl kinds receive the expected value as a second
        // quoted argument.
        if (key_needs_expected_value(parsed->kind)) {
            call += QLatin1Char(' ') + shell_quoted(key.value);
        }
        check.script += call + QLatin1Char('\n');
        // This text stays when the output has no line for this index, for example when the sandbox
        // fails.
        check.states.back().reported = QStringLiteral("not checked");
    }
    return check;
}

void read_check_output(const QString& output, std::vector<key_state>& states) {
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        bool is_number = false;
        const std::size_t index = line.left(equals).toULongLong(&is_number);
        // Ignores lines without a number before '=', lines whose index is out of range, and other
        // output mixed into the run.
        if (equals > 0 && is_number && index < states.size()) {
            // Keeps the first line, trimmed, cut to 59 characters, then trimmed again so a cut
            // that ends in a blank leaves no trailing space.
            states[index].reported = first_line(line.mid(equals + 1)).trimmed().left(value_limit).trimmed();
        }
    }
    for (key_state& state : states) {
        // Compares case-insensitively against the trimmed expected value. This runs over every
        // state, including keys that got no output line.
        state.holds = state.reported.toLower() == state.expected.trimmed().toLower();
    }
}

std::vector<key_state> check_lab(const lab_place& place, const std::vector<answer_key>& keys) {
    lab_check check = prepare_check(keys);
    // Only the run's output is used; its exit code is ignored. Unreadable lines are skipped by
    // read_check_output.
    read_check_output(run_in_lab(place, check.script, lab_command_seconds, lab_changes::dropped).output,
                      check.states);
    return check.states;
}

QString missing_check_program(const std::vector<answer_key>& keys) {
    for (const answer_key& key : keys) {
        const QByteArray key_text = key.key.toUtf8();
        const std::optional<lab_key> parsed =
            parse_lab_key(std::string_view(key_text.constData(), key_text.size()));
        if (!parsed) {
            continue;
        }
        // Keys that fail to parse need nothing and are skipped.
        for (const check_program& needed : check_programs) {
            if (needed.kind == parsed->kind &&
                QStandardPaths::findExecutable(QLatin1String(needed.program)).isEmpty()) {
                return QStringLiteral("This lab is checked with the program \"%1\" (package %2), which is "
                                      "not installed, so your work in it cannot be graded.")
                    .arg(QLatin1String(needed.program), QLatin1String(needed.package));
            }
        }
    }
    return QString();
}

QString result_file_text(const std::vector<key_state>& states) {
    // Key and reported value are written as they are, each line ending in CR LF.
    QString text = QStringLiteral("[general]\r\n");
    for (const key_state& state : states) {
        text += state.key + QLatin1Char('=') + state.reported + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace zelto::linuxlab
