#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <optional>

namespace zelto {

// Where a window was left: its normal (not maximised) rectangle and whether it was
// maximised, as kept in the settings store.
struct window_place {
    QRect normal;
    bool maximized = false;
    bool operator==(const window_place&) const = default;
};

// "left top width height", with " max" when maximised.
QString window_place_text(const window_place& place);
// Nothing for an empty, malformed or empty-sized value.
std::optional<window_place> window_place_of(const QString& text);

// The remembered rectangle on the screens (their available areas) as they are now:
// nothing when the top of the window, where its title bar is, lies on no screen;
// otherwise the rectangle shrunk to that screen and moved into it where it sticks out.
std::optional<QRect> fitted_to_screens(const QRect& remembered, const QList<QRect>& screens);

} // namespace zelto
