// A history entry inserted into any existing report file: no crash, the earlier
// report is kept whole in "temp.hist", and the new report is the old header line,
// one new entry line, then every old byte after the header, unchanged.

#include "fuzz_check.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "shell/services.h"
#include "support/service_doubles.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace zelto;

namespace {

QByteArray read_all(const QString& name) {
    QFile file(name);
    fuzz_check(file.open(QIODevice::ReadOnly), "the file is there");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    static const bool ready = [] {
        services().install(std::make_unique<settable_clock>(QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))));
        test_info.part_number = QStringLiteral("61820");
        test_info.test_title = QStringLiteral("Network Basics");
        quiz_state.student_name = QStringLiteral("JANE");
        quiz_state.quiz_choice = 2;
        quiz_state.quiz_length = 20;
        quiz_state.right_count = 15;
        return true;
    }();
    fuzz_check(ready, "set up");

    // The report names are relative: the working folder is the scratch folder for the
    // run, and the previous one again afterwards (libFuzzer's own paths may be relative).
    const QString previous_folder = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const auto back = qScopeGuard([&] { QDir::setCurrent(previous_folder); });

    const QByteArray old_report(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString report = history_report_name();
    {
        QFile file(report);
        fuzz_check(file.open(QIODevice::WriteOnly) && file.write(old_report) == old_report.size(),
                   "the old report is written");
    }
    save_history({QStringLiteral(" 75%")}, {QStringLiteral("Addressing")});

    fuzz_check(read_all(QStringLiteral("temp.hist")) == old_report, "temp.hist is the old report");
    const QByteArray new_report = read_all(report);
    const qsizetype header_end = old_report.indexOf('\n');
    const QByteArray header = header_end < 0 ? old_report + "\r\n" : old_report.left(header_end + 1);
    const QByteArray rest = header_end < 0 ? QByteArray() : old_report.mid(header_end + 1);
    fuzz_check(new_report.startsWith(header), "the old header comes first");
    fuzz_check(new_report.endsWith(rest), "every old entry follows, unchanged");
    const QByteArray entry = new_report.mid(header.size(), new_report.size() - header.size() - rest.size());
    fuzz_check(entry.startsWith("<p><b> Quiz B - Results:</b><br>") && entry.endsWith("\r\n") &&
                   entry.count('\n') == 1,
               "one new entry line between them");
    return 0;
}
