/*
 * Starts the Qt application. It records the first command-line argument and the full argument
 * list, and installs the dialog and desktop-opener services. It then fills the link hooks that tie
 * the shell to the study saver, the finished-quiz recorder, the progress window and the record
 * reset. Last, it shows the welcome window and runs the event loop.
 */
#include "progress/finished_quiz_recorder.h"
#include "progress/ui/progress_wiring.h"
#include "saver/ui/security_window.h"
#include "shell/progress_links.h"
#include "shell/services.h"
#include "shell/startup_arguments.h"
#include "shell/ui/qt_dialogs.h"
#include "shell/ui/study_saver_link.h"
#include "shell/ui/welcome_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Qt only honours this attribute when it is set before the QApplication is constructed.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zelto"));
    // Closing the last window does not end the event loop, so the program ends only when something
    // calls quit.
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = QApplication::arguments();
    zelto::set_startup_argument(arguments.size() > 1 ? arguments.at(1) : QString());
    zelto::services().install(std::make_unique<zelto::qt_dialogs>());
    zelto::services().install(std::make_unique<zelto::desktop_opener>());

    // The hooks are filled before the welcome window loads, so any window it opens finds them set.
    zelto::study_saver_link() = zelto::open_study_saver;
    zelto::set_progress_arguments(arguments);
    zelto::quiz_finished_link() = zelto::record_finished_quiz;
    zelto::progress_window_link() = zelto::open_progress_window;
    zelto::student_records_reset_link() = zelto::reset_records_of_current_student;

    zelto::load_welcome();
    return QApplication::exec();
}
