#include "window_over_owner.h"

#include "shell/program_start.h"
#include "shell/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace zelto::companion {

namespace {

QPoint centred_in(const QSize& size, const QRect& area) {
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

} // namespace

QPoint position_over_owner(const QSize& size, const QString& owner_frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        return {};
    }
    if (const std::optional<window_place> owner = window_place_of(owner_frame)) {
        const QPoint centre = owner->normal.center();
        for (const QRect& screen : screens) {
            if (!screen.contains(centre)) {
                continue;
            }
            const QPoint over = centred_in(size, owner->normal);
            // On the screen where it fits; a window larger than the screen keeps its top left on it.
            return {std::max(screen.left(), std::min(over.x(), screen.right() + 1 - size.width())),
                    std::max(screen.top(), std::min(over.y(), screen.bottom() + 1 - size.height()))};
        }
    }
    return centred_in(size, screens.front());
}

void place_over_owner(QWidget* window) {
    QList<QRect> screens;
    if (const QScreen* primary = QGuiApplication::primaryScreen()) {
        screens << primary->availableGeometry();
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) {
            screens << screen->availableGeometry();
        }
    }
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize(); // as showing it would
    }
    const QString owner = qEnvironmentVariable(owner_frame_variable);
    window->move(position_over_owner(window->frameGeometry().size(), owner, screens));
}

} // namespace zelto::companion
