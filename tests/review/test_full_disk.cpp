// A disk that fills up, or a file that may grow no further, while a quiz ends: the
// results window still comes up, the student's earlier history report and results
// file stay exactly as they were, no half-written file is left behind, and once
// there is room again the next quiz is saved with every earlier entry.

#include "app/navigator.h"
#include "app/window_loading.h"
#include "content/records.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "shell/file_replace.h"
#include "shell/ui/forms.h"
#include "support/fault_injection.h"
#include "support/test_support.h"

#include <QAction>
#include <QDir>
#include <QTest>

#include <memory>

using namespace zelto;

namespace {

QByteArray read_bytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A quiz of `length` questions of the fixture exam in the real question window, its
// first page shown. The set-up window (a stand-in) stays loaded while a quiz runs.
void start_quiz(testing::workspace& ws, int length) {
    // The last quiz's question window goes first, and the set-up window with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!forms::loaded(forms::pick_a_quiz)) {
        auto* setup = new QWidget;
        setup->setObjectName(forms::pick_a_quiz);
        forms::set(forms::pick_a_quiz, setup);
    }
    testing::load_fixture_exam(ws);
    testing::set_up_quiz(length, ws.clock().now());
    quiz_state.student_name = QStringLiteral("JANE");
    quest_window* q = load_quest();
    q->show();
    q->show_quest();
}

// "End and Grade This Quiz": the results file, the results window, the history entry.
void end_quiz() {
    loaded_quest()->findChild<QAction*>(QStringLiteral("menu_quittest"))->trigger();
}

void finish_quiz(testing::workspace& ws, int length) {
    start_quiz(ws, length);
    end_quiz();
}

} // namespace

class test_full_disk : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void cleanup() {
        for (const QString& name : {forms::quest, forms::finalscore, forms::pick_a_quiz}) {
            forms::unload(name);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void no_room_keeps_the_history_and_results_data() {
        QTest::addColumn<bool>("small_file_system");
        // A real full disk: a small tmpfs, mounted by the test (root and mount needed).
        QTest::newRow("full file system") << true;
        // A file-size limit (RLIMIT_FSIZE, SIGXFSZ ignored): every write past it fails.
        QTest::newRow("file-size limit") << false;
    }
    void no_room_keeps_the_history_and_results() {
        QFETCH(bool, small_file_system);
        testing::workspace ws;
        const QString folder = ws.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        std::unique_ptr<testing::mounted_tmpfs> disk;
        if (small_file_system) {
            disk = std::make_unique<testing::mounted_tmpfs>(folder, QStringLiteral("size=128k"));
            if (!disk->mounted()) {
                QSKIP("mounting a small file system needs root and mount");
            }
        }
        QVERIFY(QDir::setCurrent(folder));

        finish_quiz(ws, 3);
        const QString report_name = history_report_name();
        const QString results_name = results_file_name();
        const QByteArray report = read_bytes(report_name);
        const QByteArray results = read_bytes(results_name);
        QCOMPARE(report.count('\n'), 2); // the header and one entry
        QCOMPARE(results.count('\n'), 1000);
        QStringList files_before = QDir(folder).entryList(QDir::Files);
        files_before.removeOne(QStringLiteral("error.log"));

        forms::unload(forms::finalscore);
        start_quiz(ws, 4);
        {
            std::unique_ptr<testing::file_size_limit> limit;
            if (small_file_system) {
                testing::fill_disk(folder);
            } else {
                limit = std::make_unique<testing::file_size_limit>(256);
            }
            end_quiz();
        }
        QVERIFY(forms::loaded(forms::finalscore));
        QVERIFY(forms::get(forms::finalscore)->isVisible());
        // The student is told once, however many of the files failed.
        QCOMPARE(ws.dialogs().shown_texts().filter("could not be saved").size(), 1);
        QCOMPARE(read_bytes(report_name), report);
        QCOMPARE(read_bytes(results_name), results);
        QStringList files_after = QDir(folder).entryList(QDir::Files);
        files_after.removeOne(QStringLiteral("filler"));
        files_after.removeOne(QStringLiteral("error.log"));
        QCOMPARE(files_after, files_before); // no half-written copy left behind

        // Room again: the next quiz is saved, the first entry still there.
        QFile::remove(QDir(folder).filePath(QStringLiteral("filler")));
        forms::unload(forms::finalscore);
        finish_quiz(ws, 2);
        const QByteArray after = read_bytes(report_name);
        QCOMPARE(after.count('\n'), 3);
        QVERIFY(after.endsWith(report.mid(report.indexOf('\n') + 1)));
        QDir::setCurrent(ws.path()); // out of the folder before it is unmounted
    }

    // Room for a small report but not for the copy of a large one: the report is
    // never rebuilt from an earlier "temp.hist" (another student's, or an older one).
    void a_failed_scratch_copy_never_costs_the_report() {
        testing::workspace ws;
        const QString folder = ws.file(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(folder));
        testing::mounted_tmpfs disk(folder, QStringLiteral("size=512k"));
        if (!disk.mounted()) {
            QSKIP("mounting a small file system needs root and mount");
        }
        QVERIFY(QDir::setCurrent(folder));
        testing::load_fixture_exam(ws);
        testing::set_up_quiz(3, ws.clock().now());
        quiz_state.student_name = QStringLiteral("JANE");
        QByteArray report = "<html><center><h2> History Report for JANE </h2></center></html>\r\n";
        for (int i = 0; i < 1000; ++i) {
            report += "<p><b> Quiz A - Results:</b><br> 50%&nbsp;&nbsp;(1/2) an earlier entry</p>\r\n";
        }
        testing::write_text(history_report_name(), QString::fromLatin1(report));
        testing::write_text(QStringLiteral("temp.hist"), QStringLiteral("<html>another student</html>\r\n"));
        testing::write_text(QStringLiteral("room"), QString(16 * 1024, QLatin1Char('x')));
        testing::fill_disk(folder);
        QVERIFY(QFile::remove(QStringLiteral("room")));

        try {
            save_history({}, {});
        } catch (const file_error&) {
        }
        QCOMPARE(read_bytes(history_report_name()), report);
        QDir::setCurrent(ws.path());
    }
};

QTEST_MAIN(test_full_disk)
#include "test_full_disk.moc"
