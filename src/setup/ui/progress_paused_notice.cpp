/*
 * Adds a dismissible status-bar line to a main window saying progress tracking is paused, using
 * the text from tracking_paused_notice(); if that text is empty, the window is left untouched. The
 * bar holds a wrapping, selectable label that takes the spare width and a permanent "Got it"
 * button that hides the bar. The window is then made taller by the wrapped line's height, so its
 * existing content keeps its size.
 */
#include "setup/ui/progress_paused_notice.h"

#include "progress/tracking_pause.h"

#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace zelto {

void show_progress_paused_notice(QMainWindow* window) {
    const QString notice = tracking_paused_notice();
    if (notice.isEmpty()) {
        return;
    }
    auto* bar = new QStatusBar(window);
    bar->setObjectName(QStringLiteral("progress_paused_bar"));
    bar->setSizeGripEnabled(false);
    auto* line = new QLabel(notice, bar);
    line->setObjectName(QStringLiteral("progress_paused"));
    line->setTextFormat(Qt::PlainText);
    line->setWordWrap(true);
    line->setTextInteractionFlags(Qt::TextSelectableByMouse);
    line->setMargin(4);
    auto* dismiss = new QPushButton(QStringLiteral("&Got it"), bar);
    dismiss->setObjectName(QStringLiteral("progress_paused_dismiss"));
    dismiss->setAutoDefault(false);
    dismiss->setToolTip(QStringLiteral("Hide this notice; it comes back at the next start until a quiz is "
                                       "recorded again"));
    bar->addWidget(line, 1);
    bar->addPermanentWidget(dismiss);
    QObject::connect(dismiss, &QPushButton::clicked, bar, &QWidget::hide);
    window->setStatusBar(bar);
    // The window grows by the line (wrapped to the window's width) rather than
    // squeezing its tabs.
    const int text_width = window->width() - dismiss->sizeHint().width() -
                           3 * bar->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    // The growth is the taller of the wrapped label at that width and the button, plus 4; for
    // example, a 38 px label beside a 30 px button grows the window by 42.
    const int grown = qMax(line->heightForWidth(text_width), dismiss->sizeHint().height()) + 4;
    window->resize(window->width(), window->height() + grown);
}

} // namespace zelto
