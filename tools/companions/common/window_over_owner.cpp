/*
 * Works out where a companion window's frame goes and then puts it there. frame_over_owner is pure
 * geometry over a given list of screens. place_over_owner gathers the screens (primary first), the
 * window's size and the owner's frame from the environment, then resizes and moves the window. The
 * owner's frame counts only when its centre lies on some screen.
 */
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
    // Integer halving; a size larger than the rectangle gives a negative offset, so the point lies
    // before the rectangle's start.
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

} // namespace

QRect frame_over_owner(const QSize& size, const QString& owner_frame, const QList<QRect>& screens) {
    if (screens.isEmpty()) {
        // With no screens, the size is kept unfitted at the origin.
        return {QPoint(), size};
    }
    QRect area = screens.front();
    QRect over = area;
    if (const std::optional<window_place> owner = window_place_of(owner_frame)) {
        for (const QRect& screen : screens) {
            if (screen.contains(owner->normal.center())) {
                area = screen;
                over = owner->normal;
                break;
            }
        }
    }
    // The size is cut to the screen first, so each clamp below has its lower bound at or below its
    // upper bound.
    const QSize fitted = size.boundedTo(area.size());
    const QPoint centred = centred_in(fitted, over);
    // right() and bottom() are the last pixel, hence the + 1: on a 1920-wide screen at 0, an
    // 800-wide frame starts at most at 1120.
    return {QPoint(std::clamp(centred.x(), area.left(), area.right() + 1 - fitted.width()),
                   std::clamp(centred.y(), area.top(), area.bottom() + 1 - fitted.height())),
            fitted};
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
    // The size must be settled before it is read, or frame_over_owner would fit a size the window
    // will not have.
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize(); // as showing it would
    }
    const QRect frame =
        frame_over_owner(window->frameGeometry().size(), qEnvironmentVariable(owner_frame_variable), screens);
    if (frame.size() != window->frameGeometry().size()) {
        window->resize(frame.size()); // its layout keeps what it cannot do without
    }
    window->move(frame.topLeft());
}

} // namespace zelto::companion
