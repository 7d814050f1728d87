#pragma once

#include <QString>

namespace zelto {

// The program's start-up argument (the first one after the program name), "" when none.
QString startup_argument();
// Tests and the start-up code set it explicitly.
void set_startup_argument(const QString& argument);

} // namespace zelto
