/*
 * Converts a window's place to settings text and back, and checks a remembered rectangle against
 * today's screens. fitted_to_screens takes the first screen that shows enough of the window's top
 * strip and pulls the rectangle inside that screen.
 */
#include "shell/window_place.h"

#include <QStringList>

#include <algorithm>

namespace zelto {

namespace {

// How much of the window's top edge must be on a screen for the student to grab it.
constexpr int title_height = 30;
constexpr int grab_width = 100;

} // namespace

QString window_place_text(const window_place& place) {
    const QRect& r = place.normal;
    QString text = QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    if (place.maximized) {
        text += QStringLiteral(" max");
    }
    return text;
}

std::optional<window_place> window_place_of(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Accepts exactly four numbers, or four numbers followed by the word max; e.g. "10 20 800 600
    // max" parses as maximised.
    if (parts.size() != 4 && !(parts.size() == 5 && parts[4] == QLatin1String("max"))) {
        return std::nullopt;
    }
    int numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toInt(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    // A zero or negative width or height counts as malformed.
    if (numbers[2] <= 0 || numbers[3] <= 0) {
        return std::nullopt;
    }
    return window_place{QRect(numbers[0], numbers[1], numbers[2], numbers[3]), parts.size() == 5};
}

std::optional<QRect> fitted_to_screens(const QRect& remembered, const QList<QRect>& screens) {
    const QRect title(remembered.x(), remembered.y(), remembered.width(),
                      std::min(title_height, remembered.height()));
    for (const QRect& screen : screens) {
        const QRect shared = title.intersected(screen);
        // Needs 100 pixels of the top 30-pixel strip on one screen, or the whole width of a
        // narrower window.
        if (shared.isEmpty() || shared.width() < std::min(grab_width, remembered.width())) {
            continue;
        }
        QRect fitted(remembered.topLeft(), remembered.size().boundedTo(screen.size()));
        // The size is capped at the screen's first, so the clamp range is never empty; e.g. left
        // 1800 and width 400 on a 0–1919 screen moves to 1520.
        fitted.moveLeft(std::clamp(fitted.left(), screen.left(), screen.right() + 1 - fitted.width()));
        fitted.moveTop(std::clamp(fitted.top(), screen.top(), screen.bottom() + 1 - fitted.height()));
        return fitted;
    }
    return std::nullopt;
}

} // namespace zelto
