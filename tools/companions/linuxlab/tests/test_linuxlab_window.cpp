// The lab program's window on a real lab: Show Me, Check My Work, Done, closing,
// and a desktop that cannot run the sandbox.
#include "lab_sandbox.h"
#include "linuxlab_window.h"
#include "shell/ini_reader.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>

using namespace zelto;
using namespace zelto::linuxlab;

namespace {

const QString lab = QStringLiteral("lx_setgid_share");
const QString solution =
    QStringLiteral("mkdir /srv/design\r\nchgrp design /srv/design\r\nchmod 2770 /srv/design\r\n");
const QString keys =
    QStringLiteral("type:/srv/design=directory\r\ngroup:/srv/design=design\r\nmode:/srv/design=2770\r\n");

// A program folder holding the lab, and the engine's files in the working folder.
struct lab_folders {
    testing::workspace ws;
    QString program;

    lab_folders() {
        program = ws.file("app") + "/";
        QDir().mkpath(program + "zeltodata/labs");
        QFile::copy(testing::app_folder() + "zeltodata/labs/" + lab + ".linux",
                    program + "zeltodata/labs/" + lab + ".linux");
        testing::write_text(ws.file("sim.txt"), "Create the <b>design</b> folder.\r\n");
        testing::write_text(ws.file("sim_showme.txt"), solution);
        testing::write_text(ws.file("answers.txt"), keys);
    }
    QString read(const QString& key) const { return read_ini_value("general", key, program + "out.ini"); }
};

QString output_of(QWidget* w) {
    return w->findChild<QPlainTextEdit*>("output")->toPlainText();
}

void click(QWidget* w, const char* button) {
    QPushButton* b = w->findChild<QPushButton*>(button);
    QVERIFY(b && b->isEnabled());
    b->click();
}

bool enabled(QWidget* w, const char* button) {
    return w->findChild<QPushButton*>(button)->isEnabled();
}

// A terminal program whose launcher hands the work to a server and returns at once:
// the lab's shell runs on in the background, reading commands from the pipe "input"
// and writing to "output" beside the program.
const char* const handing_over_terminal = R"SH(#!/bin/bash
dir=$(dirname "$0")
shift 3 # -T title -e
mkfifo "$dir/input"
setsid "$@" < "$dir/input" > "$dir/output" 2>&1 &
exit 0
)SH";

// A terminal program whose shell runs the commands in "commands" beside it and ends,
// and so ends the program, in far less time than the window takes to look; "ended"
// beside it marks the end.
const char* const quick_terminal = R"SH(#!/bin/bash
dir=$(dirname "$0")
shift 3 # -T title -e
"$@" < "$dir/commands" > "$dir/output" 2>&1
touch "$dir/ended"
)SH";

// A terminal program of the test's own, first on PATH while this lives.
struct fake_terminal {
    QString bin;
    QByteArray path = qgetenv("PATH");

    fake_terminal(const lab_folders& f, const char* script) : bin(f.ws.file("bin")) {
        QDir().mkpath(bin);
        testing::write_text(bin + "/x-terminal-emulator", script);
        QFile(bin + "/x-terminal-emulator").setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        qputenv("PATH", bin.toUtf8() + ':' + path);
    }
    ~fake_terminal() { qputenv("PATH", path); }
    fake_terminal(const fake_terminal&) = delete;
    fake_terminal& operator=(const fake_terminal&) = delete;
};

} // namespace

class test_linuxlab_window : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        if (!sandbox_problem().isEmpty()) {
            QSKIP(qPrintable(sandbox_problem()));
        }
    }

    // Show Me works on a copy; Check My Work names the keys without their values;
    // Done writes every key as the lab reads it and removes the lab.
    void show_me_check_and_done() {
        lab_folders f;
        auto w = open_linuxlab(lab + ".linux", f.program, f.ws.path());
        QVERIFY(w);
        QVERIFY(w->windowTitle().contains("files01"));
        click(w.get(), "show_me");
        QVERIFY2(output_of(w.get()).contains("root@files01:~# chmod 2770 /srv/design"),
                 qPrintable(output_of(w.get())));
        QVERIFY(output_of(w.get()).contains("meets 3 of 3 keys"));

        click(w.get(), "check_work");
        QVERIFY2(output_of(w.get()).contains("0 of 3 met"), qPrintable(output_of(w.get())));
        QVERIFY(!output_of(w.get()).contains("2770"));

        const lab_place place = lab_place_in(f.ws.path(), lab, "files01");
        QCOMPARE(run_in_lab(place, "mkdir /srv/design; chgrp design /srv/design\n").exit_code, 0);
        click(w.get(), "check_work");
        QVERIFY2(output_of(w.get()).contains("2 of 3 met"), qPrintable(output_of(w.get())));

        click(w.get(), "done");
        QVERIFY(!w->isVisible());
        QCOMPARE(f.read("group:/srv/design"), QStringLiteral("design"));
        QCOMPARE(f.read("mode:/srv/design"), QStringLiteral("0755"));
        QVERIFY(!QFileInfo::exists(place.folder));
        QVERIFY(f.ws.dialogs().shown().empty());
    }

    void reset_restores_the_start() {
        lab_folders f;
        auto w = open_linuxlab(lab, f.program, f.ws.path());
        QVERIFY(w);
        click(w.get(), "check_work");
        const lab_place place = lab_place_in(f.ws.path(), lab, "files01");
        QCOMPARE(run_in_lab(place, "mkdir /srv/design\n").exit_code, 0);
        click(w.get(), "reset_lab");
        click(w.get(), "check_work");
        QVERIFY2(output_of(w.get()).contains("0 of 3 met"), qPrintable(output_of(w.get())));
    }

    void closing_asks_to_submit() {
        lab_folders f;
        auto w = open_linuxlab(lab, f.program, f.ws.path());
        QVERIFY(w);
        w->show();
        f.ws.dialogs().set_next_answer(answer::no);
        QVERIFY(w->close());
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(1));
        QVERIFY(!QFile::exists(f.program + "out.ini"));
    }

    // Without bubblewrap the window says what is missing, offers nothing but Done,
    // and Done still writes the result so that the question is graded and skipped.
    void missing_sandbox_is_named() {
        lab_folders f;
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", f.ws.path().toUtf8());
        auto w = open_linuxlab(lab, f.program, f.ws.path());
        qputenv("PATH", path);
        QVERIFY(w);
        QVERIFY2(output_of(w.get()).contains("package bubblewrap"), qPrintable(output_of(w.get())));
        QVERIFY(!w->findChild<QPushButton*>("open_terminal")->isEnabled());
        QVERIFY(!w->findChild<QPushButton*>("check_work")->isEnabled());
        QCOMPARE(w->findChild<QLabel*>("status")->text(),
                 QStringLiteral("This lab cannot be worked on here: see why below."));
        click(w.get(), "done");
        QCOMPARE(f.read("mode:/srv/design"), QStringLiteral("not checked"));
    }

    // Check My Work sees what was just done in a terminal that is still open, even
    // one whose program returned at once; Reset and Done wait for the shell to end.
    void check_while_the_terminal_is_open() {
        lab_folders f;
        const fake_terminal terminal(f, handing_over_terminal);
        const QString& bin = terminal.bin;
        auto w = open_linuxlab(lab, f.program, f.ws.path());
        QVERIFY(w);
        click(w.get(), "open_terminal");
        QTRY_VERIFY(QFileInfo::exists(bin + "/input"));
        QFile input(bin + "/input");
        QVERIFY(input.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        input.write("mkdir /srv/design; chgrp design /srv/design\necho work-$((6 * 7))\n");
        QTRY_VERIFY_WITH_TIMEOUT(testing::read_text(bin + "/output").contains("work-42"), 20000);
        QVERIFY(!enabled(w.get(), "open_terminal"));
        QVERIFY(!enabled(w.get(), "reset_lab"));

        click(w.get(), "check_work");
        QVERIFY2(output_of(w.get()).contains("2 of 3 met"), qPrintable(output_of(w.get())));
        f.ws.dialogs().set_next_answer(answer::ok);
        click(w.get(), "done");
        QVERIFY2(f.ws.dialogs().shown_texts().join("").contains("still open"),
                 qPrintable(f.ws.dialogs().shown_texts().join("")));
        QVERIFY(!QFile::exists(f.program + "out.ini"));

        input.write("chmod 2770 /srv/design\n");
        input.close(); // the shell reads its end and exits
        QTRY_VERIFY_WITH_TIMEOUT(enabled(w.get(), "reset_lab"), 20000);
        QVERIFY(enabled(w.get(), "open_terminal"));
        click(w.get(), "done");
        QCOMPARE(f.read("mode:/srv/design"), QStringLiteral("2770"));
        QCOMPARE(f.read("group:/srv/design"), QStringLiteral("design"));
    }

    // A shell that came and went while the window did not look (here it is kept
    // busy until the terminal program has ended) counts as closed at once: Reset and
    // Done need not wait for the time a starting terminal is given, and Done keeps
    // the work done in it. Labs with faked and with mapped ids.
    void quick_terminal_session_counts_as_closed_data() {
        QTest::addColumn<QString>("lab_name");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("faked ids") << lab << "mkdir /srv/design"
                                   << "type:/srv/design"
                                   << "directory";
        QTest::newRow("mapped ids") << "lx_acl_finance"
                                    << "setfacl -m u:kim:rw /srv/finance/budget.ods"
                                    << "acl:/srv/finance/budget.ods"
                                    << "mask::rw-";
    }
    void quick_terminal_session_counts_as_closed() {
        QFETCH(QString, lab_name);
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, value);
        lab_folders f;
        QFile::copy(testing::app_folder() + "zeltodata/labs/" + lab_name + ".linux",
                    f.program + "zeltodata/labs/" + lab_name + ".linux");
        testing::write_text(f.ws.file("answers.txt"), key + "=" + value + "\r\n");
        const fake_terminal terminal(f, quick_terminal);
        testing::write_text(terminal.bin + "/commands", command + "\n");
        auto w = open_linuxlab(lab_name, f.program, f.ws.path());
        QVERIFY(w);
        click(w.get(), "open_terminal");
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(terminal.bin + "/ended") && !waited.hasExpired(20000)) {
            QThread::msleep(20);
        }
        QVERIFY2(QFileInfo::exists(terminal.bin + "/ended"), "the terminal program did not end");

        QTRY_VERIFY2(enabled(w.get(), "reset_lab"), qPrintable(output_of(w.get())));
        QVERIFY(enabled(w.get(), "open_terminal"));
        QVERIFY2(!output_of(w.get()).contains("did not open"), qPrintable(output_of(w.get())));
        click(w.get(), "done");
        QVERIFY2(f.ws.dialogs().shown().empty(), qPrintable(f.ws.dialogs().shown_texts().join("")));
        QCOMPARE(f.read(key), value);
    }

    // A lab with mapped ids: the window's Show Me and Done see the ACLs set in the lab,
    // and Done deletes its folder, whose files carry ids of the range.
    void lab_with_mapped_ids() {
        lab_folders f;
        const QString acl_lab = "lx_acl_finance";
        QFile::copy(testing::app_folder() + "zeltodata/labs/" + acl_lab + ".linux",
                    f.program + "zeltodata/labs/" + acl_lab + ".linux");
        testing::write_text(f.ws.file("sim_showme.txt"),
                            "setfacl -m g:controllers:r /srv/finance/report.pdf\r\n");
        testing::write_text(f.ws.file("answers.txt"), "acl:/srv/finance/report.pdf=group:controllers:r--\r\n"
                                                      "acl:/srv/finance/budget.ods=mask::rw-\r\n");
        auto w = open_linuxlab(acl_lab, f.program, f.ws.path());
        QVERIFY(w);
        click(w.get(), "show_me");
        QVERIFY2(output_of(w.get()).contains("meets 1 of 2 keys"), qPrintable(output_of(w.get())));
        const lab_place place = lab_place_in(f.ws.path(), acl_lab, "files03", lab_ids::mapped);
        click(w.get(), "check_work");
        QCOMPARE(run_in_lab(place, "setfacl -m u:kim:rw /srv/finance/budget.ods\n").exit_code, 0);
        click(w.get(), "done");
        QCOMPARE(f.read("acl:/srv/finance/budget.ods"), QStringLiteral("mask::rw-"));
        QCOMPARE(f.read("acl:/srv/finance/report.pdf"), QStringLiteral("missing"));
        QVERIFY(!QFileInfo::exists(place.folder));
    }

    void unknown_lab_is_reported() {
        lab_folders f;
        QVERIFY(!open_linuxlab("../etc/passwd", f.program, f.ws.path()));
        QVERIFY(!open_linuxlab("no_such_lab", f.program, f.ws.path()));
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(2));
    }
};

QTEST_MAIN(test_linuxlab_window)
#include "test_linuxlab_window.moc"
