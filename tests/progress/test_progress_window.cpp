// The progress window: three quizzes give three points and the pass line, the weak
// category heads the table, a question to study opens through the window's signal,
// and the File menu writes the charts and the attempts. With ZELTO_SCREENSHOT_DIR set
// it also leaves pictures of the window at two screen sizes, light and dark.

#include "content/records.h"
#include "progress/finished_quiz_recorder.h"
#include "progress/ui/progress_window.h"
#include "progress/ui/progress_wiring.h"
#include "progress_samples.h"
#include "shell/browser_module.h"
#include "support/test_support.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace zelto;

// Shows real widgets, so it runs under QTEST_MAIN with a full QApplication, and finds controls by
// their object names.
class test_progress_window : public QObject {
    Q_OBJECT

  private slots:
    void three_quizzes_drawn() {
        testing::workspace ws;
        progress_window window;
        // The attempts are given before the window is sized and shown; the wait for exposure lets
        // the charts lay themselves out.
        window.show_attempts(testing::three_quizzes(), QStringLiteral("JANE"),
                             QStringLiteral("Network Basics"));
        window.resize(1100, 720);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto* scores = window.findChild<QChartView*>(QStringLiteral("score_chart"));
        QVERIFY(scores);
        const auto series = scores->chart()->series();
        // Series order matters for the casts below: 0 is the score line, 1 is the points and 2 is
        // the pass mark.
        QCOMPARE(series.size(), 3); // line, points, pass mark
        // One point for each of the three sample quizzes.
        QCOMPARE(static_cast<QLineSeries*>(series[0])->count(), 3);
        const auto* pass = static_cast<QLineSeries*>(series[2]);
        // The pass mark is a flat line at the samples' pass percent of 80, so both of its ends sit
        // at 80.
        QCOMPARE(pass->at(0).y(), 80.0);
        QCOMPARE(pass->at(1).y(), 80.0);

        const auto* table = window.findChild<QTableWidget*>(QStringLiteral("weak_categories"));
        // Two categories, with Routing weakest in row 0; column 3 holds its never-right count of 2
        // (questions r1 and r2).
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("Routing"));
        QCOMPARE(table->item(0, 3)->text(), QStringLiteral("2"));

        auto* study = window.findChild<QListWidget*>(QStringLiteral("study_next"));
        // The spy is attached before the key press so that the emission is caught.
        QSignalSpy chosen(&window, &progress_window::question_chosen);
        study->setFocus();
        study->setCurrentRow(0);
        // Return on the current row chooses it; row 0 is r1, the question missed most often.
        QTest::keyClick(study, Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("r1"));

        QVERIFY(window.export_charts_png(ws.file(QStringLiteral("charts.png"))));
        QVERIFY(!QImage(ws.file(QStringLiteral("charts.png"))).isNull());
        QVERIFY(window.export_attempts_csv(ws.file(QStringLiteral("attempts.csv"))));
        // The file holds a header line plus one line for each of the three attempts.
        QCOMPARE(testing::read_lines(ws.file(QStringLiteral("attempts.csv"))).size(), 4);
    }

    // Without a usable chart module the window still lists the weak categories and the
    // questions to study; the charts' place says what is wrong and what to reinstall.
    void without_the_chart_module_the_lists_remain_data() {
        QTest::addColumn<QByteArray>("module");
        QTest::addColumn<QString>("problem");
        // An empty module means no file is written, so the module is missing.
        QTest::newRow("missing") << QByteArray() << "is missing";
        // Plain text under the library's name cannot be loaded, so the module is reported as
        // damaged.
        QTest::newRow("not a library") << QByteArray("charts, not code") << "is damaged";
    }
    void without_the_chart_module_the_lists_remain() {
        QFETCH(QByteArray, module);
        QFETCH(QString, problem);
        testing::workspace ws;
        QTemporaryDir program_folder;
        if (!module.isEmpty()) {
            testing::write_text(program_folder.filePath("zelto_charts.so"), QString::fromLatin1(module));
        }
        // Module loading is pointed at the temporary folder; the guard resets it to empty even
        // when a check returns early.
        set_browser_module_folder(program_folder.path());
        const auto folder_back = qScopeGuard([] { set_browser_module_folder(QString()); });
        progress_window window;
        window.show_attempts(testing::three_quizzes(), QStringLiteral("JANE"),
                             QStringLiteral("Network Basics"));

        // Without the module, no chart view is created at all.
        QVERIFY(!window.findChild<QChartView*>());
        const auto* why = window.findChild<QLabel*>(QStringLiteral("charts_unavailable"));
        QVERIFY(why);
        // The message includes the full module path, so it depends on where the temporary folder
        // was made.
        QCOMPARE(why->text(), "The charts cannot be shown: the module " + program_folder.path() +
                                  "/zelto_charts.so " + problem +
                                  ". Please reinstall the program (package zelto-practice-tests).");
        QCOMPARE(window.findChild<QTableWidget*>(QStringLiteral("weak_categories"))->rowCount(), 2);
        // Each study item carries its question key under Qt::UserRole.
        QCOMPARE(window.findChild<QListWidget*>(QStringLiteral("study_next"))->item(0)->data(Qt::UserRole),
                 QVariant(QStringLiteral("r1")));
    }

    // The first time the window opens over the window it was opened from, fitted to the
    // screen (800 x 800 here, narrower than the window's designed size); after that it
    // comes back where the student left it for this exam.
    void the_window_comes_back_where_it_was_left() {
        testing::workspace ws;
        set_progress_arguments({}); // the records of this working folder
        // Resets the progress arguments however the slot ends.
        const auto records_closed = qScopeGuard([] { set_progress_arguments({}); });
        // The position is remembered per exam, so the part number decides which saved geometry
        // applies.
        test_info.part_number = QStringLiteral("61820");
        QWidget owner;
        owner.setGeometry(100, 100, 600, 400);
        owner.show();
        const auto opened = [&owner] { return open_progress_window(&owner); };
        progress_window* window = opened();
        QVERIFY(window);
        // On the first opening, the frame must fit inside the available screen area.
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(window->frameGeometry()));
        window->setGeometry(20, 30, 700, 500);
        const QRect left = window->geometry();
        window->close(); // and gone
        // Sending the deferred deletes destroys the closed window now, so the next open builds a
        // new one whose geometry can only come from what was remembered.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        window = opened();
        QVERIFY(window);
        QCOMPARE(window->geometry(), left);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The data tag becomes part of the picture's file name.
    void screenshots_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dark");
        QTest::newRow("1366x768") << QSize(1366, 768) << false;
        QTest::newRow("1920x1080") << QSize(1920, 1080) << false;
        QTest::newRow("dark") << QSize(1366, 768) << true;
    }
    void screenshots() {
        QFETCH(QSize, size);
        QFETCH(bool, dark);
        const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOT_DIR");
        if (folder.isEmpty()) {
            QSKIP("ZELTO_SCREENSHOT_DIR is not set");
        }
        // The application palette is saved so the dark row does not change the palette for later
        // tests.
        const QPalette previous = QApplication::palette();
        if (dark) {
            QPalette p;
            p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
            p.setColor(QPalette::WindowText, Qt::white);
            p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
            p.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
            p.setColor(QPalette::Text, Qt::white);
            p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
            p.setColor(QPalette::ButtonText, Qt::white);
            p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
            QApplication::setPalette(p);
        }
        {
            progress_window window;
            window.show_attempts(testing::three_quizzes(), QStringLiteral("JANE"),
                                 QStringLiteral("Zelto Networking Fundamentals"));
            // Dividing by the device pixel ratio makes the grabbed image the requested pixel size;
            // for example, 1366x768 at ratio 2 becomes a 683x384 window.
            window.resize(size / qApp->devicePixelRatio());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // A short wait lets the charts finish painting before the grab.
            QTest::qWait(50);
            // For example, the dark row at ratio 1 gives progress_dark_scale1.png.
            const QString name = QStringLiteral("%1/progress_%2_scale%3.png")
                                     .arg(folder, QString::fromLatin1(QTest::currentDataTag()))
                                     .arg(qApp->devicePixelRatio());
            QVERIFY(window.grab().save(name));
        }
        QApplication::setPalette(previous);
    }
};

// The progress window is a widget, so this test needs a full QApplication rather than the GUI-less
// main.
QTEST_MAIN(test_progress_window)
#include "test_progress_window.moc"
