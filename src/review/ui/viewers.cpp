/*
 * Builds the two modeless viewers on a shared base. viewer_window reparents the given content
 * widget, adds the Close button, and lays both out on every resize by margins fixed in its
 * constructor. exhibit_window and diagram_window pass an html_view or a fitted_picture and their
 * sizes in twips, then keep a typed pointer to that content.
 */
#include "review/ui/viewers.h"

#include "review/ui/fitted_picture.h"
#include "shell/error_log.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/window_helpers.h"

#include <QPushButton>
#include <QResizeEvent>

namespace zelto {

namespace {

// The content's top-left corner inside the window, in pixels.
constexpr int content_left = 8;
constexpr int content_top = 8;

} // namespace

viewer_window::viewer_window(const QString& name, QWidget* content, QSize design_size, QSize minimum_size,
                             QSize button_size)
    : content_(content) {
    setObjectName(name);
    setWindowTitle(name);
    setWindowFlags(Qt::Window);

    // Reparenting makes the window own the content and delete it with itself.
    content_->setParent(this);
    command1_ = new QPushButton(QStringLiteral("&Close"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->resize(button_size);
    // Close only hides the window, so it and its content remain for the next showing.
    connect(command1_, &QPushButton::clicked, this, [this] { ignore_failure([this] { hide(); }); });

    // The distances a resize keeps, taken from the design: content margins and the
    // button's distance from the bottom edge.
    const int gap = 6;
    // Worked example: with a 25-pixel button, the height margin is 8+6+25+6 = 45 and the button
    // distance is 25+3+2 = 30. A 400-high window then gets 355-high content and a button top at
    // 370.
    content_width_margin_ = 2 * content_left;
    content_height_margin_ = content_top + gap + button_size.height() + gap;
    button_bottom_distance_ = button_size.height() + gap / 2 + 2;
    // resizeEvent reads the margins, so they are set before the first resize.
    resize(design_size);
    setMinimumSize(minimum_size);
}

void viewer_window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    repaint();
    // While minimized, the layout is left alone so the content keeps its last size.
    if (isMinimized()) {
        return;
    }
    const int w = width();
    const int h = height();
    ignore_failure([&] {
        // max(0, …) keeps the sizes non-negative when the window is smaller than its margins.
        content_->setGeometry(content_left, content_top, std::max(0, w - content_width_margin_),
                              std::max(0, h - content_height_margin_));
    });
    // The button is centred across the width: a 100-wide button in a 600-wide window sits at x =
    // 250.
    ignore_failure([&] { command1_->move((w - command1_->width()) / 2, h - button_bottom_distance_); });
}

exhibit_window::exhibit_window()
    : viewer_window(forms::exhibit, new html_view, QSize(twips(10005), twips(5550)),
                    QSize(twips(10125), twips(5955)), QSize(twips(1455), twips(375))) {
    // The base holds the html_view created above only as a QWidget; the cast recovers its type.
    text1_ = static_cast<html_view*>(content());
    text1_->setObjectName(QStringLiteral("text1"));
}

diagram_window::diagram_window()
    : viewer_window(forms::diagram, new fitted_picture, QSize(twips(10920), twips(7050)),
                    QSize(twips(11040), twips(7455)), QSize(twips(1695), twips(375))) {
    image1_ = static_cast<fitted_picture*>(content());
    image1_->setObjectName(QStringLiteral("Image1"));
    close_button()->setDefault(true);
}

} // namespace zelto
