#pragma once

#include <QString>

// Reading one value from an INI file by the rules of the Windows private-profile
// reader that the simulators' result files were made for:
//  - section and key names match without regard to case; blanks around them, in the
//    file and in the names asked for, do not count;
//  - the first section of the name decides, and in it the first line of the key;
//  - the value is the text after the first "=", with blanks and tabs around it
//    removed and one pair of matching quotes (" or ') around it dropped; a ";" in
//    the value is part of it, and a line that begins with ";" never matches a key;
//  - the read has a 60-character buffer: at most 59 characters come back;
//  - a missing file, section or key gives the default, the file's own path (cut
//    the same way);
//  - the text read is cut at its first NUL and trimmed of blanks.
// The file is read as UTF-8, as Latin-1 when it is not valid UTF-8; a byte-order
// mark is skipped.
namespace zelto {

inline constexpr int ini_buffer_size = 60;

QString read_ini_value(const QString& section, const QString& key, const QString& file);

// The path of an existing file named `name` in `folder` (which ends in a separator),
// matching every part of the name without regard to case; folder + name when there
// is none. "Sims/OUT.ini" finds "sims/out.ini".
QString path_any_case(const QString& folder, const QString& name);

// Deletes every file in the folder whose name matches `name` without regard to case.
void remove_any_case(const QString& folder, const QString& name);

} // namespace zelto
