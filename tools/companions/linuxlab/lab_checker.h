#pragma once

#include "lab_sandbox.h"

#include <QString>
#include <QStringList>

#include <vector>

// Grading a lab from its state: every answer key is worked out inside the lab's
// sandbox (through fakeroot, so owners and groups are the lab's), the way an
// administrator would look (stat, getent, systemd-analyze verify, findmnt --verify).
//
//   exists:/p   yes | no              type:/p   file | directory | symlink | other | missing
//   mode:/p     four octal digits     owner:/p, group:/p   a name (or a number)
//   link:/p     the link's target     line:/p   the line when the file has it (blanks
//                                               count as one), else "missing"
//   unit:/p     ok when systemd-analyze verify accepts the unit with its drop-ins and
//               says nothing; invalid otherwise
//   fstab:/p    ok when findmnt --verify accepts the table; invalid otherwise
//   output:/p   what the program prints when run (blanks and line ends as one blank)
//   user:u      yes | no              shell:u, home:u   the passwd field
//   groups:u    the groups listing u as a member, sorted, comma-separated, or "none"
//   members:g   g's members, sorted, comma-separated, or "none"
//   crontab:u   the line when u's crontab has it, else "missing"
//   acl:/p      the access ACL's entry with the tag and qualifier of the expected
//               one ("user:maria:rw-", "mask::r-x"), as getfacl prints it, or "missing"
//   defacl:/p   the same for the default ACL of a folder
namespace zelto::linuxlab {

struct answer_key {
    QString key;
    QString value; // what the key is expected to read
};

// "key=value" lines (answers.txt) as keys; lines without "=" are left out.
std::vector<answer_key> answer_keys_of(const QStringList& lines);

struct key_state {
    QString key;
    QString expected;
    QString reported; // as the engine reads it: at most 59 characters
    bool holds = false;
};

// The state of each key in the lab. A key the checker does not know reads "unknown
// key"; a failed sandbox reports every key as "not checked".
std::vector<key_state> check_lab(const lab_place& place, const std::vector<answer_key>& keys);

// The checker as a script, for running it in one sandbox session after other work:
// the script prints one "index=value" line for each key it can check, and
// read_check_output() fills in `states` from those lines.
struct lab_check {
    QString script;
    std::vector<key_state> states;
};
lab_check prepare_check(const std::vector<answer_key>& keys);
void read_check_output(const QString& output, std::vector<key_state>& states);

// What a lab with these keys cannot be checked without: the first program the check
// of one of its keys runs that is not installed, named with its package, as a
// message for the student; empty when every one is there.
QString missing_check_program(const std::vector<answer_key>& keys);

// The result file of the keys: "[general]" with key=reported lines, CR LF.
QString result_file_text(const std::vector<key_state>& states);

} // namespace zelto::linuxlab
