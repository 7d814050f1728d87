// A program killed while it writes the history report or the results file leaves
// each file either as it was or as it was going to be, never cut: a helper program
// (history_writer) writes both in a loop and is killed at random moments. Two copies
// of it finishing quizzes of one student at the same time keep every entry.

#include "shell/file_update_lock.h"
#include "support/test_support.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

namespace {

const QString report = QStringLiteral("history.61820.JANE.htm");
const QString results = QStringLiteral("61820.JANE.results");
const QByteArray header =
    "<html><center><h2> History Report for JANE </h2><h3> Network Basics </h3></center>Best "
    "Possible Result 100%<hr align=left width=100% size=15 NOSHADE COLOR=RED><hr><p>&nbsp;"
    "</p></html>\r\n";

QByteArray read_bytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The entries of a whole report (newest first), or an explanation of what is wrong.
QString check_report(const QByteArray& text, QByteArrayList* entries) {
    if (!text.startsWith(header)) {
        return QStringLiteral("the header is not the first line");
    }
    if (!text.endsWith("\r\n")) {
        return QStringLiteral("the last line is cut");
    }
    *entries = text.mid(header.size()).split('\n');
    entries->removeLast(); // after the last line end
    for (const QByteArray& entry : *entries) {
        if (!entry.startsWith("<p><b> Quiz B - Results:</b><br>") ||
            !entry.endsWith("</table><p>&nbsp;</p>\r")) {
            return QStringLiteral("an entry is cut: ") + QString::fromLatin1(entry.left(80));
        }
    }
    return QString();
}

// "" when the results file is whole: 1000 lines, every flag the same.
QString check_results(const QByteArray& text) {
    const QByteArrayList lines = text.split('\n');
    if (lines.size() != 1001 || !lines.last().isEmpty()) {
        return QStringLiteral("%1 lines").arg(lines.size() - 1);
    }
    const QByteArray flag = lines.first().left(2);
    for (int k = 1; k <= 1000; ++k) {
        if (lines[k - 1] != flag + ", " + QByteArray::number(k) + '\r') {
            return QStringLiteral("line %1 is %2").arg(k).arg(QString::fromLatin1(lines[k - 1]));
        }
    }
    return QString();
}

} // namespace

class test_history_kill : public QObject {
    Q_OBJECT

  private slots:
    void killed_while_writing_the_files_leaves_them_whole() {
        zelto::testing::workspace ws;
        const QString writer = zelto::testing::app_folder() + QStringLiteral("history_writer");
        QVERIFY2(QFileInfo(writer).isExecutable(), qPrintable(writer));
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        qInfo("random seed %u", seed);

        // The kills fall within 40 ms of the start; while no round has been finished
        // yet (a sanitized build, a busy disk) the window doubles.
        int kill_window_ms = 40;
        QByteArrayList kept; // the entries of the report as the last kill left it
        for (int run = 1; run <= 100; ++run) {
            QProcess helper;
            helper.start(writer, {ws.path()});
            QVERIFY(helper.waitForStarted(10000));
            QVERIFY(helper.waitForReadyRead(10000));
            QTest::qSleep(static_cast<int>(random.bounded(kill_window_ms)));
            helper.kill();
            QVERIFY(helper.waitForFinished(10000));

            const QByteArray text = read_bytes(report);
            if (text.isEmpty()) {
                QVERIFY2(kept.isEmpty(), "the report is gone");
                kill_window_ms = std::min(2 * kill_window_ms, 10000);
                continue;
            }
            QByteArrayList entries;
            const QString fault = check_report(text, &entries);
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("run %1: %2").arg(run).arg(fault)));
            QVERIFY2(entries.size() >= kept.size(),
                     qPrintable(QStringLiteral("run %1: entries lost").arg(run)));
            QVERIFY2(entries.mid(entries.size() - kept.size()) == kept,
                     qPrintable(QStringLiteral("run %1: earlier entries changed").arg(run)));
            kept = entries;

            const QByteArray scratch = read_bytes(QStringLiteral("temp.hist"));
            QByteArrayList scratch_entries;
            QVERIFY2(check_report(scratch, &scratch_entries).isEmpty(), "temp.hist is cut");
            if (!QFile::exists(results)) {
                QVERIFY2(kept.isEmpty(), "the results file is gone");
                continue;
            }
            const QString results_fault = check_results(read_bytes(results));
            QVERIFY2(results_fault.isEmpty(),
                     qPrintable(QStringLiteral("run %1: results file: %2").arg(run).arg(results_fault)));
        }
        QVERIFY2(!kept.isEmpty(), "the writer never finished a round");
        qInfo("%d entries written in 100 runs", int(kept.size()));
    }

    // The save's lock file is QLockFile's to the byte, so that a copy of the program
    // that takes its locks with QLockFile waits for it rather than judging it stale,
    // and it is gone once given back.
    void the_update_lock_is_a_qlockfile_lock() {
        zelto::testing::workspace ws;
        QLockFile reference(QStringLiteral("reference.lock"));
        QVERIFY(reference.tryLock(0));
        const QByteArray expected = read_bytes(QStringLiteral("reference.lock"));
        reference.unlock();
        {
            const zelto::file_update_lock held(report);
            QCOMPARE(read_bytes(report + QStringLiteral(".lock")), expected);
            QLockFile other(report + QStringLiteral(".lock"));
            QVERIFY(!other.tryLock(0));
            QCOMPARE(other.error(), QLockFile::LockFailedError);
        }
        QVERIFY(!QFile::exists(report + QStringLiteral(".lock")));
        QLockFile after(report + QStringLiteral(".lock"));
        QVERIFY(after.tryLock(0));
    }

    void two_copies_finishing_at_once_keep_every_entry() {
        zelto::testing::workspace ws;
        const QString writer = zelto::testing::app_folder() + QStringLiteral("history_writer");
        // A wide report, so that reading and replacing it takes a while.
        QByteArray wide = header;
        const QByteArray old_entry = "<p><b> Quiz B - Results:</b><br> 50%&nbsp;&nbsp;(10/20)" +
                                     QByteArray(300, 'x') + "<table></table><p>&nbsp;</p>\r\n";
        for (int i = 0; i < 1000; ++i) {
            wide += old_entry;
        }
        QFile file(report);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(wide) == wide.size());
        file.close();

        const int finishes = 50;
        QProcess first;
        QProcess second;
        for (auto [copy, tag] : {std::pair{&first, "first"}, std::pair{&second, "second"}}) {
            copy->start(writer, {ws.path(), QString::number(finishes), QString::fromLatin1(tag)});
            QVERIFY(copy->waitForStarted(10000));
            QVERIFY(copy->waitForReadyRead(10000));
        }
        for (QProcess* copy : {&first, &second}) {
            copy->write("go\n");
        }
        for (QProcess* copy : {&first, &second}) {
            QVERIFY(copy->waitForBytesWritten(10000));
        }
        for (QProcess* copy : {&first, &second}) {
            QVERIFY(copy->waitForFinished(300000));
            QCOMPARE(copy->exitCode(), 0);
        }

        const QByteArray text = read_bytes(report);
        QVERIFY(text.startsWith(header));
        QCOMPARE(text.count(old_entry), 1000);
        QStringList missing;
        for (const char* tag : {"first", "second"}) {
            for (int round = 1; round <= finishes; ++round) {
                const QByteArray module =
                    QByteArray("<td>") + tag + ' ' + QByteArray::number(round) + "</td>";
                if (text.count(module) != 1) {
                    missing << QString::fromLatin1(module);
                }
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 entries lost: %2")
                                                   .arg(missing.size())
                                                   .arg(missing.join(QLatin1Char(' ')))));
        QVERIFY(check_results(read_bytes(results)).isEmpty());
    }
};

QTEST_GUILESS_MAIN(test_history_kill)
#include "test_history_kill.moc"
