/*
 * Answers the command line and returns its status before any application exists; otherwise
 * prepares the run, then creates the navigator before the start window loads, so that window's
 * load is heard and wired.
 */
#include "app/browser_warm_up.h"
#include "app/navigator.h"
#include "app/start_up.h"
#include "app/window_loading.h"
#include "content/command_line.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (const auto status = zelto::answer_command_line(argc, argv)) {
        return *status;
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelto"));
    // The run ends through an explicit exit (navigator::exit_cleanup), not when the last window
    // closes.
    QApplication::setQuitOnLastWindowClosed(false);

    zelto::prepare_run(QApplication::arguments());
    zelto::warm_up_browser_after_setup_window();
    zelto::navigator windows;
    zelto::load_welcome();
    return QApplication::exec();
}
