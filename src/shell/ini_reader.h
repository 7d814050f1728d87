#pragma once

#include <QString>

class QIODevice;

// Reading one value from an INI file the way the simulators' result files are read:
// section and key names match without regard to case, the value comes back trimmed
// and cut to 59 characters, and a missing file, section or key gives the file's own
// path (the default the reader is given).
namespace zelto {

QString read_ini_value(const QString& section, const QString& key, const QString& file);

// The raw value of the key in the first section of that name in an open INI text
// (quotes around it removed), or a null string when there is none.
QString find_ini_value(QIODevice& ini, const QString& section, const QString& key);

// The path of an existing file named `name` in `folder` (which ends in a separator),
// matching every part of the name without regard to case; folder + name when there
// is none. "Sims/OUT.ini" finds "sims/out.ini".
QString path_any_case(const QString& folder, const QString& name);

// Deletes every file in the folder whose name matches `name` without regard to case.
void remove_any_case(const QString& folder, const QString& name);

} // namespace zelto
