#pragma once

#include <QString>
#include <QUrl>

namespace zelto {

// Fetches a web address as text while the window keeps repainting (user input waits).
// A fetch that fails, or takes longer than the time allowed, gives "". The fetch runs
// in a module of its own (zelto_network, beside the browser module), loaded by the
// first check, so that the program starts without the network library's; when the
// module cannot be used the result is "" and *module_failure (when given) says why.
QString fetch_release_text(const QUrl& address, int timeout_ms = 5000, QString* module_failure = nullptr);

// The module's entry point: the fetch above, its text into *text.
using fetch_text_function = void (*)(const QUrl& address, int timeout_ms, QString* text);
inline constexpr const char* fetch_text_symbol = "zelto_fetch_text";
inline constexpr const char* network_module = "zelto_network.so";

} // namespace zelto
