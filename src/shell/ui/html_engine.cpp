#include "shell/ui/html_engine.h"

#include "shell/browser_module.h"

#include <QCoreApplication>
#include <QLibrary>

#include <mutex>

namespace zelto {

namespace {

// The engine draws through an OpenGL context shared with the application's, which
// the application object makes only when asked before it exists; the engine module is
// loaded later. Every program with an HTML view asks here, as it starts.
void share_opengl_contexts() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}
Q_COREAPP_STARTUP_FUNCTION(share_opengl_contexts)

// The module, loaded once. A load may run on another thread while the windows go on.
struct engine_module {
    std::mutex lock;
    QLibrary library;
    make_html_engine_function make = nullptr;
};

engine_module& the_module() {
    static engine_module module;
    return module;
}

make_html_engine_function resolve_module(QString* failure) {
    // A module that is missing, cut short or not a library is never loaded: the loader
    // would map a cut file past its end, and the program would die at its first page.
    engine_module& module = the_module();
    const std::lock_guard<std::mutex> held(module.lock);
    if (module.make == nullptr) {
        const QString path = browser_module_path();
        if (const std::optional<QString> problem = browser_module_problem(path)) {
            if (failure != nullptr) {
                *failure = path + QLatin1Char(' ') + *problem;
            }
            return nullptr;
        }
        module.library.setFileName(path);
        module.make =
            reinterpret_cast<make_html_engine_function>(module.library.resolve(make_html_engine_symbol));
        if (module.make == nullptr && failure != nullptr) {
            *failure = module.library.errorString();
        }
    }
    return module.make;
}

} // namespace

bool load_html_engine_module(QString* failure) {
    return resolve_module(failure) != nullptr;
}

std::unique_ptr<html_engine> make_html_engine(QWidget* parent, html_engine_events events, QString* failure) {
    const make_html_engine_function make = resolve_module(failure);
    if (make == nullptr) {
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
