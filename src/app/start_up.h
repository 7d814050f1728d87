#pragma once

#include <QStringList>

namespace zelto {

// What the program sets up before its first window: the start-up argument, the real
// message boxes and document opener, and the study saver behind the start window's
// study-saver argument.
void prepare_run(const QStringList& arguments);

} // namespace zelto
