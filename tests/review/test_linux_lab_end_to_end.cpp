#include "app/navigator.h"
#include "quiz/ui/quest_window.h"
#include "review/end_to_end_support.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

using namespace zelto;
using namespace zelto::testing;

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
    void init() { case_ = std::make_unique<companion_case>(); }
    void cleanup() { case_.reset(); }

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
        case_->ask_only(slot);
        QStringList steps;
        for (const QString& line : question_table[slot].clue.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty()) {
                steps << line.trimmed();
            }
        }
        steps = steps.mid(0, steps.size() - steps_left_out);

        quest_window* q = start_quest();
        QTest::mouseClick(testing::child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);
        const QString lab_title = QStringLiteral("^Linux Lab - files01$");
        const QString lab_window = find_window(lab_title);
        QVERIFY2(!lab_window.isEmpty(), "the lab's window did not appear");
        case_->companion_pid =
            xdotool({QStringLiteral("getwindowpid"), lab_window}).value_or(QString()).toLongLong();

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

        // The terminal's window can close a moment before the sandbox behind it has
        // ended; Done then says the terminal is still open, as it should.
        QTRY_VERIFY_WITH_TIMEOUT(!terminal_lock_held(), window_timeout_ms);
        // One press of Done writes the result, however short the terminal's session
        // was (a picture of the lab is kept when it does not).
        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), lab_window}).has_value());
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+d")}).has_value());
        const bool written = QTest::qWaitFor([this] { return QFile::exists(case_->out_ini); }, 20000);
        if (!written) {
            screenshot(QStringLiteral("linux_lab_done_") + QTest::currentDataTag());
        }
        QVERIFY2(written, "Done wrote no result");
        QTRY_VERIFY_WITH_TIMEOUT(case_->companion_ended(), window_timeout_ms);

        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QCOMPARE(question_table[slot].status, int16(status));
    }

  private:
    // Whether a shell of the lab still holds the lock its terminal takes.
    static bool terminal_lock_held() {
        const QByteArray path = QFile::encodeName(
            QDir::current().absoluteFilePath(QStringLiteral("linuxlab/lx_setgid_share/state/terminal.lock")));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }

    std::unique_ptr<companion_case> case_;
};

QTEST_MAIN(test_linux_lab_end_to_end)
#include "test_linux_lab_end_to_end.moc"
