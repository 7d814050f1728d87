/*
 * Starts a companion program. It builds the Qt application, installs the desktop services and asks
 * the caller's factory for a window made from the command line. It then places that window over
 * its owner, shows it and runs the event loop.
 */
#include "companion_main.h"

#include "shell/services.h"
#include "shell/ui/qt_dialogs.h"
#include "window_over_owner.h"

#include <QApplication>

namespace zelto::companion {

QString program_folder() {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/');
}

int run_companion(int& argc, char** argv, const QString& application_name,
                  const std::function<std::unique_ptr<QWidget>(const QStringList& arguments)>& open_window) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(application_name);
    install_desktop_services();
    const std::unique_ptr<QWidget> window = open_window(QApplication::arguments());
    if (!window) {
        return 1;
    }
    // Placing comes before show(), as place_over_owner expects, so the window first appears where
    // it belongs.
    place_over_owner(window.get());
    window->show();
    return QApplication::exec();
}

} // namespace zelto::companion
