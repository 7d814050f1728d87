/*
 * Shows one picture file scaled to fit the widget and centred in it. show_file reads the file once
 * into original_ and notes whether it is SVG. render runs after each show_file and each resize and
 * derives picture_ for the current size. paintEvent only draws picture_, or a message naming the
 * file when it could not be read.
 */
#include "review/ui/fitted_picture.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace zelto {

fitted_picture::fitted_picture(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

bool fitted_picture::show_file(const QString& path) {
    file_ = path;
    QImageReader reader(path);
    // The reader is used up by read(), so render opens a fresh reader on file_ each time it draws
    // an SVG again.
    scalable_ = reader.format() == "svg" || reader.format() == "svgz";
    original_ = reader.read();
    render();
    update();
    return !original_.isNull();
}

void fitted_picture::render() {
    picture_ = QImage();
    // If nothing was read, or the widget has no area yet, picture_ stays empty and the paint draws
    // nothing or the message.
    if (original_.isNull() || width() <= 0 || height() <= 0) {
        return;
    }
    QSize target = original_.size();
    // Other pictures only ever shrink. For example, 800x600 in a 400x400 widget becomes 400x300,
    // while 200x100 stays 200x100. An SVG always fills the widget.
    if (scalable_ || target.width() > width() || target.height() > height()) {
        target.scale(size(), Qt::KeepAspectRatio);
    }
    if (scalable_) {
        // Drawn again at the size it is shown, in the screen's device pixels, so lines
        // and text stay sharp at any scale factor.
        const qreal ratio = std::max<qreal>(1.0, devicePixelRatioF());
        QImageReader reader(file_);
        reader.setScaledSize((QSizeF(target) * ratio).toSize());
        picture_ = reader.read();
        picture_.setDevicePixelRatio(ratio);
    } else if (target == original_.size()) {
        picture_ = original_;
    } else {
        picture_ = original_.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
}

void fitted_picture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (picture_.isNull()) {
        // The message appears only when a path was given and its read failed. An empty path, or a
        // widget not yet sized, paints blank.
        if (!file_.isEmpty() && original_.isNull()) {
            painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("The picture %1 cannot be shown.").arg(file_));
        }
        return;
    }
    const QSize shown = picture_.deviceIndependentSize().toSize();
    // The picture is centred by its shown size rather than its pixel count. For example, 400x300
    // in a 500x400 widget is drawn at (50, 50).
    const QPoint origin((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    painter.drawImage(origin, picture_);
}

void fitted_picture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    render();
}

} // namespace zelto
