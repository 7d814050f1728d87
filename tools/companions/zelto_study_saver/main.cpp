// zelto_study_saver: the program a screen saver runs. Reads which exam was set as
// screen saver and where the program is from the program's settings and starts it in study-saver mode ("aaaa"
// + the part number). It stays while the study saver runs, so that a screen saver that stops it (as
// xscreensaver does when the user comes back) stops the study saver too.

#include "shell/settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTextStream>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t stop_requested = 0;

void request_stop(int) {
    stop_requested = 1;
}

void watch_for_stop_signals() {
    struct sigaction action {};
    action.sa_handler = request_stop;
    sigemptyset(&action.sa_mask);
    for (const int signal_number : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(signal_number, &action, nullptr);
    }
}

// True while the process runs: it exists and is no zombie waiting to be reaped.
bool running(pid_t pid) {
    if (::kill(pid, 0) != 0) {
        return false;
    }
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    const qsizetype name_end = line.lastIndexOf(')');
    return name_end < 0 || line.mid(name_end + 2, 1) != "Z";
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream errors(stderr);

    const QString which_test = zelto::get_setting(zelto::setting::saver_exam);
    const QString where_test = zelto::get_setting(zelto::setting::saver_program);
    if (where_test.isEmpty()) {
        errors << "zelto_study_saver: no exam has been set as screen saver yet "
                  "(use \"Set as DEFAULT Screen Saver\" in the practice test).\n";
        return 1;
    }

    watch_for_stop_signals();
    qint64 pid = 0;
    if (!QProcess::startDetached(where_test, {QStringLiteral("aaaa") + which_test}, QString(), &pid) ||
        pid <= 0) {
        errors << "zelto_study_saver: could not start " << where_test << "\n";
        return 1;
    }
    const auto study_saver = static_cast<pid_t>(pid);
    while (!stop_requested && running(study_saver)) {
        ::usleep(200 * 1000);
    }
    if (stop_requested) {
        ::kill(study_saver, SIGTERM);
    }
    return 0;
}
