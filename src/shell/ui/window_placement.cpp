/*
 * Restores a window's remembered place per exam and keeps it current. place_window reads the
 * stored text, fits the rectangle to the current screens' available areas and applies it. It also
 * attaches a single place_keeper child that watches the window's events and writes the place back
 * when the window is hidden or closed.
 */
#include "shell/ui/window_placement.h"

#include "shell/ui/window_helpers.h"
#include "shell/window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zelto {

namespace {

// Watches its window and writes its place when the window goes out of sight.
class place_keeper : public QObject {
  public:
    // Parented to the window, so it dies with it; the object name is what place_window searches
    // for on later calls.
    place_keeper(QWidget* window, setting key, const QString& part_number)
        : QObject(window), window_(window), key_(key), part_number_(part_number) {
        setObjectName(QStringLiteral("place_keeper"));
        window->installEventFilter(this);
    }
    void retarget(setting key, const QString& part_number) {
        key_ = key;
        part_number_ = part_number;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_) {
            // Nothing is saved before the first Show, so hiding a window that was never on screen
            // cannot overwrite the stored place.
            if (event->type() == QEvent::Show) {
                shown_ = true;
            } else if ((event->type() == QEvent::Hide || event->type() == QEvent::Close) && shown_) {
                remember();
            }
        }
        // Returns false so the window still receives every event.
        return false;
    }

  private:
    void remember() const {
        // A minimised window's geometry is not where the student left it, so the stored place is
        // kept.
        if (window_->isMinimized()) {
            return;
        }
        const bool maximized = window_->isMaximized();
        // For a maximised window the normal geometry is stored, so a later restore has a size to
        // return to.
        const window_place place{maximized ? window_->normalGeometry() : window_->geometry(), maximized};
        if (place.normal.isValid()) {
            save_exam_setting(key_, part_number_, window_place_text(place));
        }
    }

    QWidget* window_;
    setting key_;
    QString part_number_;
    bool shown_ = false;
};

QList<QRect> screen_areas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas << screen->availableGeometry();
    }
    return areas;
}

} // namespace

bool place_window(QWidget* window, setting key, const QString& part_number) {
    if (!window || part_number.isEmpty()) {
        center_form(window);
        return false;
    }
    // A repeated call on the same window retargets the existing keeper rather than adding a second
    // one that would save twice.
    if (auto* keeper =
            window->findChild<place_keeper*>(QStringLiteral("place_keeper"), Qt::FindDirectChildrenOnly)) {
        keeper->retarget(key, part_number);
    } else {
        new place_keeper(window, key, part_number);
    }
    const std::optional<window_place> remembered = window_place_of(get_exam_setting(key, part_number));
    const std::optional<QRect> fitted =
        remembered ? fitted_to_screens(remembered->normal, screen_areas()) : std::nullopt;
    if (!fitted) {
        center_form(window);
        return false;
    }
    window->setGeometry(*fitted);
    if (remembered->maximized) {
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }
    return true;
}

} // namespace zelto
