/*
 * Sets up what the program needs before its first window opens. It stores the second command-line
 * entry as the start-up argument, or an empty string when there is only the program path. It
 * installs the desktop services and passes the full argument list to the progress code. It then
 * binds the quiz-finished, progress-window and due-review links.
 */
#include "app/start_up.h"

#include "app/navigator.h"
#include "progress/due_review_lookup.h"
#include "progress/finished_quiz_recorder.h"
#include "setup/due_review_choice.h"
#include "shell/progress_links.h"
#include "shell/services.h"
#include "shell/startup_arguments.h"
#include "shell/ui/qt_dialogs.h"

namespace zelto {

void prepare_run(const QStringList& arguments) {
    set_startup_argument(arguments.size() > 1 ? arguments.at(1) : QString());
    install_desktop_services();
    set_progress_arguments(arguments);
    quiz_finished_link() = record_finished_quiz;
    progress_window_link() = [](QWidget* owner) {
        // With no current navigator the link does nothing, so asking for progress before one
        // exists is silent.
        if (navigator* windows = navigator::current()) {
            windows->show_progress_window(owner);
        }
    };
    // The lambda captures its own copy of the argument list, so later due-review lookups do not
    // depend on the caller's list.
    due_review_link() = [arguments](const QString& typed_name, QDate date) {
        return due_review_for_setup(arguments, typed_name, date);
    };
}

} // namespace zelto
