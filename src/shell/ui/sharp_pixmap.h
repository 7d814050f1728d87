#pragma once

#include <QPixmap>
#include <QSize>

namespace zelto {

// An empty picture of `size` (in the window's pixels) with as many device pixels as
// the screens have per window pixel, so that what is drawn into it stays sharp at a
// scale factor of 1.5 or 2. Paint into it in window pixels as usual.
QPixmap sharp_pixmap(QSize size);
QPixmap sharp_pixmap(QSize size, qreal device_pixel_ratio);

} // namespace zelto
