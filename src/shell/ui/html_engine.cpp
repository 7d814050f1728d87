#include "shell/ui/html_engine.h"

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
    static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/zelto_browser"));
    static const auto make =
        reinterpret_cast<make_html_engine_function>(module.resolve(make_html_engine_symbol));
    if (make == nullptr) {
        if (failure != nullptr) {
            *failure = module.errorString();
        }
        return nullptr;
    }
    return std::unique_ptr<html_engine>(make(parent, std::move(events)));
}

} // namespace zelto
