/*
 * Tests the shared companion code: the exercise read from the command line, plain names, result
 * files, the submit-on-close window and where a window opens. Each workspace records the dialogs
 * shown and answers them with a preset reply. The tests that make "out.ini" with a relative path
 * rely on the workspace being the current folder.
 */
#include "exercise_argument.h"
#include "load_failure.h"
#include "result_file.h"
#include "shell/program_start.h"
#include "submit_on_close.h"
#include "support/test_support.h"
#include "window_over_owner.h"

#include <QApplication>
#include <QDir>
#include <QTest>

using namespace zelto;
using namespace zelto::companion;

namespace {

// A window whose result is one file in the working folder.
class result_window : public submit_on_close {
  public:
    // The folder handed to write_result_file; each test sets it to its workspace before showing
    // the window.
    QString folder;
    QString write_result() override {
        return write_result_file(folder, QStringLiteral("out.ini"), answer_result_text(true));
    }
    QString close_question() const override { return QStringLiteral("Submit?"); }
};

} // namespace

class test_companion_common : public QObject {
    Q_OBJECT
  private slots:
    void exercise_of_the_argument_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("exercise");
        // The first entry stands for the program name, which first_argument skips.
        QTest::newRow("part number and exercise number") << QStringList{"DragnDrop", "61820Q101"} << "101";
        QTest::newRow("simulation file name")
            << QStringList{"dlgsim", "61820Qnf_ipv4settings.sim"} << "nf_ipv4settings.sim";
        // The text after Q is trimmed again, so the blank between Q and 102 goes too.
        QTest::newRow("blanks around") << QStringList{"DragnDrop", "  61820Q 102 "} << "102";
        QTest::newRow("empty arguments skipped") << QStringList{"DragnDrop", "", " ", "61900Q7"} << "7";
        // Without a Q, the whole argument names the exercise.
        QTest::newRow("just the exercise, as authors start it") << QStringList{"DragnDrop", "103"} << "103";
        QTest::newRow("no argument") << QStringList{"DragnDrop"} << "";
        // A Q with nothing after it gives an empty exercise, as no argument does.
        QTest::newRow("nothing after Q") << QStringList{"DragnDrop", "61820Q"} << "";
    }
    void exercise_of_the_argument() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, exercise);
        QCOMPARE(exercise_of_argument(first_argument(arguments)), exercise);
    }

    void plain_names_stay_in_their_folder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("file") << "nf_ipv4settings.sim" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("parent") << ".." << false;
        // A relative path is refused for its slash, whatever its dots.
        QTest::newRow("sub-folder") << "../zeltodata/dnd/101.dnd" << false;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        // A backslash counts as a folder separator as well.
        QTest::newRow("backslash") << "..\\x.sim" << false;
    }
    void plain_names_stay_in_their_folder() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(is_plain_name(name), plain);
    }

    // Two other spellings exist before the write; afterwards only the exact name remains, and it
    // holds the new Failure text.
    void result_file_replaces_every_spelling() {
        testing::workspace ws;
        testing::write_text(ws.file(QStringLiteral("OUT.ini")),
                            QStringLiteral("[Answer]\r\nresult=Success\r\n"));
        testing::write_text(ws.file(QStringLiteral("Out.Ini")),
                            QStringLiteral("[Answer]\r\nresult=Success\r\n"));
        QCOMPARE(write_result_file(ws.path(), QStringLiteral("out.ini"), answer_result_text(false)),
                 QString());
        QCOMPARE(QDir(ws.path()).entryList(QDir::Files), QStringList{"out.ini"});
        QCOMPARE(testing::read_text(ws.file(QStringLiteral("out.ini"))),
                 QStringLiteral("[Answer]\r\nresult=Failure\r\n"));
    }

    // An installed program's own folder cannot be written: the engine names another.
    void result_file_goes_where_the_engine_says() {
        testing::workspace ws;
        const QString told = ws.file(QStringLiteral("results"));
        QDir().mkpath(told);
        // The variable is unset right after the call and before any check, so a failing comparison
        // cannot leave it set for later tests.
        qputenv(result_folder_variable, told.toLocal8Bit());
        const QString problem =
            write_result_file(ws.path(), QStringLiteral("out.ini"), answer_result_text(true));
        qunsetenv(result_folder_variable);
        QCOMPARE(problem, QString());
        // Nothing lands in the program's own folder once the engine names another.
        QVERIFY(!QFile::exists(ws.file(QStringLiteral("out.ini"))));
        QCOMPARE(testing::read_text(told + QStringLiteral("/out.ini")),
                 QStringLiteral("[Answer]\r\nresult=Success\r\n"));
    }

    void unwritable_result_is_reported() {
        testing::workspace ws;
        // A folder with the result file's name makes the write fail.
        QDir().mkdir(QStringLiteral("out.ini")); // a folder where the file would be
        QVERIFY(!write_result_file(ws.path(), QStringLiteral("out.ini"), answer_result_text(true)).isEmpty());
        // report_load_failure tries the same failing write, so its single dialog must carry both
        // the message and the write problem.
        report_load_failure(QStringLiteral("Drag and Drop"), QStringLiteral("Exercise 9 cannot be loaded."),
                            ws.path(), QStringLiteral("out.ini"), answer_result_text(false));
        QCOMPARE(ws.dialogs().shown().size(), std::size_t(1));
        QVERIFY(
            ws.dialogs().shown()[0].text.startsWith("Exercise 9 cannot be loaded.\n\nThe result could not"));
        QCOMPARE(ws.dialogs().shown()[0].title, QStringLiteral("Drag and Drop"));
    }

    void closing_asks_whether_to_submit_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes writes the result") << int(answer::yes) << true;
        QTest::newRow("no leaves without writing") << int(answer::no) << false;
    }
    void closing_asks_whether_to_submit() {
        QFETCH(int, reply);
        QFETCH(bool, written);
        testing::workspace ws;
        result_window w;
        w.folder = ws.path();
        w.show();
        // The preset reply answers the close question the window asks.
        ws.dialogs().set_next_answer(answer(reply));
        // close() succeeds for both replies: Yes writes the file, and No leaves without writing.
        QVERIFY(w.close());
        QCOMPARE(ws.dialogs().shown_texts(), QStringList{"Submit?"});
        QCOMPARE(QFile::exists(ws.file(QStringLiteral("out.ini"))), written);
    }

    void a_result_that_cannot_be_written_keeps_the_window_open() {
        testing::workspace ws;
        QDir().mkdir(QStringLiteral("out.ini"));
        result_window w;
        w.folder = ws.path();
        w.show();
        // The first submit fails and shows the not-saved message, and the window stays visible.
        QVERIFY(!w.submit_and_close());
        QVERIFY(w.isVisible());
        // Yes to the close question tries the write again; it fails, so the close event is
        // ignored.
        ws.dialogs().set_next_answer(answer::yes);
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        QCOMPARE(ws.dialogs().shown().size(), std::size_t(3)); // not saved, the question, not saved
        QVERIFY(ws.dialogs().shown()[0].text.startsWith("Your answer could not be saved."));
        // With the folder gone, the next submission writes the file and sets the flag, so the
        // close inside submit_and_close asks nothing.
        QDir().rmdir(QStringLiteral("out.ini"));
        QVERIFY(w.submit_and_close());
        QVERIFY(!w.isVisible());
    }

    // Screens: 1920 x 1040 on the left, 1366 x 728 on the right.
    void opens_centred_over_its_owner_data() {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("frame");
        // Owner centre (600, 450) lies on the left screen; centring 600 x 400 over it gives x =
        // 100 + (1000 - 600) / 2 = 300 and y = 100 + (700 - 400) / 2 = 250.
        QTest::newRow("over the owner") << "100 100 1000 700" << QSize(600, 400) << QRect(300, 250, 600, 400);
        QTest::newRow("owner on the second screen")
            << "2000 50 1000 600" << QSize(400, 300) << QRect(2300, 200, 400, 300);
        // Centring over the owner gives (1500, -170); clamping to the left screen moves the frame
        // to (1120, 0), since 1920 - 800 = 1120.
        QTest::newRow("kept on the owner's screen")
            << "1700 -20 400 300" << QSize(800, 600) << QRect(1120, 0, 800, 600);
        // The height is cut to the right screen's 728. Centring then gives y = 50 + (600 - 728) /
        // 2 = -14, and the clamp moves y to 0.
        QTest::newRow("larger than the owner's screen")
            << "2000 50 1000 600" << QSize(960, 900) << QRect(2020, 0, 960, 728);
        // With no owner, the frame is centred on the first screen: ((1920 - 600) / 2, (1040 - 400)
        // / 2) = (660, 320).
        QTest::newRow("no owner: centred on the screen")
            << "" << QSize(600, 400) << QRect(660, 320, 600, 400);
        // The owner's centre (5400, 400) lies on no screen, so the no-owner case applies.
        QTest::newRow("owner off every screen")
            << "5000 100 800 600" << QSize(600, 400) << QRect(660, 320, 600, 400);
        // An owner text that does not parse is treated as no owner.
        QTest::newRow("malformed owner")
            << "100 100 wide 700" << QSize(600, 400) << QRect(660, 320, 600, 400);
    }
    void opens_centred_over_its_owner() {
        QFETCH(QString, owner);
        QFETCH(QSize, size);
        QFETCH(QRect, frame);
        // The first rectangle is the fallback screen, as place_over_owner puts the primary one
        // first.
        const QList<QRect> screens{QRect(0, 0, 1920, 1040), QRect(1920, 0, 1366, 728)};
        QCOMPARE(frame_over_owner(size, owner, screens), frame);
    }
};

QTEST_MAIN(test_companion_common)
#include "test_companion_common.moc"
