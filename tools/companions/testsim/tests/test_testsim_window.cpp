/*
 * Drives the simulator window through its widgets with QTest, as a student would, and checks the
 * console text, the device state, the questions asked and the keys written. Each test builds a
 * `simulator_folders` workspace, opens a lab with `open_testsim`, and types into the
 * `device_console`. The workspace's dialogs take a scripted answer through `set_next_answer` and
 * record each question shown. Results are read back from `out.ini` in the program folder.
 */
#include "device_console.h"
#include "shell/ini_reader.h"
#include "support/test_support.h"
#include "testsim_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace zelto;
using namespace zelto::testsim;

namespace {

// A program folder with the labs, and the exercise files in the working folder.
struct simulator_folders {
    testing::workspace ws;
    QString program;

    simulator_folders() {
        // The trailing slash is required because the window builds paths by plain concatenation,
        // as in `program + "zeltodata/labs"`.
        program = ws.file("app") + "/";
        QDir().mkpath(program + "zeltodata/labs");
        // Only the shipped `*.lab` files are copied, so every lab name used below must exist in
        // the application's own labs folder.
        const QDir labs(testing::app_folder() + "zeltodata/labs");
        for (const QString& lab : labs.entryList({"*.lab"}, QDir::Files)) {
            QFile::copy(labs.filePath(lab), program + "zeltodata/labs/" + lab);
        }
    }
    void write_exercise(const QString& task, const QString& show_me, const QString& answers) {
        // The task line gets a CRLF ending, like an exercise file written on Windows.
        testing::write_text(ws.file("sim.txt"), task + "\r\n");
        // With an empty script no `sim_showme.txt` is written, so the Show Me button stays
        // disabled.
        if (!show_me.isEmpty()) {
            testing::write_text(ws.file("sim_showme.txt"), show_me);
        }
        testing::write_text(ws.file("answers.txt"), answers);
    }
    QString out_ini() const { return program + "out.ini"; }
    // Every key is read from the `general` section, which holds the device's result keys.
    QString read(const QString& key) const { return read_ini_value("general", key, out_ini()); }
};

// Types a whole command and presses Return, which makes the console run it.
void type(device_console* console, const QString& line) {
    QTest::keyClicks(console, line);
    QTest::keyClick(console, Qt::Key_Return);
}

QString last_line(device_console* console) {
    // `section` with index -1 keeps the text after the last newline: the current prompt plus any
    // input not yet entered.
    return console->toPlainText().section('\n', -1);
}

} // namespace

class test_testsim_window : public QObject {
    Q_OBJECT
  private slots:
    void console_takes_the_keyboard() {
        simulator_folders f;
        auto w = open_testsim("nf_rt_lab1", f.program, f.ws.path());
        QVERIFY(w);
        w->show();
        device_console* console = w->console();
        QCOMPARE(last_line(console), QStringLiteral("HQ-R1>"));
        type(console, "en");
        type(console, "conf t");
        QCOMPARE(last_line(console), QStringLiteral("HQ-R1(config)#"));
        // `?` without Return lists the matching words and then repeats the prompt with the
        // half-typed word, so the input survives the help.
        QTest::keyClicks(console, "host?");
        QVERIFY(console->toPlainText().endsWith("HQ-R1(config)#host?\nhostname\nHQ-R1(config)#host"));
        // Tab completes the only match and adds a space after it.
        QTest::keyClick(console, Qt::Key_Tab);
        QCOMPARE(console->input(), QStringLiteral("hostname "));
        QTest::keyClicks(console, "Core1");
        QTest::keyClick(console, Qt::Key_Return);
        QCOMPARE(last_line(console), QStringLiteral("Core1(config)#"));
        // Up walks back through entered lines, newest first. Two Downs then return past the newest
        // entry to an empty input.
        QTest::keyClick(console, Qt::Key_Up);
        QCOMPARE(console->input(), QStringLiteral("hostname Core1"));
        QTest::keyClick(console, Qt::Key_Up);
        QCOMPARE(console->input(), QStringLiteral("conf t"));
        QTest::keyClick(console, Qt::Key_Down);
        QTest::keyClick(console, Qt::Key_Down);
        QCOMPARE(console->input(), QString());
        QTest::keyClick(console, Qt::Key_Backspace); // never into the prompt
        QCOMPARE(last_line(console), QStringLiteral("Core1(config)#"));
        // Ctrl+Z leaves configuration mode, so `disable` and `enable` run at the exec levels and
        // `enable` now asks for the secret.
        type(console, "enable secret Hidden1");
        QTest::keyClick(console, Qt::Key_Z, Qt::ControlModifier);
        type(console, "disable");
        type(console, "enable");
        QCOMPARE(last_line(console), QStringLiteral("Password: "));
        type(console, "Hidden1");
        // The password is not echoed after its prompt.
        QVERIFY(!console->toPlainText().contains("Password: Hidden1"));
        QCOMPARE(last_line(console), QStringLiteral("Core1#"));
        QCOMPARE(w->device().hostname, QStringLiteral("Core1"));
        // Closing asks whether to submit; No keeps this test from writing `out.ini`.
        f.ws.dialogs().set_next_answer(answer::no);
        w->close();
    }

    void done_writes_the_keys_and_closes() {
        simulator_folders f;
        // The answers name an interface key in bracket form and in `=` form. `fa0_9` does not
        // exist on this lab's router.
        f.write_exercise("Configure HQ-R1", "", "[g0_0_ip]192.168.1.1\r\nfa0_9_description=x\r\n");
        auto w = open_testsim("nf_rt_lab1", f.program, f.ws.path());
        w->show();
        for (const char* line :
             {"en", "conf t", "int g0/0", "ip add 192.168.1.1 255.255.255.0", "no sh", "end"}) {
            type(w->console(), line);
        }
        QTest::mouseClick(w->findChild<QPushButton*>("done_button"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // Done submits without asking anything.
        QVERIFY(f.ws.dialogs().shown().empty());
        QCOMPARE(f.read("g0_0_ip"), QStringLiteral("192.168.1.1"));
        QCOMPARE(f.read("g0_0_shutdown"), QStringLiteral("no"));
        QCOMPARE(f.read("hostname"), QStringLiteral("HQ-R1"));
        QCOMPARE(f.read("fa0_9_description"), QString()); // an answer key of an interface the lab lacks
    }

    // Rows for the slot of the same name without `_data`: the answer given to the close question
    // and whether `out.ini` must then exist.
    void closing_asks_whether_to_submit_data() {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("written");
        QTest::newRow("yes") << int(answer::yes) << true;
        QTest::newRow("no") << int(answer::no) << false;
    }
    void closing_asks_whether_to_submit() {
        QFETCH(int, reply);
        QFETCH(bool, written);
        simulator_folders f;
        auto w = open_testsim("nf_sw_lab1", f.program, f.ws.path());
        w->show();
        type(w->console(), "en");
        type(w->console(), "conf t");
        type(w->console(), "hostname SW-Floor2");
        // `answer(reply)` turns the row's int back into the dialog answer that the close question
        // will receive.
        f.ws.dialogs().set_next_answer(answer(reply));
        QVERIFY(w->close());
        QCOMPARE(
            f.ws.dialogs().shown_texts(),
            QStringList{"Do you want to submit the device's configuration before closing the simulator?"});
        QCOMPARE(QFile::exists(f.out_ini()), written);
        if (written) {
            QCOMPARE(f.read("hostname"), QStringLiteral("SW-Floor2"));
        }
    }

    // Rows for the slot below: a lab name and text that the one load-failure message must contain.
    void a_lab_that_cannot_be_loaded_data() {
        QTest::addColumn<QString>("lab");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "no_such_lab"
                                 << "The lab \"no_such_lab\" cannot be loaded";
        // A name with path parts is refused as a name before any file is looked up.
        QTest::newRow("outside the labs folder") << "../../secret"
                                                 << "\"../../secret\" is not a lab name.";
    }
    void a_lab_that_cannot_be_loaded() {
        QFETCH(QString, lab);
        QFETCH(QString, message);
        simulator_folders f;
        QVERIFY(!open_testsim(lab, f.program, f.ws.path()));
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(1));
        QVERIFY2(f.ws.dialogs().shown()[0].text.contains(message),
                 qPrintable(f.ws.dialogs().shown()[0].text));
        // Even without a window, a failing answer result is written so the question is graded.
        QCOMPARE(read_ini_value("Answer", "result", f.out_ini()), QStringLiteral("Failure"));
        QCOMPARE(f.read("hostname"), f.out_ini()); // no key: the question grades wrong
    }

    void without_a_lab_name_the_built_in_router_starts() {
        simulator_folders f;
        auto w = open_testsim("", f.program, f.ws.path());
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Device Simulator - Router"));
        QVERIFY(w->device().find_interface("Serial0/0/1"));
        // `isVisibleTo` is used because the window is never shown here. Without `sim.txt` the task
        // box is hidden.
        QVERIFY(!w->findChild<QGroupBox*>("task_box")->isVisibleTo(w.get())); // no sim.txt
        QVERIFY(!w->findChild<QPushButton*>("show_me_button")->isEnabled());
    }

    void task_is_shown_as_plain_text() {
        simulator_folders f;
        // The task holds tags, `<br>`, `&nbsp;` and entities; the window must show the rendered
        // text, with the break kept as a newline and the entities decoded.
        f.write_exercise(
            "Set the hostname to <b>Edge1</b>.<br>2. Use 10.0.0.0&nbsp;/8 &amp; <code>host</code> &lt;x&gt;.",
            "", "");
        auto w = open_testsim("ns_sd_lab1", f.program, f.ws.path());
        QCOMPARE(w->findChild<QPlainTextEdit*>("task_text")->toPlainText(),
                 QStringLiteral("Set the hostname to Edge1.\n2. Use 10.0.0.0 /8 & host <x>."));
        QVERIFY(w->findChild<QGroupBox*>("task_box")->isVisibleTo(w.get()));
    }

    void show_me_replays_the_script_on_a_fresh_lab() {
        simulator_folders f;
        f.write_exercise("Harden the router",
                         "enable\r\nconfigure terminal\r\nhostname Branch2\r\nline console 0\r\n"
                         "password Br2Console\r\nlogin\r\nend",
                         "[hostname]Branch2\r\nconsole_password=Br2Console\r\n");
        auto w = open_testsim("ns_op_lab1", f.program, f.ws.path());
        w->show();
        auto* show_me = w->findChild<QPushButton*>("show_me_button");
        QVERIFY(show_me->isEnabled());
        QVERIFY(!w->findChild<QGroupBox*>("show_me_box")->isVisible());
        QTest::mouseClick(show_me, Qt::LeftButton);
        QVERIFY(w->findChild<QGroupBox*>("show_me_box")->isVisible());
        // Waits until the layout gives the replay button a size, so the mouse click below lands on
        // it.
        QTRY_VERIFY(!w->findChild<QPushButton*>("replay_button")->rect().isEmpty()); // laid out
        QVERIFY(w->findChild<QPlainTextEdit*>("show_me_text")
                    ->toPlainText()
                    .startsWith("enable\nconfigure terminal\n"));

        type(w->console(), "en");
        type(w->console(), "conf t");
        type(w->console(), "hostname Mine");
        // A 20 ms interval lets the seven-line script finish within the QTRY timeout.
        w->set_replay_interval(20);
        f.ws.dialogs().set_next_answer(answer::no);
        // Three lines have been typed, so replaying asks first. No leaves the lab as the student
        // made it.
        QTest::mouseClick(w->findChild<QPushButton*>("replay_button"), Qt::LeftButton);
        QVERIFY(!w->replaying());
        QCOMPARE(w->device().hostname, QStringLiteral("Mine")); // the student's work stays

        f.ws.dialogs().set_next_answer(answer::yes);
        QTest::mouseClick(w->findChild<QPushButton*>("replay_button"), Qt::LeftButton);
        QVERIFY(w->replaying());
        // The console is locked while replaying, so this keystroke must not reach the device.
        QTest::keyClicks(w->console(), "x"); // the keyboard waits while the script runs
        QTRY_VERIFY(!w->replaying());
        // Only the two replay questions were asked; `submit_and_close` below asks none.
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(2));
        QVERIFY(w->console()->toPlainText().contains("Branch2(config-line)#password Br2Console\n"));
        QCOMPARE(last_line(w->console()), QStringLiteral("Branch2#"));
        QVERIFY(w->submit_and_close());
        QCOMPARE(f.read("hostname"), QStringLiteral("Branch2"));
        QCOMPARE(f.read("console_password"), QStringLiteral("Br2Console"));
        // The `login` line of the script is expected to appear as `console_login=password`.
        QCOMPARE(f.read("console_login"), QStringLiteral("password"));
    }

    void reset_starts_the_lab_again() {
        simulator_folders f;
        auto w = open_testsim("nf_rt_lab2", f.program, f.ws.path());
        w->show();
        type(w->console(), "en");
        type(w->console(), "conf t");
        type(w->console(), "hostname Branch2");
        f.ws.dialogs().set_next_answer(answer::yes);
        QTest::mouseClick(w->findChild<QPushButton*>("reset_button"), Qt::LeftButton);
        QCOMPARE(w->device().hostname, QStringLiteral("Router"));
        // After the reset the console shows only the fresh lab's prompt. Its hostname comes from
        // the lab, not from what was typed.
        QCOMPARE(w->console()->toPlainText(), QStringLiteral("Router>"));
        // The reset zeroed the count of typed lines, so the second reset does not ask.
        QTest::mouseClick(w->findChild<QPushButton*>("reset_button"),
                          Qt::LeftButton); // nothing typed: no question
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(1));
    }
};

QTEST_MAIN(test_testsim_window)
#include "test_testsim_window.moc"
