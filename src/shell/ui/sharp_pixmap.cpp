/*
 * Makes blank pixmaps whose device-pixel size is the logical size times the screen scale, and
 * marks them with that ratio.
 */
#include "shell/ui/sharp_pixmap.h"

#include <QGuiApplication>

#include <cmath>

namespace zelto {

QPixmap sharp_pixmap(QSize size) {
    return sharp_pixmap(size, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QPixmap sharp_pixmap(QSize size, qreal device_pixel_ratio) {
    const qreal ratio = std::max<qreal>(1.0, device_pixel_ratio);
    // Rounds up, so 15×15 at ratio 1.5 gives 23×23 device pixels. Ratios below 1 count as 1.
    QPixmap picture(QSize(static_cast<int>(std::ceil(size.width() * ratio)),
                          static_cast<int>(std::ceil(size.height() * ratio))));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

} // namespace zelto
