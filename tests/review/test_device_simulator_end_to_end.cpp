// A device question of the shipped banks from launch to grade, with the real device
// simulator on a real X display: the question window's launch button starts it, the
// test types the question's Show Me commands into its console as a student would,
// presses Done, and Next grades the question by the result the simulator wrote.
//
// Runs under device_simulator_end_to_end_test.sh (xvfb-run, xcb for both programs);
// xdotool finds, focuses and types into the simulator's window.
#include "app/navigator.h"
#include "content/bank_loader.h"
#include "content/compiled_bank.h"
#include "content/records.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/end_to_end_support.h"
#include "shell/program_folders.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

#include <csignal>
#include <optional>
#include <sys/types.h>

using namespace zelto;
using zelto::testing::load_bank_with_lab;
using zelto::testing::window_timeout_ms;
using zelto::testing::xdotool;

namespace {

// The Show Me commands, one a line, with the host name the student types changed.
QStringList typed_lines(const QString& clue, const QString& typed_host_name) {
    QStringList lines;
    for (QString line : clue.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.isEmpty()) {
            continue;
        }
        if (!typed_host_name.isEmpty() && line.startsWith(QLatin1String("hostname "))) {
            line = QStringLiteral("hostname ") + typed_host_name;
        }
        lines << line;
    }
    return lines;
}

} // namespace

class test_device_simulator_end_to_end : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        out_ini_ = testing::app_folder() + QStringLiteral("out.ini");
        QFile::remove(out_ini_);
    }
    void cleanup() {
        // A simulator the test failed to finish is ended by its process id.
        if (simulator_pid_ > 0) {
            ::kill(static_cast<pid_t>(simulator_pid_), SIGTERM);
            simulator_pid_ = 0;
        }
        testing::unload_quiz_windows();
        QFile::remove(out_ini_);
        ws_.reset();
    }

    void show_me_typed_into_the_simulator_data() {
        QTest::addColumn<QString>("lab");
        QTest::addColumn<QString>("window_title");    // names the lab's device
        QTest::addColumn<QString>("typed_host_name"); // "": as the Show Me script has it
        QTest::addColumn<int>("status");
        QTest::newRow("RIP lab, Show Me as given") << "nf_rt_lab1"
                                                   << "Device Simulator - Headquarters router HQ-R1"
                                                   << "" << 1;
        QTest::newRow("static routes lab, Show Me as given") << "nf_rt_lab2"
                                                             << "Device Simulator - Branch router"
                                                             << "" << 1;
        QTest::newRow("static routes lab, wrong host name") << "nf_rt_lab2"
                                                            << "Device Simulator - Branch router"
                                                            << "Branch3" << 2;
    }
    void show_me_typed_into_the_simulator() {
        QFETCH(QString, lab);
        QFETCH(QString, window_title);
        QFETCH(QString, typed_host_name);
        QFETCH(int, status);

        const int slot = load_bank_with_lab(lab);
        if (slot == 0) {
            QSKIP("the compiled banks hold no device question of this lab");
        }
        derive_question_numbers();
        // The engine and the simulator share the build's program folder.
        program_folders.app_folder = testing::app_folder();
        program_folders.data_folder = program_folders.app_folder + QStringLiteral("zeltodata/");
        testing::set_up_quiz(1, ws_->clock().now());
        quiz_state.ask_order[1] = static_cast<int16>(slot);
        question_table[slot].status = 3;
        testing::load_setup_stand_in();
        const QString clue = question_table[slot].clue;
        QVERIFY(!clue.trimmed().isEmpty());

        quest_window* q = testing::start_quest();
        QVERIFY(!QFile::exists(out_ini_));
        QTest::mouseClick(testing::child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);

        const QString window =
            xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--name"), QLatin1Char('^') + window_title + QLatin1Char('$')})
                .value_or(QString())
                .section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(!window.isEmpty(), "the simulator's window did not appear");
        simulator_pid_ = xdotool({QStringLiteral("getwindowpid"), window}).value_or(QString()).toLongLong();

        // xdotool's "type" and "key" take the rest of the command line: one call each.
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).has_value());
        for (const QString& line : typed_lines(clue, typed_host_name)) {
            QVERIFY(xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), line})
                        .has_value());
            QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}).has_value());
        }
        screenshot(QStringLiteral("device_simulator_") + QTest::currentDataTag());

        // Done by its access key.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+d")}).has_value());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out_ini_), window_timeout_ms);
        // Done closes the simulator.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(static_cast<pid_t>(simulator_pid_), 0) != 0, window_timeout_ms);
        simulator_pid_ = 0;

        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QCOMPARE(question_table[slot].status, int16(status));
        QCOMPARE(quiz_state.right_count, int16(status == 1 ? 1 : 0));
    }

  private:
    // The whole display, when ZELTO_SCREENSHOTS names a folder.
    static void screenshot(const QString& name) {
        const QString folder = qEnvironmentVariable("ZELTO_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QProcess::execute(QStringLiteral("import"),
                              {QStringLiteral("-window"), QStringLiteral("root"),
                               folder + QLatin1Char('/') + name + QStringLiteral(".png")});
        }
    }

    std::unique_ptr<testing::workspace> ws_;
    QString out_ini_;
    qint64 simulator_pid_ = 0;
};

QTEST_MAIN(test_device_simulator_end_to_end)
#include "test_device_simulator_end_to_end.moc"
