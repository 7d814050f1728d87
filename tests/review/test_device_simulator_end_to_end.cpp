// A device question of the shipped banks from launch to grade, with the real device
// simulator on a real X display: the question window's launch button starts it, the
// test types the question's Show Me commands into its console as a student would,
// presses Done, and Next grades the question by the result the simulator wrote.
//
// Runs under device_simulator_end_to_end_test.sh (xvfb-run, xcb for both programs);
// xdotool finds, focuses and types into the simulator's window.
#include "app/navigator.h"
#include "quiz/ui/quest_window.h"
#include "review/end_to_end_support.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace zelto;
using namespace zelto::testing;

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
    void init() { case_ = std::make_unique<companion_case>(); }
    void cleanup() { case_.reset(); }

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
        case_->ask_only(slot);
        const QString clue = question_table[slot].clue;
        QVERIFY(!clue.trimmed().isEmpty());

        quest_window* q = start_quest();
        QVERIFY(!QFile::exists(case_->out_ini));
        QTest::mouseClick(testing::child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);

        const QString window = find_window(QLatin1Char('^') + window_title + QLatin1Char('$'));
        QVERIFY2(!window.isEmpty(), "the simulator's window did not appear");
        case_->companion_pid =
            xdotool({QStringLiteral("getwindowpid"), window}).value_or(QString()).toLongLong();

        QVERIFY(xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window}).has_value());
        for (const QString& line : typed_lines(clue, typed_host_name)) {
            type_line(line);
        }
        screenshot(QStringLiteral("device_simulator_") + QTest::currentDataTag());

        // Done by its access key.
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("alt+d")}).has_value());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(case_->out_ini), window_timeout_ms);
        // Done closes the simulator.
        QTRY_VERIFY_WITH_TIMEOUT(case_->companion_ended(), window_timeout_ms);

        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QCOMPARE(question_table[slot].status, int16(status));
        QCOMPARE(quiz_state.right_count, int16(status == 1 ? 1 : 0));
    }

  private:
    std::unique_ptr<companion_case> case_;
};

QTEST_MAIN(test_device_simulator_end_to_end)
#include "test_device_simulator_end_to_end.moc"
