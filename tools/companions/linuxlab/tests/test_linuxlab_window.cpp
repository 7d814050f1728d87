// The lab program's window on a real lab: Show Me, Check My Work, Done, closing,
// and a desktop that cannot run the sandbox.
#include "lab_sandbox.h"
#include "linuxlab_window.h"
#include "shell/ini_reader.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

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
        click(w.get(), "done");
        QCOMPARE(f.read("mode:/srv/design"), QStringLiteral("not checked"));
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
