#pragma once

#include <QString>

namespace zelto {

// The path of the file called `name` in `folder`, matched without regard to case:
// the companion programs and the engine call the same result file "out.ini" in
// one place and "OUT.ini" in another. A file spelt exactly as asked wins; among
// other spellings the first in name order. When no such file exists, the path as
// asked (folder + name), so that callers can create it or report it.
QString find_file_any_case(const QString& folder, const QString& name);

} // namespace zelto
