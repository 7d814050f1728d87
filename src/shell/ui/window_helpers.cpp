/*
 * Centres a window on its screen and closes windows by a fragment of their title. The program's
 * own top-level widgets are asked first. Then, on X11 with wmctrl installed, other applications'
 * windows are listed through wmctrl and closed by their id.
 */
#include "shell/ui/window_helpers.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace zelto {

void center_form(QWidget* window) {
    if (!window) {
        return;
    }
    // Falls back to the primary screen for a window not yet on one; with no screen at all, nothing
    // moves.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    // Uses the frame size, so the title bar is centred as well; e.g. a 400-wide frame on a
    // 1920-wide screen at x 0 goes to left 760.
    window->move(area.x() + (area.width() - size.width()) / 2,
                 area.y() + (area.height() - size.height()) / 2);
}

namespace {
// Other applications' windows on an X11 desktop: wmctrl lists them (id, desktop,
// host, title) and closes one gracefully by id. Without wmctrl only our own windows
// are asked.
void close_foreign_windows(const QString& text) {
    // Only the xcb platform has the X11 window manager that wmctrl talks to, so other platforms
    // stop here.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        return;
    }
    const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
    if (wmctrl.isEmpty()) {
        return;
    }
    QProcess list;
    list.start(wmctrl, {QStringLiteral("-l")});
    // Waits at most two seconds for the list; a hung or slow wmctrl leaves foreign windows open.
    if (!list.waitForFinished(2000)) {
        return;
    }
    const QStringList lines = QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.size() < 4) {
            continue;
        }
        // The title is everything from the fourth field on, inner spaces kept, cut to 255
        // characters as the program's own titles are.
        const QString title = line.section(QLatin1Char(' '), 3, -1, QString::SectionSkipEmpty).left(255);
        if (title.contains(text, Qt::CaseSensitive)) {
            QProcess::execute(wmctrl, {QStringLiteral("-i"), QStringLiteral("-c"), fields[0]});
        }
    }
}
} // namespace

void close_windows_titled(const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isWindow() && window->windowTitle().left(255).contains(text, Qt::CaseSensitive)) {
            window->close();
        }
    }
    close_foreign_windows(text);
}

} // namespace zelto
