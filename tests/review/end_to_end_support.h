#pragma once

// What the end-to-end tests of the performance-based questions share: xdotool on
// the virtual display, finding a question of the shipped banks by its lab, and the
// set-up and clearing of each case.
#include "content/bank_loader.h"
#include "content/compiled_bank.h"
#include "content/records.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_state.h"
#include "shell/program_folders.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/types.h>

namespace zelto::testing {

constexpr int window_timeout_ms = 60000;

// Runs xdotool with an argument list; its output, or nothing when it failed or did
// not end in time (it is then killed).
inline std::optional<QString> xdotool(const QStringList& arguments) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(window_timeout_ms)) {
        p.kill();
        p.waitForFinished();
        return std::nullopt;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// Loads the first compiled bank that holds the question whose lab slot is `lab`
// (a device lab, or a Linux lab "<name>.linux") and returns its slot, or 0.
inline int load_bank_with_lab(const QString& lab) {
    for (int b = 0; b < compiled::bank_count; ++b) {
        run_bank(*compiled::banks[b]);
        for (int slot = 1; slot <= test_info.question_count; ++slot) {
            const question_rec& q = question_table[slot];
            if (q.diagrams[1] == QLatin1String("xxsim") && q.exhibits[2].trimmed() == lab) {
                return slot;
            }
        }
    }
    return 0;
}

// The first visible window whose title matches `title` (a regular expression), once
// it shows; empty when none did in time.
inline QString find_window(const QString& title) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), title})
        .value_or(QString())
        .section(QLatin1Char('\n'), 0, 0);
}

// Types a line into the focused window and presses Return ("type" and "key" take the
// rest of xdotool's command line: one call each).
inline void type_line(const QString& line) {
    QVERIFY(
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), line}).has_value());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}).has_value());
}

// The whole display, when ZELTO_SCREENSHOTS names a folder.
inline void screenshot(const QString& name) {
    const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"),
                           folder + QLatin1Char('/') + name + QStringLiteral(".png")});
    }
}

// One case of an end-to-end test: a workspace and no stale result file in the
// program folder, which the engine and the companion program share; at its end a
// companion the case failed to finish is ended by its process id.
class companion_case {
  public:
    companion_case() { QFile::remove(out_ini); }
    ~companion_case() {
        if (companion_pid > 0) {
            ::kill(static_cast<pid_t>(companion_pid), SIGTERM);
        }
        unload_quiz_windows();
        QFile::remove(out_ini);
    }
    companion_case(const companion_case&) = delete;
    companion_case& operator=(const companion_case&) = delete;

    // A quiz of one question, `slot` of the loaded bank, ready to start.
    void ask_only(int slot) {
        derive_question_numbers();
        program_folders.app_folder = app_folder();
        program_folders.data_folder = program_folders.app_folder + QStringLiteral("zeltodata/");
        set_up_quiz(1, ws.clock().now());
        quiz_state.ask_order[1] = static_cast<int16>(slot);
        question_table[slot].status = 3;
        load_setup_stand_in();
    }

    // True once the companion the case started has ended (or none was started).
    bool companion_ended() {
        if (companion_pid > 0 && ::kill(static_cast<pid_t>(companion_pid), 0) == 0) {
            return false;
        }
        companion_pid = 0;
        return true;
    }

    workspace ws;
    const QString out_ini = app_folder() + QStringLiteral("out.ini");
    qint64 companion_pid = 0;
};

} // namespace zelto::testing
