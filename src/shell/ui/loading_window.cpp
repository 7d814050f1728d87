/*
 * Builds a fixed 280×110 borderless tool window, filled blue with two bold, centred white lines.
 * The window appears without being activated or taking focus, so keyboard input stays with the
 * window beneath it.
 */
#include "shell/ui/loading_window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zelto {

loading_window::loading_window(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("loading"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Needed for the palette's Window colour to be painted behind the labels.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(46, 118, 171));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 20, 32, 20);
    for (const char* text : {"Please Wait,", "Loading ......"}) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        QFont font(QStringLiteral("Arial"), 14, QFont::Bold);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    setFixedSize(280, 110);
}

} // namespace zelto
