/*
 * Draws caption buttons as pictures and shows them through a QAbstractButton that paints the
 * pressed picture while the mouse button is held down and shown_ otherwise. The constructor draws
 * the normal and pressed pictures once, at 150×40. Entering the button switches shown_ to the
 * pressed picture. restore_from_disabled_slot puts back the disabled slot's picture, or the normal
 * one when that slot is empty.
 */
#include "shell/ui/picture_button.h"

#include "shell/ui/sharp_pixmap.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zelto {

QPixmap draw_button_picture(const QString& caption, bool pressed, QSize size) {
    QPixmap picture = sharp_pixmap(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, pressed ? QColor(255, 196, 64) : QColor(250, 250, 250));
    fill.setColorAt(1, pressed ? QColor(222, 142, 16) : QColor(196, 214, 232));
    QPainterPath shape;
    // Inset by 1.5 so the 2-pixel outline, which is centred on the edge, stays inside the picture.
    shape.addRoundedRect(QRectF(1.5, 1.5, size.width() - 3, size.height() - 3), 9, 9);
    p.fillPath(shape, fill);
    p.setPen(QPen(pressed ? QColor(140, 80, 0) : QColor(24, 70, 110), 2));
    p.drawPath(shape);
    QFont font(QStringLiteral("Arial"), 11, QFont::Bold);
    p.setFont(font);
    p.setPen(pressed ? QColor(60, 30, 0) : QColor(16, 52, 90));
    QString text = caption;
    // "&Start" is drawn as "Start"; the marker only serves the access key.
    text.remove(QLatin1Char('&'));
    // The pressed caption sits one pixel lower, which makes it look sunken.
    p.drawText(QRect(QPoint(0, pressed ? 1 : 0), size), Qt::AlignCenter, text);
    return picture;
}

picture_button::picture_button(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption); // the "&" gives the access key
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    const QSize size(150, 40);
    set_normal_picture(draw_button_picture(caption, false, size));
    pressed_ = draw_button_picture(caption, true, size);
    setFixedSize(size);
}

void picture_button::set_normal_picture(const QPixmap& p) {
    normal_ = p;
    shown_ = p;
    update();
}

void picture_button::show_hover_picture() {
    shown_ = pressed_;
    update();
}

void picture_button::restore_from_disabled_slot() {
    shown_ = disabled_.isNull() ? normal_ : disabled_;
    update();
}

QSize picture_button::sizeHint() const {
    // The device-independent size gives logical pixels even when sharp_pixmap made a high-density
    // picture.
    return normal_.deviceIndependentSize().toSize();
}

void picture_button::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, isDown() ? pressed_ : shown_);
    if (hasFocus()) {
        p.setPen(QPen(QColor(255, 255, 255), 1, Qt::DotLine));
        // The dotted focus ring is drawn inside the outline.
        p.drawRoundedRect(rect().adjusted(4, 4, -5, -5), 6, 6);
    }
}

void picture_button::enterEvent(QEnterEvent*) {
    show_hover_picture();
}

} // namespace zelto
