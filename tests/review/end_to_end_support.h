#pragma once

// What the end-to-end tests of the performance-based questions share: xdotool on
// the virtual display and finding a question of the shipped banks by its lab.
#include "content/bank_loader.h"
#include "content/compiled_bank.h"
#include "content/records.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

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

} // namespace zelto::testing
