#pragma once

#include "linux_lab.h"

#include <QString>
#include <QStringList>

// The sandbox a lab runs in: bubblewrap with its own user, PID, IPC, UTS and
// network namespaces (no network at all), the host's /usr read-only and the lab's
// /etc, /home, /root, /srv, /opt, /mnt, /media, /usr/local, /var and /tmp writable from a folder
// of the student's working folder, so the lab's state outlives every terminal.
//
// Ownership: inside a user namespace only one id is mapped, so a real chown to
// any other user fails. Every command therefore runs under fakeroot, whose state
// file (kept beside the lab's tree) records the owners, groups and special modes
// given to each file across sessions; stat, ls, find and the checker read them
// back through it. Files on disk stay the student's own, so a lab folder can
// always be deleted.
namespace zelto::linuxlab {

// Limits of every sandbox: the size of one file, of all the lab's files together (so
// that a runaway command cannot fill the student's disk: the lab's commands are
// stopped when its folders grow past it), and how long a command may run.
constexpr qint64 lab_file_size_limit = 64LL * 1024 * 1024;
constexpr qint64 lab_folder_size_limit = 256LL * 1024 * 1024;
constexpr int lab_terminal_seconds = 4 * 60 * 60;
constexpr int lab_command_seconds = 60;

// Empty when this desktop can run lab sandboxes, otherwise a message for the
// student naming what is missing (a program, a package, user namespaces).
QString sandbox_problem();

struct lab_place {
    QString folder; // the lab's folder: "tree" (the lab's files) and "state"
    QString host;   // the lab's host name
    qint64 size_limit = lab_folder_size_limit;
};

// The lab folder for lab `name` in the working folder.
lab_place lab_place_in(const QString& working_folder, const QString& name, const QString& host);

// A program and its arguments.
struct lab_command {
    QString program;
    QStringList arguments;
};

// The command a terminal runs: an interactive bash in the lab's sandbox as the lab's
// root. Its changes reach the lab's records after every command, and while it runs
// terminal_open() is true, however the terminal program was started.
lab_command terminal_command(const lab_place& place);
bool terminal_open(const lab_place& place);

struct script_run {
    int exit_code = -1;
    QString output; // standard output, then standard error
};

// Whether owners, groups and special modes a script gives are kept for the lab.
// A look at the lab drops them, so that it never writes over a terminal's work.
enum class lab_changes { kept, dropped };

// Runs a bash script in the lab's sandbox as root and waits for it.
script_run run_in_lab(const lab_place& place, const QString& script, int seconds = lab_command_seconds,
                      lab_changes changes = lab_changes::kept);

// Throws the lab folder away and builds the lab afresh: the base system (the
// host's loader and tool settings, the lab's own accounts, nsswitch, hosts,
// fstab), then the lab's starting state. Empty on success, otherwise why not.
QString create_lab(const lab_place& place, const linux_lab& lab);

// True when the lab folder holds a lab that was built completely.
bool lab_exists(const lab_place& place);

// Deletes the lab folder.
void remove_lab(const lab_place& place);

} // namespace zelto::linuxlab
