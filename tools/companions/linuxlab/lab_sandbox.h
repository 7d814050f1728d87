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
// any other user fails. Every command of a lab with faked ids therefore runs under
// fakeroot, whose state file (kept beside the lab's tree) records the owners, groups
// and special modes given to each file across sessions; stat, ls, find and the
// checker read them back through it. Files on disk stay the student's own, so a lab
// folder can always be deleted.
//
// A lab with mapped ids (ACLs need real ids) runs in a user namespace whose root is
// the student and whose ids 1 to 65536 are a range of the host's: the student's
// subordinate ids from /etc/subuid and /etc/subgid, handed to the namespace by the
// setuid newuidmap and newgidmap, or, for root, which writes the map itself, its own
// subordinate range or else mapped_root_start. bubblewrap then runs inside that
// namespace. Files on disk get ids of the range, so the lab folder is deleted from
// inside a namespace with the same map.
namespace zelto::linuxlab {

// Limits of every sandbox: the size of one file, of all the lab's files together (so
// that a runaway command cannot fill the student's disk: the lab's commands are
// stopped when its folders grow past it), and how long a command may run.
constexpr qint64 lab_file_size_limit = 64LL * 1024 * 1024;
constexpr qint64 lab_folder_size_limit = 256LL * 1024 * 1024;
constexpr int lab_terminal_seconds = 4 * 60 * 60;
constexpr int lab_command_seconds = 60;

// Empty when this desktop can run the sandboxes of labs with these ids, otherwise a
// message for the student naming what is missing (a program, a package, user
// namespaces, subordinate ids).
QString sandbox_problem(lab_ids ids = lab_ids::faked);

// How many ids a namespace with mapped ids maps, from 1 up, to a range of the host's.
constexpr qint64 mapped_id_count = 65536;
// Root's range when /etc/subuid lists none for it: above the ranges useradd hands
// out (up to 600100000), so that no account's own namespaces reach root's labs.
constexpr qint64 mapped_root_start = 1000000000;

// Where the ids 1 to 65535 of a namespace with mapped ids start on the host, or why
// the account cannot have them.
struct id_mapping {
    qint64 uid_start = -1;
    qint64 gid_start = -1;
    QString problem;
};

// The account and what the system offers it: the contents of /etc/subuid and
// /etc/subgid, and whether newuidmap and newgidmap are installed.
struct id_owner {
    uint uid = 0;
    QString user;
    QString subuid;
    QString subgid;
    bool has_map_programs = false;
};

id_mapping mapping_for(const id_owner& owner);

struct lab_place {
    QString folder; // the lab's folder: "tree" (the lab's files) and "state"
    QString host;   // the lab's host name
    qint64 size_limit = lab_folder_size_limit;
    lab_ids ids = lab_ids::faked;
};

// The lab folder for lab `name` in the working folder.
lab_place lab_place_in(const QString& working_folder, const QString& name, const QString& host,
                       lab_ids ids = lab_ids::faked);

// A program and its arguments.
struct lab_command {
    QString program;
    QStringList arguments;
};

// The command a terminal runs: an interactive bash in the lab's sandbox as the lab's
// root. Its changes reach the lab's records after every command, and while it runs
// terminal_open() is true, however the terminal program was started.
//
// `start` names this start of a terminal. Its shell records the name in the lab as
// it begins, under the lock, so that terminal_started() is true from then on, also
// once the shell has ended: a shell that came and went between two looks at the lock
// is told from a terminal program that has not shown its shell yet. Read
// terminal_started() before terminal_open(): true and then false means it has ended.
lab_command terminal_command(const lab_place& place, const QString& start = QString());
bool terminal_open(const lab_place& place);
bool terminal_started(const lab_place& place, const QString& start);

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

// Deletes the lab folder, files with ids of the mapped range included.
void remove_lab(const lab_place& place);

} // namespace zelto::linuxlab
