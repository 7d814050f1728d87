/*
 * Runs a callback once, after a widget's next paint or after a time limit. paint_watch filters
 * every event of the application. When a paint reaches the widget or a widget inside it, the
 * filter is removed and run is queued. Otherwise a single-shot timer calls run at latest_ms.
 */
#include "shell/ui/after_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zelto {

namespace {

class paint_watch : public QObject {
  public:
    paint_watch(QWidget* widget, std::function<void()> then, int latest_ms)
        : QObject(QCoreApplication::instance()), widget_(widget), then_(std::move(then)) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(latest_ms, this, &paint_watch::run);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // widget_ is a QPointer, so a destroyed widget reads null; its paints are ignored and the
        // timer still fires.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !widget_.isNull()) {
            auto* painted = static_cast<QWidget*>(watched);
            if (painted == widget_ || widget_->isAncestorOf(painted)) {
                QCoreApplication::instance()->removeEventFilter(this);
                // Queued: this paint is handled first.
                QTimer::singleShot(0, this, &paint_watch::run);
            }
        }
        // Returning false lets every event, this paint included, reach its target.
        return false;
    }

  private:
    void run() {
        // Both the paint and the timer can call run; ran_ makes the second call do nothing.
        if (ran_) {
            return;
        }
        ran_ = true;
        QCoreApplication::instance()->removeEventFilter(this);
        then_();
        deleteLater();
    }

    QPointer<QWidget> widget_;
    std::function<void()> then_;
    bool ran_ = false;
};

} // namespace

void run_after_next_paint(QWidget* widget, std::function<void()> then, int latest_ms) {
    // With no application or no widget there is no paint to wait for, so then runs at once.
    if (QCoreApplication::instance() == nullptr || widget == nullptr) {
        then();
        return;
    }
    new paint_watch(widget, std::move(then), latest_ms);
}

} // namespace zelto
