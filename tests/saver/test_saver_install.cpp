/*
 * Runs the zelto_study_saver launcher as a separate process and checks how it starts, passes
 * arguments to, and stops the program named in the saved settings. It then checks
 * install_study_saver and with_study_saver_selected as they edit an xscreensaver settings file.
 * The program the launcher starts is a shell script written into the workspace, which records its
 * process id and arguments in files beside itself; the tests read those files. home_folder and a
 * changed PATH point the install at the workspace, and both are restored afterwards.
 */
#include "saver/saver_install.h"
#include "shell/settings_store.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <csignal>
#include <sys/types.h>

using namespace zelto;

namespace {

// The launcher is the executable in the application folder; the install tests expect this same
// path in the xscreensaver entry.
QString launcher() {
    return testing::app_folder() + QStringLiteral("zelto_study_saver");
}

// A stand-in for the program: writes its process id and then its arguments, one a
// line, beside itself, and stays a while when asked to.
QString fake_program(const QString& folder, bool stay) {
    QDir().mkpath(folder);
    // The script's own name contains a blank, so the launcher must pass the path as one piece.
    const QString path = QDir(folder).filePath(QStringLiteral("fake zelto"));
    // $$ is the shell's process id. exec replaces the shell with sleep under the same id, so the
    // written pid is that of the process that keeps running. printf puts each argument on its own
    // line, so an argument containing blanks still fills exactly one line.
    testing::write_text(path, QStringLiteral("#!/bin/sh\n"
                                             "here=$(dirname \"$0\")\n"
                                             "echo $$ > \"$here/pid.txt\"\n"
                                             "printf '%s\\n' \"$@\" > \"$here/args.txt\"\n") +
                                  (stay ? QStringLiteral("exec sleep 30\n") : QString()));
    // Adds the owner execute bit, which is needed before the launcher can run the script.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

// An empty or missing /proc entry means the process is gone. Otherwise the state letter follows
// the last ")" of the stat line, since the command name before it may itself contain ")". A state
// of Z means the process has exited but not yet been reaped.
bool process_gone(const QString& pid) {
    const QString stat = testing::read_text(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.isEmpty() || stat.section(QLatin1Char(')'), -1).trimmed().startsWith(QLatin1Char('Z'));
}

// A settings file of xscreensaver as it writes it (shortened).
const QByteArray xscreensaver_settings = "# XScreenSaver Preferences File\n"
                                         "timeout:\t0:10:00\n"
                                         "mode:\t\trandom\n"
                                         "selected:\t-1\n"
                                         "\n"
                                         "programs:\t\t\t\t\t\t\t\t      \\\n"
                                         "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
                                         "  GL: \t\t\t\tsuperquadrics -root\t\t\t    \\n\\\n"
                                         "-\t\t\t\txjack -root\t\t\t\t    \\n\\\n"
                                         "\t\t\t\t\"Qix (solid)\"\tqix -root -solid -segments 100  \\n\n"
                                         "\n"
                                         "\n"
                                         "pointerPollTime:\t0:00:05\n";

// Points HOME at a folder for the object's lifetime and puts the earlier value back when
// destroyed, so the install writes its .xscreensaver into the workspace.
class home_folder {
  public:
    explicit home_folder(const QString& path) : previous_(qgetenv("HOME")) {
        qputenv("HOME", path.toLocal8Bit());
    }
    ~home_folder() { qputenv("HOME", previous_); }

  private:
    QByteArray previous_;
};

} // namespace

class test_saver_install : public QObject {
    Q_OBJECT
  private slots:
    void launcher_starts_the_program_for_the_saved_exam_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("which_test");
        // The second row puts a blank in the folder name and shell syntax in the exam number. The
        // program must receive the number as one unchanged argument, and none of the commands
        // inside it may run.
        QTest::newRow("plain") << "bin"
                               << "1234";
        QTest::newRow("blanks and shell characters are no command") << "my programs"
                                                                    << "12;touch pwned $(touch pwned2)";
    }
    void launcher_starts_the_program_for_the_saved_exam() {
        QFETCH(QString, folder);
        QFETCH(QString, which_test);
        testing::workspace ws;
        const QString program = fake_program(ws.file(folder), false);
        save_setting("zelto_study_saver", "settings", "which_test", which_test);
        save_setting("zelto_study_saver", "settings", "where_test", program);
        QProcess run;
        // args.txt must hold a single line, so the "-root" given to the launcher is not forwarded.
        run.start(launcher(), {QStringLiteral("-root")});
        QVERIFY(run.waitForFinished(10000));
        QCOMPARE(run.exitCode(), 0);
        // QTRY polls because the child writes the file. Its only line is a fixed prefix followed
        // by the saved number.
        QTRY_COMPARE(testing::read_text(ws.file(folder + "/args.txt")), "aaaa" + which_test + "\n");
        QVERIFY(!QFile::exists(ws.file("pwned")) && !QFile::exists(ws.file(folder + "/pwned")));
        QVERIFY(!QFile::exists(ws.file("pwned2")));
    }

    void launcher_without_settings_starts_nothing() {
        testing::workspace ws;
        QProcess run;
        run.start(launcher(), QStringList());
        QVERIFY(run.waitForFinished(10000));
        // With nothing saved, the launcher exits with 1 and explains why on standard error.
        QCOMPARE(run.exitCode(), 1);
        QVERIFY(run.readAllStandardError().contains("no exam has been set as screen saver"));
    }

    void stopping_the_launcher_stops_the_study_saver() {
        testing::workspace ws;
        save_setting("zelto_study_saver", "settings", "which_test", "1234");
        save_setting("zelto_study_saver", "settings", "where_test", fake_program(ws.file("bin"), true));
        QProcess run;
        run.start(launcher(), QStringList());
        // Waits until the script has written its pid, which shows it has started.
        QTRY_VERIFY(!testing::read_text(ws.file("bin/pid.txt")).trimmed().isEmpty());
        const QString pid = testing::read_text(ws.file("bin/pid.txt")).trimmed();
        QTest::qWait(300);
        // The launcher must not exit while its child is running.
        QCOMPARE(run.state(), QProcess::Running); // it stays while the study saver runs
        // terminate sends SIGTERM to the launcher only; the child must then end too, which is
        // checked through its pid.
        run.terminate();
        QVERIFY(run.waitForFinished(10000));
        QTRY_VERIFY(process_gone(pid));
    }

    void install_adds_the_study_saver_to_xscreensaver_and_selects_it() {
        testing::workspace ws;
        home_folder home(ws.path());
        testing::write_text(ws.file(".xscreensaver"), QString::fromLatin1(xscreensaver_settings));
        // The file starts readable and writable by the owner only, and the permission check below
        // requires install to keep it that way.
        QFile::setPermissions(ws.file(".xscreensaver"), QFile::ReadOwner | QFile::WriteOwner);
        install_study_saver();

        // mode becomes one, and selected points to the new entry, counted from 0: maze 0,
        // superquadrics 1, xjack 2, qix 3, ours 4. The entry is appended after qix, whose line
        // gains a continuation backslash.
        QByteArray expected = xscreensaver_settings;
        expected.replace("mode:\t\trandom", "mode:\t\tone");
        expected.replace("selected:\t-1", "selected:\t4");
        expected.replace("-segments 100  \\n\n", "-segments 100  \\n\\\n\t\t\t\t\"Zelto Study Saver\"  " +
                                                     launcher().toLocal8Bit() + "\t\t\t\t    \\n\n");
        const QByteArray written = testing::read_text(ws.file(".xscreensaver")).toLatin1();
        QVERIFY2(written == expected, qPrintable(testing::first_difference(expected, written)));
        const QFile::Permissions read_write = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
        // Only the read and write bits are compared, so group or other access added by the install
        // would fail the test.
        QCOMPARE(QFile::permissions(ws.file(".xscreensaver")) & read_write,
                 QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(ws.dialogs().shown_texts(),
                 QStringList{"The Zelto Study Saver is now your screen saver (xscreensaver)."});
        QCOMPARE(ws.dialogs().shown().front().title, QStringLiteral("Zelto Study Saver"));

        // Setting it again changes nothing more.
        install_study_saver();
        QCOMPARE(testing::read_text(ws.file(".xscreensaver")).toLatin1(), expected);
    }

    // The old entry keeps its place, loses the leading "-" that disabled it and takes the new
    // path. Because the file had no selected line, one is appended, with 1, since maze is entry 0.
    void an_earlier_entry_of_ours_is_replaced() {
        const QByteArray settings = "mode:\t\trandom\n"
                                    "programs:\t\\\n"
                                    "\t\tmaze -root\t\\n\\\n"
                                    "-\t\t\"Zelto Study Saver\"  /old/place/zelto_study_saver\t\\n\\\n"
                                    "\t\tqix -root\t\\n\n";
        const QByteArray expected = "mode:\t\tone\n"
                                    "programs:\t\\\n"
                                    "\t\tmaze -root\t\\n\\\n"
                                    "\"Zelto Study Saver\"  /new/zelto_study_saver\t\\n\\\n" // enabled
                                    "\t\tqix -root\t\\n\n"
                                    "selected:\t\t1\n";
        const QByteArray written = with_study_saver_selected(settings, "/new/zelto_study_saver");
        QVERIFY2(written == expected, qPrintable(testing::first_difference(expected, written)));
        // found by its program's name as well
        const QByteArray by_program = with_study_saver_selected(
            "programs: \"Old name\" '/opt/x/zelto_study_saver' \\n\\\n maze -root \\n\n",
            "/new/zelto_study_saver");
        // The match here comes from the path ending in zelto_study_saver, despite the other name.
        // The entry is renamed, becomes entry 0 and is selected.
        QVERIFY(
            by_program.startsWith("programs: \"Zelto Study Saver\"  /new/zelto_study_saver \\n\\\n maze"));
        QVERIFY(by_program.endsWith("selected:\t\t0\n"));
    }

    void install_without_a_screen_saver_says_so() {
        testing::workspace ws;
        home_folder home(ws.path());
        const QByteArray path = qgetenv("PATH");
        // A PATH naming a folder that does not exist finds no screen-saver program. PATH is
        // restored right after the call, before the checks.
        qputenv("PATH", ws.file("no-programs-here").toLocal8Bit());
        install_study_saver();
        qputenv("PATH", path);
        QVERIFY(!QFile::exists(ws.file(".xscreensaver")));
        QCOMPARE(ws.dialogs().shown().size(), 1u);
        QVERIFY(ws.dialogs().shown_texts().front().startsWith(
            "No screen saver that can run the Zelto Study Saver is installed on this desktop."));
        // The message ends with the launcher's path.
        QVERIFY(ws.dialogs().shown_texts().front().endsWith(launcher()));
    }
};

QTEST_MAIN(test_saver_install)
#include "test_saver_install.moc"
