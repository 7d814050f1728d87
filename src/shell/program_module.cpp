/*
 * Loads optional program modules from the browser module's folder on demand.
 * program_module_function builds the path and checks the file with browser_module_problem. Only a
 * file that passes gets a QLibrary, which is kept for the life of the process in a static map
 * keyed by path. A mutex guards the map, so several threads may ask at once.
 */
#include "shell/program_module.h"

#include "shell/browser_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <map>
#include <memory>
#include <mutex>

namespace zelto {

QString program_module_path(const QString& file_name) {
    // QFileInfo::path() gives the folder without a trailing separator, so one is added.
    return QFileInfo(browser_module_path()).path() + QLatin1Char('/') + file_name;
}

QFunctionPointer program_module_function(const QString& file_name, const char* symbol, QString* failure) {
    // Per path: a module found damaged in one folder is looked for again in another.
    static std::mutex lock;
    static std::map<QString, std::unique_ptr<QLibrary>> loaded;
    const std::lock_guard<std::mutex> held(lock);
    const QString path = program_module_path(file_name);
    auto found = loaded.find(path);
    // A path that failed the check is never stored, so every later call checks it again, and a
    // file that has been replaced meanwhile can then load.
    if (found == loaded.end()) {
        if (const std::optional<QString> problem = browser_module_problem(path)) {
            if (failure != nullptr) {
                *failure = QDir::toNativeSeparators(path) + QLatin1Char(' ') + *problem;
            }
            return nullptr;
        }
        found = loaded.emplace(path, std::make_unique<QLibrary>(path)).first;
    }
    // resolve() loads the library on first use; on failure the entry stays in the map and
    // QLibrary's error string becomes the failure text.
    const QFunctionPointer function = found->second->resolve(symbol);
    if (function == nullptr && failure != nullptr) {
        *failure = found->second->errorString();
    }
    return function;
}

QString program_module_message(const QString& what, const QString& failure) {
    return QStringLiteral("%1: the module %2. Please reinstall the program (package zelto-practice-tests).")
        .arg(what, failure);
}

} // namespace zelto
