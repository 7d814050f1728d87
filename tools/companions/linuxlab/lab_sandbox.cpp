#include "lab_sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <cerrno>
#include <tuple>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelto::linuxlab {

namespace {

// The lab's own top folders, bound over the same names in the sandbox.
const QStringList lab_folders = {QStringLiteral("etc"),      QStringLiteral("home"), QStringLiteral("root"),
                                 QStringLiteral("srv"),      QStringLiteral("opt"),  QStringLiteral("mnt"),
                                 QStringLiteral("media"),    QStringLiteral("var"),  QStringLiteral("tmp"),
                                 QStringLiteral("usr/local")};
// fakeroot's records of the lab, in the state folder (/run/lab inside). A session
// that keeps its changes has faked save them under a name of its own, and the file
// moves over the records only once it is complete, so that a check reading them at
// the same moment never sees half a file.
const QString state_inside = QStringLiteral("/run/lab/fakeroot.state");
const QString run_state = QStringLiteral("run.state");
const QString terminal_state = QStringLiteral("terminal.state");
const QString built_marker = QStringLiteral("state/built");
const QString terminal_lock = QStringLiteral("state/terminal.lock");
const QString terminal_stamp = QStringLiteral("state/terminal.started");

QString tree_of(const lab_place& place) {
    return place.folder + QStringLiteral("/tree");
}

// The read-only system: /usr and the top-level links or folders that lead into it.
QStringList system_arguments() {
    QStringList arguments{QStringLiteral("--ro-bind"), QStringLiteral("/usr"), QStringLiteral("/usr")};
    for (const char* top : {"bin", "sbin", "lib", "lib32", "lib64", "libx32"}) {
        const QFileInfo info(QStringLiteral("/") + QLatin1String(top));
        if (info.isSymLink()) {
            arguments << QStringLiteral("--symlink") << info.symLinkTarget() << info.filePath();
        } else if (info.isDir()) {
            arguments << QStringLiteral("--ro-bind") << info.filePath() << info.filePath();
        }
    }
    return arguments;
}

// fakeroot by its real name: the lab's /etc has no alternatives links while it is built.
QString fakeroot_program() {
    const QString found =
        QFileInfo(QStandardPaths::findExecutable(QStringLiteral("fakeroot"))).canonicalFilePath();
    return found.isEmpty() ? QStringLiteral("fakeroot") : found;
}

// bubblewrap's namespaces. With mapped ids the user namespace is made before
// bubblewrap starts (see id_map_script), and bubblewrap runs as its root.
QStringList namespace_arguments(lab_ids ids) {
    QStringList user;
    if (ids == lab_ids::faked) {
        user = QStringList{QStringLiteral("--unshare-user"), QStringLiteral("--uid"), QStringLiteral("0"),
                           QStringLiteral("--gid"), QStringLiteral("0")};
    }
    return user + QStringList{QStringLiteral("--unshare-net"), QStringLiteral("--unshare-pid"),
                              QStringLiteral("--unshare-ipc"), QStringLiteral("--unshare-uts"),
                              QStringLiteral("--die-with-parent")};
}

// Runs a command in a new user namespace with mapped ids. Arguments: where the
// range starts on the host for user and group ids, how many ids it has, the command.
// The command waits, stopped, in its namespace until the map is written: by
// newuidmap and newgidmap, which check the range against /etc/subuid and
// /etc/subgid, or by root itself. Each map is written in one write, as the kernel
// wants it. A map that cannot be written ends the command with status 125.
const char* const id_map_script = R"SH(uid_start=$1 gid_start=$2 count=$3; shift 3
unshare --user -- /bin/sh -c 'kill -STOP "$$" && exec "$@"' lab-ids "$@" <&0 &
pid=$!
while :; do
  state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d ' ' -f 1)
  case "$state" in
    T) break ;;
    '' | Z | X) wait "$pid"; exit ;;
  esac
  sleep 0.01
done
if [ "$(id -u)" = 0 ]; then
  env printf '0 0 1\n1 %s %s\n' "$uid_start" "$count" > "/proc/$pid/uid_map" &&
    env printf '0 0 1\n1 %s %s\n' "$gid_start" "$count" > "/proc/$pid/gid_map"
else
  newuidmap "$pid" 0 "$(id -u)" 1 1 "$uid_start" "$count" &&
    newgidmap "$pid" 0 "$(id -g)" 1 1 "$gid_start" "$count"
fi || { kill -KILL "$pid"; echo "The lab's user ids could not be mapped." >&2; exit 125; }
kill -CONT "$pid"
wait "$pid"
)SH";

QString file_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The account running the lab and what the system offers it.
id_owner current_owner() {
    id_owner owner;
    owner.uid = getuid();
    passwd entry{};
    passwd* found = nullptr;
    std::array<char, 4096> buffer{};
    if (getpwuid_r(owner.uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        owner.user = QString::fromLocal8Bit(found->pw_name);
    }
    owner.subuid = file_text(QStringLiteral("/etc/subuid"));
    owner.subgid = file_text(QStringLiteral("/etc/subgid"));
    owner.has_map_programs = !QStandardPaths::findExecutable(QStringLiteral("newuidmap")).isEmpty() &&
                             !QStandardPaths::findExecutable(QStringLiteral("newgidmap")).isEmpty();
    return owner;
}

// The command words that run the rest in a namespace with mapped ids.
QStringList mapped_prefix(const id_mapping& mapping) {
    return {QStringLiteral("bash"),
            QStringLiteral("-c"),
            QString::fromUtf8(id_map_script),
            QStringLiteral("lab-ids"),
            QString::number(mapping.uid_start),
            QString::number(mapping.gid_start),
            QString::number(mapped_id_count)};
}

QStringList limited(const QStringList& command, int seconds) {
    return QStringList{QStringLiteral("-k"),
                       QStringLiteral("5"),
                       QString::number(seconds),
                       QStringLiteral("prlimit"),
                       QStringLiteral("--fsize=%1").arg(lab_file_size_limit),
                       QStringLiteral("--")} +
           command;
}

// What a session does with fakeroot's records.
enum class records {
    fresh,       // starts without, saves them (a lab being built)
    loaded,      // loads them, changes are dropped (a check)
    kept,        // loads them and saves the changes
    per_command, // loads them and saves after every command of an interactive shell
};

// Runs inside the sandbox, outside fakeroot: watches the lab's size, runs the
// command, then moves the records it saved (if any) over the lab's. Arguments:
// the size limit in bytes, the file faked saves to (or ""), the command.
//
// The watch stops every process of the sandbox but its own machinery and the
// terminal's shell when the lab's folders grow past the limit; a lab already past
// it (files being deleted) is left alone until it grows again.
const char* const session_script = R"SH(limit=$1 saved=$2; shift 2
watch_size() {
  local last='' size p name shell
  while sleep 0.5; do
    size=$(du -sxcB1 /etc /home /root /srv /opt /mnt /media /var /tmp /usr/local /run/lab 2>/dev/null |
      tail -n 1 | cut -f 1)
    if [ -n "$last" ] && [ "$size" -gt "$limit" ] && [ "$size" -gt "$last" ]; then
      printf '\nThe lab has grown past its limit of %s MiB of files, so its running commands were stopped.\nDelete files to go on, or reset the lab.\n' "$((limit / 1048576))" >&2
      shell=$(cat /run/lab-shell 2>/dev/null)
      for p in /proc/[0-9]*; do
        p=${p#/proc/}
        case "$p" in 1 | "$$" | "$BASHPID" | "$shell") continue ;; esac
        read -r name 2>/dev/null < "/proc/$p/comm" || continue
        case "$name" in faked* | fakeroot* | flock) continue ;; esac
        kill -KILL "$p" 2>/dev/null
      done
    fi
    last=$size
  done
}
watch_size &
watcher=$!
"$@"
status=$?
kill "$watcher" 2>/dev/null
if [ -n "$saved" ] && [ -s "/run/lab/$saved" ]; then
  mv -f "/run/lab/$saved" /run/lab/fakeroot.state
fi
exit "$status"
)SH";

// Both terminal scripts begin by writing the name of their start (their first
// argument) beside the lock, while the lock is held: see terminal_started().
//
// The terminal's shell, inside fakeroot: after every command it has faked save the
// records (SIGUSR1; the stat that follows is answered only once faked has handled
// the signal), then moves a copy over the lab's records, so that a check sees the
// work of a moment ago while the terminal stays open.
const char* const terminal_script = R"SH(printf '%s\n' "$1" > /run/lab/terminal.started
echo "$$" > /run/lab-shell
for f in /proc/[0-9]*/comm; do
  read -r name 2>/dev/null < "$f" && case "$name" in faked*) p=${f#/proc/}; export LAB_FAKED=${p%/comm} ;; esac
done
lab_save_state() {
  local status=$?
  kill -USR1 "$LAB_FAKED" 2>/dev/null && /usr/bin/stat / >/dev/null 2>&1 &&
    /usr/bin/cp /run/lab/terminal.state /run/lab/.terminal.new 2>/dev/null &&
    /usr/bin/mv -f /run/lab/.terminal.new /run/lab/fakeroot.state
  return "$status"
}
export -f lab_save_state
export PROMPT_COMMAND=lab_save_state
exec bash -i
)SH";

// The terminal's shell in a lab with mapped ids: there are no records to save.
const char* const mapped_terminal_script = R"SH(printf '%s\n' "$1" > /run/lab/terminal.started
echo "$$" > /run/lab-shell
exec bash -i
)SH";

lab_command bwrap_command(const lab_place& place, const QStringList& extra, const QStringList& words,
                          int seconds, records use) {
    const bool interactive = use == records::per_command;
    const bool faked = place.ids == lab_ids::faked;
    QStringList arguments = namespace_arguments(place.ids);
    if (!interactive) {
        arguments << QStringLiteral("--new-session");
    }
    arguments << QStringLiteral("--hostname") << place.host << system_arguments();
    const QString tree = tree_of(place);
    for (const QString& folder : lab_folders) {
        arguments << QStringLiteral("--bind") << tree + QLatin1Char('/') + folder
                  << QLatin1Char('/') + folder;
    }
    arguments << QStringLiteral("--proc") << QStringLiteral("/proc") << QStringLiteral("--dev")
              << QStringLiteral("/dev") << QStringLiteral("--tmpfs") << QStringLiteral("/run")
              << QStringLiteral("--bind") << place.folder + QStringLiteral("/state")
              << QStringLiteral("/run/lab") << QStringLiteral("--chdir") << QStringLiteral("/root")
              << QStringLiteral("--clearenv");
    // After --clearenv, which drops every variable set before it (the lab's host name).
    arguments << extra;
    QList<std::pair<QString, QString>> environment = {
        {QStringLiteral("PATH"),
         QStringLiteral("/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin")},
        {QStringLiteral("HOME"), QStringLiteral("/root")},
        {QStringLiteral("USER"), QStringLiteral("root")},
        {QStringLiteral("LOGNAME"), QStringLiteral("root")},
        {QStringLiteral("SHELL"), QStringLiteral("/bin/bash")},
        {QStringLiteral("TERM"), qEnvironmentVariable("TERM", QStringLiteral("xterm"))},
        {QStringLiteral("LANG"), QStringLiteral("C.UTF-8")},
    };
    if (faked) {
        // Owners live only in fakeroot's records: a real chown to an id the user
        // namespace does not map would fail.
        environment.append({QStringLiteral("FAKEROOTDONTTRYCHOWN"), QStringLiteral("1")});
    }
    for (const auto& [name, value] : environment) {
        arguments << QStringLiteral("--setenv") << name << value;
    }
    const QString saved = !faked                                          ? QString()
                          : use == records::fresh || use == records::kept ? run_state
                          : interactive                                   ? terminal_state
                                                                          : QString();
    arguments << QStringLiteral("--") << QStringLiteral("bash") << QStringLiteral("-c")
              << QString::fromUtf8(session_script) << QStringLiteral("lab-session")
              << QString::number(place.size_limit) << saved;
    if (interactive) {
        // The lock tells the lab program that a terminal is open, whoever started it.
        arguments << QStringLiteral("flock") << QStringLiteral("-o")
                  << QStringLiteral("/run/lab/terminal.lock");
    }
    if (faked) {
        arguments << fakeroot_program();
        if (use != records::fresh) {
            arguments << QStringLiteral("-i") << state_inside;
        }
        if (!saved.isEmpty()) {
            arguments << QStringLiteral("-s") << QStringLiteral("/run/lab/") + saved;
        }
        arguments << QStringLiteral("--") << words;
    } else {
        arguments << words;
    }
    QStringList sandbox = faked ? QStringList() : mapped_prefix(mapping_for(current_owner()));
    sandbox << QStringLiteral("bwrap");
    return lab_command{QStringLiteral("timeout"), limited(sandbox + arguments, seconds)};
}

script_run run_command(const lab_command& command, const QString& input, int seconds) {
    QProcess process;
    process.setProgram(command.program);
    process.setArguments(command.arguments);
    process.start();
    script_run run;
    if (!process.waitForStarted()) {
        run.output = process.errorString();
        return run;
    }
    process.write(input.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished((seconds + 10) * 1000)) {
        process.kill();
        process.waitForFinished();
    }
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
    return run;
}

// The base system: what the tools need from the host's /etc (loader cache,
// alternatives, useradd's and adduser's defaults, the PAM settings that passwd, chpasswd,
// chsh and chfn ask, shell start files) and the lab's own files.
const char* const base_script = R"SH(set -e
H=/run/host-etc
for f in alternatives ld.so.cache ld.so.conf ld.so.conf.d login.defs skel bash.bashrc profile profile.d \
         shells inputrc localtime os-release default/useradd adduser.conf deluser.conf pam.d; do
  if [ -e "$H/$f" ] || [ -L "$H/$f" ]; then
    mkdir -p "/etc/$(dirname "$f")"
    cp $LAB_COPY "$H/$f" "/etc/$f"
  fi
done
printf '%s\n' 'root:x:0:0:root:/root:/bin/bash' 'nobody:x:65534:65534:nobody:/nonexistent:/usr/sbin/nologin' > /etc/passwd
printf '%s\n' 'root:x:0:' 'adm:x:4:' 'sudo:x:27:' 'users:x:100:' 'nogroup:x:65534:' > /etc/group
printf '%s\n' 'root:*:20000:0:99999:7:::' 'nobody:*:20000:0:99999:7:::' > /etc/shadow
printf '%s\n' 'root:*::' 'adm:*::' 'sudo:*::' 'users:*::' 'nogroup:*::' > /etc/gshadow
chmod 640 /etc/shadow /etc/gshadow
printf '%s\n' 'passwd: files' 'group: files' 'shadow: files' 'gshadow: files' 'hosts: files' > /etc/nsswitch.conf
printf '%s\n' "$LAB_HOST" > /etc/hostname
printf '%s\n' '127.0.0.1 localhost' "127.0.1.1 $LAB_HOST" > /etc/hosts
printf '%s\n' '# /etc/fstab: static file system information.' \
  '# <file system> <mount point> <type> <options> <dump> <pass>' > /etc/fstab
mkdir -p /etc/cron.d /etc/sudoers.d /etc/systemd/system /var/spool/cron/crontabs /var/log /var/lib /var/tmp \
  /usr/local/bin /usr/local/sbin
chmod 1777 /tmp /var/tmp
chmod 700 /root
cat > /root/.bashrc <<'RC'
PS1='\u@\h:\w\$ '
RC
)SH";

} // namespace

id_mapping mapping_for(const id_owner& owner) {
    // The first range of the account (by name or number) with room for every id.
    const auto range_in = [&owner](const QString& table, qint64& largest) -> qint64 {
        for (const QString& line : table.split(QLatin1Char('\n'))) {
            const QStringList fields = line.trimmed().split(QLatin1Char(':'));
            if (fields.size() != 3 || (fields[0] != owner.user && fields[0] != QString::number(owner.uid))) {
                continue;
            }
            bool start_ok = false;
            bool count_ok = false;
            const qint64 start = fields[1].toLongLong(&start_ok);
            const qint64 count = fields[2].toLongLong(&count_ok);
            if (start_ok && count_ok && count >= mapped_id_count) {
                return start;
            }
            largest = std::max(largest, count_ok ? count : 0);
        }
        return -1;
    };
    const bool root = owner.uid == 0;
    if (!root && !owner.has_map_programs) {
        return id_mapping{
            -1, -1,
            QStringLiteral("This lab gives its files real owners and access control lists, which "
                           "needs the programs newuidmap and newgidmap (package uidmap), and they "
                           "are not installed.")};
    }
    id_mapping mapping;
    for (const auto& [table, file, start] : {std::tuple{&owner.subuid, "/etc/subuid", &mapping.uid_start},
                                             std::tuple{&owner.subgid, "/etc/subgid", &mapping.gid_start}}) {
        qint64 largest = 0;
        *start = range_in(*table, largest);
        if (*start >= 0 || root) {
            *start = *start >= 0 ? *start : mapped_root_start;
            continue;
        }
        const QString found =
            largest > 0 ? QStringLiteral("it lists only %1").arg(largest) : QStringLiteral("it lists none");
        return id_mapping{
            -1, -1,
            QStringLiteral("This lab gives its files real owners and access control lists, which needs "
                           "%1 subordinate ids for your account \"%2\" in %3, and %4. An administrator can "
                           "add them with usermod --add-subuids and --add-subgids.")
                .arg(mapped_id_count)
                .arg(owner.user.isEmpty() ? QString::number(owner.uid) : owner.user, QLatin1String(file),
                     found)};
    }
    return mapping;
}

QString sandbox_problem(lab_ids ids) {
    for (const auto& [program, package] :
         {std::pair{"bwrap", "bubblewrap"}, std::pair{"fakeroot", "fakeroot"},
          std::pair{"prlimit", "util-linux"}, std::pair{"timeout", "coreutils"}}) {
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
            return QStringLiteral(
                       "The Linux lab needs the program \"%1\" (package %2), which is not installed.")
                .arg(QLatin1String(program), QLatin1String(package));
        }
    }
    QStringList command = QStringList{QStringLiteral("bwrap")} + namespace_arguments(ids) +
                          system_arguments() + QStringList{QStringLiteral("--"), QStringLiteral("true")};
    if (ids == lab_ids::mapped) {
        const id_mapping mapping = mapping_for(current_owner());
        if (!mapping.problem.isEmpty()) {
            return mapping.problem;
        }
        command = mapped_prefix(mapping) + command;
    }
    QProcess probe;
    probe.setProgram(command.takeFirst());
    probe.setArguments(command);
    probe.start();
    const bool finished = probe.waitForFinished(20000);
    if (finished && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0) {
        return QString();
    }
    if (!finished) {
        probe.kill();
        probe.waitForFinished();
    }
    QString reason =
        QString::fromUtf8(probe.readAllStandardError()).trimmed().section(QLatin1Char('\n'), 0, 0);
    if (reason.isEmpty()) {
        reason = probe.errorString();
    }
    return QStringLiteral(
               "The Linux lab cannot start its sandbox here: %1. It needs user namespaces, which this "
               "system does not allow for your account (kernel settings "
               "kernel.unprivileged_userns_clone and user.max_user_namespaces).")
        .arg(reason);
}

lab_place lab_place_in(const QString& working_folder, const QString& name, const QString& host, lab_ids ids) {
    return lab_place{QDir(working_folder).absoluteFilePath(QStringLiteral("linuxlab/") + name), host,
                     lab_folder_size_limit, ids};
}

lab_command terminal_command(const lab_place& place, const QString& start) {
    const char* const script = place.ids == lab_ids::faked ? terminal_script : mapped_terminal_script;
    return bwrap_command(place, {},
                         {QStringLiteral("bash"), QStringLiteral("-c"), QString::fromUtf8(script),
                          QStringLiteral("lab-terminal"), start},
                         lab_terminal_seconds, records::per_command);
}

bool terminal_started(const lab_place& place, const QString& start) {
    return !start.isEmpty() && file_text(place.folder + QLatin1Char('/') + terminal_stamp).trimmed() == start;
}

bool terminal_open(const lab_place& place) {
    const QByteArray path = QFile::encodeName(place.folder + QLatin1Char('/') + terminal_lock);
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool locked = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

script_run run_in_lab(const lab_place& place, const QString& script, int seconds, lab_changes changes) {
    return run_command(bwrap_command(place, {}, {QStringLiteral("bash"), QStringLiteral("-s")}, seconds,
                                     changes == lab_changes::kept ? records::kept : records::loaded),
                       script, seconds);
}

QString create_lab(const lab_place& place, const linux_lab& lab) {
    remove_lab(place);
    const QString tree = tree_of(place);
    for (const QString& folder : lab_folders) {
        if (!QDir().mkpath(tree + QLatin1Char('/') + folder)) {
            return QStringLiteral("Cannot create the lab folder %1.").arg(tree + QLatin1Char('/') + folder);
        }
    }
    if (!QDir().mkpath(place.folder + QStringLiteral("/state"))) {
        return QStringLiteral("Cannot create the lab folder %1.").arg(place.folder);
    }
    // With mapped ids the copies of the host's files become the lab root's; the
    // host's owners are not in the namespace's map.
    const QStringList host_etc{QStringLiteral("--ro-bind"),
                               QStringLiteral("/etc"),
                               QStringLiteral("/run/host-etc"),
                               QStringLiteral("--setenv"),
                               QStringLiteral("LAB_HOST"),
                               place.host,
                               QStringLiteral("--setenv"),
                               QStringLiteral("LAB_COPY"),
                               place.ids == lab_ids::faked ? QStringLiteral("-a")
                                                           : QStringLiteral("-a --no-preserve=ownership")};
    // One run builds the base system and the lab's starting state: a sandbox costs
    // a fakeroot start and a state file written.
    const script_run build = run_command(
        bwrap_command(place, host_etc, {QStringLiteral("bash"), QStringLiteral("-s")}, lab_command_seconds,
                      records::fresh),
        QString::fromUtf8(base_script) + QStringLiteral("(\n") + lab.setup_script + QStringLiteral(")\n"),
        lab_command_seconds);
    if (build.exit_code != 0) {
        return QStringLiteral("The lab could not be built:\n") + build.output;
    }
    QFile marker(place.folder + QLatin1Char('/') + built_marker);
    if (!marker.open(QIODevice::WriteOnly)) {
        return marker.fileName() + QStringLiteral(": ") + marker.errorString();
    }
    return QString();
}

bool lab_exists(const lab_place& place) {
    return QFileInfo::exists(place.folder + QLatin1Char('/') + built_marker) &&
           (place.ids == lab_ids::mapped ||
            QFileInfo::exists(place.folder + QStringLiteral("/state/fakeroot.state")));
}

void remove_lab(const lab_place& place) {
    QDir folder(place.folder);
    if (folder.removeRecursively() || !folder.exists()) {
        return;
    }
    // Files of a lab with mapped ids belong to ids of the range, which only the
    // namespace's root may delete: the student cannot, from outside.
    const id_mapping mapping = mapping_for(current_owner());
    if (mapping.problem.isEmpty()) {
        QProcess::execute(QStringLiteral("bash"),
                          mapped_prefix(mapping).mid(1) +
                              QStringList{QStringLiteral("rm"), QStringLiteral("-rf"), QStringLiteral("--"),
                                          folder.absolutePath()});
    }
}

} // namespace zelto::linuxlab
