#pragma once

#include <QString>

#include <optional>

// A Linux lab: the little system the student works on, written by the bank's
// authors in data/zeltodata/labs/<name>.linux.
//
//   # comment
//   host=files01                          the lab's host name (the prompt shows it)
//   ids=mapped                            real owners and ACLs (see lab_ids); default faked
//   group=devs|2001|alice,bob             name|gid|members (members optional)
//   account=alice|1001|/bin/bash|devs     name|uid|shell|supplementary groups (optional)
//   dir=/srv/share|2770|root|devs         path|mode|owner|group
//   file=/etc/motd|0644|root|root|Hello\n path|mode|owner|group|content ("\n", "\\")
//   link=/srv/current|/srv/release-2      path|target
//   [setup]
//   any bash lines, run as root after the lines above
//
// Accounts get a home under /home and a group of their own name with the uid as
// gid; groups are created before accounts. Everything is made with the system's
// own tools (groupadd, useradd, install, chown, ln) inside the lab's sandbox.
namespace zelto::linuxlab {

// How a lab keeps owners and groups: in fakeroot's records, the files on disk staying
// the student's own (every lab that needs no more), or as real ids in a user
// namespace with a range of ids mapped, which ACLs need (setfacl refuses an id the
// namespace does not map, and fakeroot does not keep ACLs).
enum class lab_ids { faked, mapped };

struct linux_lab {
    QString host = QStringLiteral("lab");
    lab_ids ids = lab_ids::faked;
    QString setup_script; // bash, run as root in a fresh lab
};

struct lab_reading {
    std::optional<linux_lab> lab;
    QString problem; // why there is no lab: "line N: reason"
};

lab_reading parse_linux_lab(const QString& text);
lab_reading read_linux_lab(const QString& path);

// `text` quoted for bash as one word.
QString shell_quoted(const QString& text);

} // namespace zelto::linuxlab
