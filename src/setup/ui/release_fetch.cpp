/*
 * Resolves the fetch function in the network module by its symbol name and calls it; if the symbol
 * cannot be resolved, the returned text stays empty.
 */
#include "setup/ui/release_fetch.h"

#include "shell/program_module.h"

namespace zelto {

QString fetch_release_text(const QUrl& address, int timeout_ms, QString* module_failure) {
    const auto fetch = reinterpret_cast<fetch_text_function>(
        program_module_function(QString::fromLatin1(network_module), fetch_text_symbol, module_failure));
    QString text;
    if (fetch != nullptr) {
        fetch(address, timeout_ms, &text);
    }
    return text;
}

} // namespace zelto
