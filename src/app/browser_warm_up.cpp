#include "app/browser_warm_up.h"

#include "quiz/question_page.h"
#include "shell/program_folders.h"
#include "shell/run_error.h"
#include "shell/ui/forms.h"
#include "shell/ui/prepared_html_engine.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace zelto {

namespace {

// The question window's first page: its priming file, then the page script and the
// prefix with no question in it (pictures, styles and scripts the prefix names are
// then loaded once already).
warm_up_page question_page_prefix() {
    warm_up_page page;
    page.first_address = program_folders.data_folder + QStringLiteral("blank.htm");
    page.base = QUrl::fromLocalFile(program_folders.data_folder);
    QString prefix;
    try {
        prefix = read_page_prefix();
    } catch (const run_error&) {
        // The question window reports the missing prefix itself.
    }
    page.html = build_page_script() + prefix + QStringLiteral("</body></html>");
    return page;
}

// Starts the preparation after the first paint of the window it watches, once the
// events that came with the paint have been handled.
class first_paint_watch : public QObject {
  public:
    explicit first_paint_watch(QWidget* window) : QObject(window) { window->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, [] { prepare_html_engine(question_page_prefix); });
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void warm_up_browser_after_setup_window() {
    QObject::connect(&forms::events(), &forms::registry_events::window_loaded,
                     [](const QString& name, QWidget* window) {
                         if (name == forms::pick_a_quiz) {
                             new first_paint_watch(window);
                         }
                     });
}

} // namespace zelto
