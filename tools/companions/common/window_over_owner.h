#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace zelto::companion {

// Where a window of `size` (its frame) goes: centred over the owner's frame, given as
// "left top width height" (the program that started this one sets it), no larger than
// the screen under the owner's centre and moved onto it where it would stick out.
// Without an owner, or with one on no screen, centred on the first screen.
QRect frame_over_owner(const QSize& size, const QString& owner_frame, const QList<QRect>& screens);

// Moves the window there, with the owner frame read from the environment. Called
// before the window is first shown.
void place_over_owner(QWidget* window);

} // namespace zelto::companion
