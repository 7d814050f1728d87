/*
 * Builds the white framed box that shows a drawn logo, a red caption and the wrapped test name;
 * its size comes from the layout constants in twips, and callers move it about and change its text
 * only through set_test_info.
 */
#include "saver/ui/saver_logo_box.h"

#include "saver/saver_layout.h"
#include "shell/ui/sharp_pixmap.h"
#include "shell/ui/window_helpers.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zelto {

namespace {

// Draws the logo: a blue rounded square with a white letter on the left and the word-mark in the
// same blue to its right, on a transparent fill so the box's white shows through.
QPixmap product_logo(QSize size) {
    QPixmap picture = sharp_pixmap(size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 118, 171));
    // The square is height - 8 pixels on a side and starts 4 down, so a height of 44 gives a
    // 36-pixel square centred vertically.
    p.drawRoundedRect(QRectF(0, 4, size.height() - 8, size.height() - 8), 6, 6);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("Arial"), 18, QFont::Black));
    p.drawText(QRectF(0, 4, size.height() - 8, size.height() - 8), Qt::AlignCenter, QStringLiteral("Z"));
    p.setPen(QColor(46, 118, 171));
    p.setFont(QFont(QStringLiteral("Arial"), 22, QFont::Black));
    p.drawText(QRect(size.height() + 2, 0, size.width() - size.height(), size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZELTO"));
    return picture;
}

} // namespace

saver_logo_box::saver_logo_box(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Picture1"));
    // The size is fixed before the logo is drawn, because the logo's width is taken from width().
    setFixedSize(twips(saver_layout::logo_width), twips(saver_layout::logo_height));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFrameShape(QFrame::Box);
    setLineWidth(1);

    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("imgLogo"));
    // width() - 24 matches the 12-pixel left and right layout margins set below.
    logo_->setPixmap(product_logo(QSize(width() - 24, 44)));

    label1_ = new QLabel(QStringLiteral("Showing Questions From:"), this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    label1_->setStyleSheet(QStringLiteral("color: rgb(204, 0, 0);"));

    test_info_ = new QLabel(QStringLiteral("Test Info Here"), this);
    test_info_->setObjectName(QStringLiteral("lblTestinfo"));
    test_info_->setFont(QFont(QStringLiteral("Arial"), 10, QFont::Bold));
    test_info_->setStyleSheet(QStringLiteral("color: black;"));
    test_info_->setTextFormat(Qt::PlainText);
    test_info_->setWordWrap(true);
    test_info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(2);
    layout->addWidget(logo_);
    layout->addWidget(label1_);
    layout->addWidget(test_info_, 1);
}

void saver_logo_box::set_test_info(const QString& text) {
    test_info_->setText(text);
}

QString saver_logo_box::test_info() const {
    return test_info_->text();
}

} // namespace zelto
