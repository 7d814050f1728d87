#include "saver/ui/saver_host.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace zelto {

namespace {

// The screen saver's window, when one hands it over; nullptr otherwise.
QWindow* screen_saver_window() {
    static QWindow* host = []() -> QWindow* {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) {
            return nullptr;
        }
        bool ok = false;
        const WId id = qEnvironmentVariable("XSCREENSAVER_WINDOW").trimmed().toULongLong(&ok, 0);
        return ok && id != 0 ? QWindow::fromWinId(id) : nullptr;
    }();
    return host;
}

QSize screen_size(QWidget* window) {
    QScreen* screen = window && window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(800, 600);
}

} // namespace

// A screen saver's window covers the screen. The platform does not always report a
// foreign window's size; the screen's size stands in then.
QSize saver_host_size(QWidget* window) {
    if (QWindow* host = screen_saver_window()) {
        const QSize size = host->geometry().size();
        if (!size.isEmpty()) {
            return size;
        }
    }
    return screen_size(window);
}

void show_in_saver_host(QWidget* window) {
    if (QWindow* host = screen_saver_window()) {
        window->setAttribute(Qt::WA_NativeWindow);
        window->winId();
        window->windowHandle()->setParent(host);
        window->setGeometry(QRect(QPoint(0, 0), saver_host_size(window)));
        window->show();
        return;
    }
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        window->setGeometry(screen->geometry());
    }
    window->showFullScreen();
}

} // namespace zelto
