#pragma once

// Time and memory as the end-to-end harness measures them. The driver passes the
// moment it started a child process in ZELTO_E2E_T0_NS (CLOCK_MONOTONIC, shared by
// every process of the machine), so that a child can tell how long after its own
// start a window appeared.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <ctime>
#include <unistd.h>

namespace zelto::bench {

inline std::int64_t monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline constexpr const char* start_variable = "ZELTO_E2E_T0_NS";

// Milliseconds since this process was started: since the driver started it, or else
// since the kernel's record of the process start (to the clock tick).
inline double ms_since_process_start() {
    const QByteArray passed = qgetenv(start_variable);
    if (!passed.isEmpty()) {
        return double(monotonic_ns() - passed.toLongLong()) / 1e6;
    }
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double start_s = fields.value(19).toDouble() / double(sysconf(_SC_CLK_TCK)); // field 22
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return (double(boot.tv_sec) + double(boot.tv_nsec) / 1e9 - start_s) * 1e3;
}

// A "Vm..." line of /proc/<pid>/status in MB (0 when it cannot be read).
inline double status_mb(const QString& pid, const char* key) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key)) {
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

} // namespace zelto::bench
