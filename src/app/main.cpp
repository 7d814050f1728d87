#include "app/navigator.h"
#include "app/start_up.h"
#include "app/ui/welcome_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelto"));
    QApplication::setQuitOnLastWindowClosed(false);

    zelto::prepare_run(QApplication::arguments());
    zelto::navigator windows;
    zelto::load_welcome();
    return QApplication::exec();
}
