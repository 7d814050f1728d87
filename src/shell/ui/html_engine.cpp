#include "shell/ui/html_engine.h"

#include "shell/browser_module.h"

#include <QCoreApplication>
#include <QLibrary>

namespace zelto {

namespace {

// The engine draws through an OpenGL context shared with the application's, which
// the application object makes only when asked before it exists; the engine module is
// loaded later. Every program with an HTML view asks here, as it starts.
void share_opengl_contexts() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_COREAPP_STARTUP_FUNCTION(share_opengl_contexts)

} // namespace

std::unique_ptr<html_engine> make_html_engine(QWidget* parent, html_engine_events events, QString* failure) {
    // A module that is missing, cut short or not a library is never loaded: the loader
    // would map a cut file past its end, and the program would die at its first page.
    static QLibrary module;
    static make_html_engine_function make = nullptr;
    if (make == nullptr) {
        const QString path = browser_module_path();
        if (const std::optional<QString> problem = browser_module_problem(path)) {
            if (failure != nullptr) {
                *failure = path + QLatin1Char(' ') + *problem;
            }
            return nullptr;
        }
        module.setFileName(path);
        make = reinterpret_cast<make_html_engine_function>(module.resolve(make_html_engine_symbol));
    }
    if (make == nullptr) {
        if (failure != nullptr) {
            *failure = module.errorString();
        }
        return nullptr;
    }
    static bool started = false;
    if (started) {
        return std::unique_ptr<html_engine>(make(parent, std::move(events)));
    }
    // The engine starts with its first view and reads its switches then. A quiz shows
    // hundreds of pages, each a new document whose scripts leave garbage behind: the
    // engine is asked to keep its script heap small (over 392 questions its processes
    // grow by about 30 MB instead of about 100 MB). Switches given in the environment
    // come after ours and win; the environment is as it was once the engine runs.
    started = true;
    const char* const variable = "QTWEBENGINE_CHROMIUM_FLAGS";
    const bool was_set = qEnvironmentVariableIsSet(variable);
    const QByteArray given = qgetenv(variable);
    qputenv(variable, "--js-flags=--optimize-for-size " + given);
    std::unique_ptr<html_engine> engine(make(parent, std::move(events)));
    if (was_set) {
        qputenv(variable, given);
    } else {
        qunsetenv(variable);
    }
    return engine;
}

} // namespace zelto
