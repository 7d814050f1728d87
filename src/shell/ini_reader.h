#pragma once

#include <QString>

class QIODevice;

// Reading the result files that the simulators and exercise players leave behind,
// with the rules of the Windows private-profile reader the grading was built on:
//  - section and key names are compared without regard to case (blanks around
//    them do not count);
//  - the value is the text after the first "=" of the key's line, with blanks and
//    tabs around it removed and one pair of matching surrounding quotes (" or ')
//    dropped; lines that begin with ";" are comments;
//  - the first section of a name and its first line of the key decide;
//  - the read has a 60-character buffer, so at most 59 characters come back;
//  - a missing file, section or key gives the default, which is the file's own
//    path (as asked), cut to the same 59 characters;
//  - the text read is cut at its first NUL and trimmed of blanks.
// The file name (its last path component) is matched without regard to case.
// Files are read as UTF-8, or as Latin-1 when they are not valid UTF-8.
namespace zelto {

inline constexpr int ini_buffer_size = 60;

QString read_ini_value(const QString& section, const QString& key, const QString& file);

// The value of the key in the first section of that name in an open INI text (the
// rules above, without the buffer and the default), or a null string when there is none.
QString find_ini_value(QIODevice& ini, const QString& section, const QString& key);

// The path of an existing file named `name` in `folder` (which ends in a separator),
// matching every part of the name without regard to case; folder + name when there
// is none. "Sims/OUT.ini" finds "sims/out.ini".
QString path_any_case(const QString& folder, const QString& name);

// Deletes every file in the folder whose name matches `name` without regard to case.
void remove_any_case(const QString& folder, const QString& name);

} // namespace zelto
