#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QWidget;

namespace zelto::companion {

// Top-left of a window of `size` (its frame) centred over the owner's frame, given as
// "left top width height" (the program that started this one sets it), and moved onto
// the screen under the owner's centre where it would stick out. Without an owner, or
// with one on no screen, the window is centred on the first screen.
QPoint position_over_owner(const QSize& size, const QString& owner_frame, const QList<QRect>& screens);

// Moves the window there, with the owner frame read from the environment. Called
// before the window is first shown.
void place_over_owner(QWidget* window);

} // namespace zelto::companion
