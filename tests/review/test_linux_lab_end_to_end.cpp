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

// Waits until no visible window has the title; true when it went away.
bool window_gone(const QString& title) {
    for (int i = 0; i < 300; ++i) {
        QProcess p;
        p.start(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
        p.waitForFinished();
        if (p.exitCode() != 0) {
            return true;
        }
        QTest::qWait(100);
    }
    return false;
}

QString find_window(const QString& title) {
    return xdotool({QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                    QStringLiteral("--name"), title})
        .value_or(QString())
        .section(QLatin1Char('\n'), 0, 0);
}

void type_line(const QString& line) {
    QVERIFY(
        xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("5"), line}).has_value());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Return")}).has_value());
}

} // namespace

// A Linux lab of the shipped banks from launch to grade: the question window starts
// the lab program, the test opens its terminal and types the solution into the real
// shell in the sandbox with xdotool, closes the shell, presses Done, and Next grades
// the question from the keys the lab wrote. Runs under xvfb-run like the device
// simulator's end-to-end test.
class test_linux_lab_end_to_end : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        out_ini_ = testing::app_folder() + QStringLiteral("out.ini");
        QFile::remove(out_ini_);
    }
    void cleanup() {
        if (lab_pid_ > 0) {
            ::kill(static_cast<pid_t>(lab_pid_), SIGTERM);
            lab_pid_ = 0;
        }
        testing::unload_quiz_windows();
        QFile::remove(out_ini_);
        ws_.reset();
    }

    void solution_typed_into_the_terminal_data() {
        QTest::addColumn<int>("steps_left_out");
        QTest::addColumn<int>("status");
        QTest::newRow("whole solution") << 0 << 1;
        QTest::newRow("last step left out") << 1 << 2;
    }
    void solution_typed_into_the_terminal() {
        QFETCH(int, steps_left_out);
        QFETCH(int, status);
        const int slot = load_bank_with_lab(QStringLiteral("lx_setgid_share.linux"));
        if (slot == 0) {
            QSKIP("the compiled banks hold no such Linux lab");
        }
        derive_question_numbers();
        program_folders.app_folder = testing::app_folder();
        program_folders.data_folder = program_folders.app_folder + QStringLiteral("zeltodata/");
        testing::set_up_quiz(1, ws_->clock().now());
        quiz_state.ask_order[1] = static_cast<int16>(slot);
        question_table[slot].status = 3;
        testing::load_setup_stand_in();
        QStringList steps;
        for (const QString& line : question_table[slot].clue.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                steps << line.trimmed();
            }
        }
        steps = steps.mid(0, steps.size() - steps_left_out);

        quest_window* q = testing::start_quest();
        QTest::mouseClick(testing::child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);
        const QString lab_title = QStringLiteral("^Linux Lab - files01$");
        const QString lab_window = find_window(lab_title);
        QVERIFY2(!lab_window.isEmpty(), "the lab's window did not appear");
        lab_pid_ = xdotool({QStringLiteral("getwindowpid"), lab_window}).value_or(QString()).toLongLong();

        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), lab_window}).has_value());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+t")}).has_value());
        const QString terminal = find_window(QStringLiteral("^root@files01$"));
        QVERIFY2(!terminal.isEmpty(), "the lab's terminal did not appear");
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), terminal}).has_value());
        for (const QString& step : steps) {
            type_line(step);
        }
        type_line(QStringLiteral("ls -ld /srv/design"));
        screenshot(QStringLiteral("linux_lab_") + QTest::currentDataTag());
        type_line(QStringLiteral("exit"));
        QVERIFY2(window_gone(QStringLiteral("^root@files01$")), "the terminal stayed open");

        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), lab_window}).has_value());
        QTRY_VERIFY_WITH_TIMEOUT(xdotool({QStringLiteral("key"), QStringLiteral("alt+d")}).has_value() &&
                                     QFile::exists(out_ini_),
                                 window_timeout_ms);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(static_cast<pid_t>(lab_pid_), 0) != 0, window_timeout_ms);
        lab_pid_ = 0;

        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QCOMPARE(question_table[slot].status, int16(status));
    }

  private:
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
    qint64 lab_pid_ = 0;
};

QTEST_MAIN(test_linux_lab_end_to_end)
#include "test_linux_lab_end_to_end.moc"
