#pragma once

#include <QString>
#include <QUrl>

namespace zelto {

// Fetches a web address as text while the window keeps repainting (user input waits).
// A fetch that fails, or takes longer than the time allowed, gives "".
QString fetch_release_text(const QUrl& address, int timeout_ms = 5000);

} // namespace zelto
