// Performance-based questions end to end in the real question window: the launch
// button starts a real program (a small shell script standing in for the simulator
// under its installed name in a program folder of the test's own), the program
// leaves its result file, Next grades it.
#include "app/navigator.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "shell/program_folders.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zelto;

namespace {

// Every fake program first writes what it was started with, as "<program>.call" beside
// itself: the working folder, the number of arguments, each argument on a line, and the
// frame of the window it is to open over, and the result folder it was told.
// result FILE VALUE writes section "Answer", result=VALUE (complete or not at all).
const QByteArray program_prologue = R"(#!/bin/sh
d=$(dirname "$0")
{ pwd; echo "$#"; for a in "$@"; do printf '%s\n' "$a"; done; echo "$ZELTO_OWNER_FRAME"; echo "$ZELTO_RESULT_FOLDER"; } > "$0.call.tmp" && mv "$0.call.tmp" "$0.call"
result() { printf '[Answer]\r\nresult=%s\r\n' "$2" > "$1.tmp" && mv "$1.tmp" "$1"; }
)";

// Right for one exercise reference only. Its result goes beside it, or into the
// result folder it is told, as the real players do.
QByteArray exercise_player(const QString& result_file, const QString& right_argument) {
    return program_prologue + QStringLiteral(R"(if [ "$1" = "%1" ]; then r=Success; else r=Failure; fi
result "${ZELTO_RESULT_FOLDER:-$d/}%2" $r
)")
                                  .arg(right_argument, result_file)
                                  .toUtf8();
}

// The device simulator: reports every key of answers.txt (in the working folder) in
// section "general" of out.ini, written in upper case with blanks around "=" -- or,
// for the lab "lab_wrong", every key with a wrong value.
const QByteArray fake_device_simulator = program_prologue + R"(
tr -d '\r' < answers.txt | sed -e 's/^\[\([^]]*\)\]\(.*\)$/\1=\2/' -e 's/=/ = /' | tr a-z A-Z > "$d/keys"
if [ "$1" = lab_wrong ]; then sed -i 's/=.*/= wrong/' "$d/keys"; fi
{ printf '[general]\r\n'; sed 's/$/\r/' "$d/keys"; } > "$d/out.tmp" && mv "$d/out.tmp" "$d/out.ini"
)";

// The Windows-task program, installed in a sub-folder of the program folder: right
// when it is asked for "Lab 3".
const QByteArray windows_task_program = program_prologue + R"(
if [ "$1" = --lab ] && [ "$2" = "Lab 3" ]; then r=Success; else r=Failure; fi
result "$d/../OUT.ini" $r
)";

void write_program(const QString& path, const QByteArray& script) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// What a fake program was started with: working folder, then the arguments.
struct program_call {
    QString folder;
    QStringList arguments;
    QString owner_frame;
    QString result_folder;
};
program_call call_of(const QString& program) {
    QStringList lines = testing::read_text(program + QStringLiteral(".call")).split(QLatin1Char('\n'));
    program_call call;
    call.folder = lines.value(0);
    const int count = lines.value(1).toInt();
    call.arguments = lines.mid(2, count);
    call.owner_frame = lines.value(2 + count);
    call.result_folder = lines.value(3 + count);
    return call;
}

using testing::child;
using testing::snapshot;

} // namespace

class test_simulator_launch : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        testing::load_fixture_exam(*ws_);
        // The programs and their result files live in a program folder apart from the
        // working folder, where the device simulator's input files go.
        app_ = ws_->file(QStringLiteral("app/"));
        QDir().mkpath(app_ + QStringLiteral("Sims"));
        QFile::copy(ws_->file(QStringLiteral("q_bottom.ini")), app_ + QStringLiteral("q_bottom.ini"));
        program_folders.app_folder = app_;
        program_folders.result_folder.clear();
        testing::set_up_quiz(2, ws_->clock().now());
        testing::load_setup_stand_in();
    }
    void cleanup() {
        program_folders.result_folder.clear();
        testing::unload_quiz_windows();
        ws_.reset();
    }

    void exercise_players_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("argument"); // what the program is started with
        QTest::addColumn<QString>("result_file");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("result_folder"); // told to the player; empty: none
        QTest::newRow("drag and drop, right") << "xxxdnd"
                                              << "101"
                                              << "DragnDrop"
                                              << "61999Q101"
                                              << "out.ini"
                                              << "cmd_buttons_3" << 1 << "";
        QTest::newRow("drag and drop, wrong") << "xxxdnd"
                                              << "102"
                                              << "DragnDrop"
                                              << "61999Q102"
                                              << "out.ini"
                                              << "cmd_buttons_3" << 2 << "";
        QTest::newRow("dialog simulator") << "xxxmssim"
                                          << "nf_ipv4settings.sim"
                                          << "Sims/dlgsim"
                                          << "61999Qnf_ipv4settings.sim"
                                          << "Sims/OUT.ini"
                                          << "cmd_buttons_2" << 1 << "";
        QTest::newRow("second dialog simulator") << "xxxmssim2"
                                                 << "7"
                                                 << "dnd5"
                                                 << "61999Q7.dnd"
                                                 << "OUT.ini"
                                                 << "cmd_buttons_2" << 1 << "";
        // An installed program folder cannot be written: the results go to a folder
        // the engine names, where it reads them.
        QTest::newRow("drag and drop, results apart") << "xxxdnd"
                                                      << "101"
                                                      << "DragnDrop"
                                                      << "61999Q101"
                                                      << "out.ini"
                                                      << "cmd_buttons_3" << 1 << "results/";
        QTest::newRow("dialog simulator, results apart") << "xxxmssim"
                                                         << "nf_ipv4settings.sim"
                                                         << "Sims/dlgsim"
                                                         << "61999Qnf_ipv4settings.sim"
                                                         << "OUT.ini"
                                                         << "cmd_buttons_2" << 1 << "results/";
    }
    void exercise_players() {
        QFETCH(QString, marker);
        QFETCH(QString, answer);
        QFETCH(QString, program);
        QFETCH(QString, argument);
        QFETCH(QString, result_file);
        QFETCH(QString, button);
        QFETCH(int, status);
        QFETCH(QString, result_folder);
        QString results = app_;
        if (!result_folder.isEmpty()) {
            results = ws_->file(result_folder);
            QDir().mkpath(results);
            program_folders.result_folder = results;
        }
        // Each player is right for the first exercise of the table only.
        const QString right = program == QLatin1String("DragnDrop") ? QStringLiteral("61999Q101") : argument;
        write_program(app_ + program, exercise_player(QFileInfo(result_file).fileName(), right));
        question_table[1].diagrams[1] = marker;
        question_table[1].answers = {QString(), answer};
        question_table[1].correct = {};

        quest_window* q = start();
        snapshot(q, QStringLiteral("launch_") + marker);
        QTest::mouseClick(child<QPushButton>(q, button), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(results + result_file), 10000);
        const program_call call = call_of(app_ + program);
        QCOMPARE(call.arguments, QStringList{argument});
        QCOMPARE(call.result_folder, result_folder.isEmpty() ? QString() : results);
        QCOMPARE(call.folder, QDir::currentPath()); // the process's working folder
        const QRect frame = q->frameGeometry();     // the player opens over the question window
        QCOMPARE(call.owner_frame, QStringLiteral("%1 %2 %3 %4")
                                       .arg(frame.x())
                                       .arg(frame.y())
                                       .arg(frame.width())
                                       .arg(frame.height()));

        next(q);
        QCOMPARE(question_table[1].status, int16(status));
        QCOMPARE(quiz_state.right_count, int16(status == 1 ? 1 : 0));
        QVERIFY(!QFile::exists(results + result_file)); // read once
        QCOMPARE(quiz_state.position, int16{2});
    }

    void device_simulator_data() {
        QTest::addColumn<QString>("lab");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::newRow("lab named, every key as asked") << " nf_sw_lab1 " << QStringList{"nf_sw_lab1"} << 1;
        QTest::newRow("no lab: no argument at all") << "" << QStringList{} << 1;
        QTest::newRow("keys with wrong values") << "lab_wrong" << QStringList{"lab_wrong"} << 2;
    }
    void device_simulator() {
        QFETCH(QString, lab);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        write_program(app_ + QStringLiteral("testsim"), fake_device_simulator);
        make_device_question(1, lab);

        quest_window* q = start();
        QVERIFY(child(q, QStringLiteral("cluebutton"))->isHidden()); // the clue goes to the simulator
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("sim_showme.txt"))),
                 QStringLiteral("enable\r\n"));
        snapshot(q, QStringLiteral("launch_device_simulator"));
        QTest::mouseClick(child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_ + QStringLiteral("out.ini")), 10000);
        const program_call call = call_of(app_ + QStringLiteral("testsim"));
        QCOMPARE(call.arguments, arguments);
        QCOMPARE(call.folder, QDir::currentPath());

        next(q);
        QCOMPARE(question_table[1].status, int16(status));
        QVERIFY(QFile::exists(app_ + QStringLiteral("out.ini"))); // left in place
    }

    void two_device_questions_in_a_row() {
        write_program(app_ + QStringLiteral("testsim"), fake_device_simulator);
        make_device_question(1, QStringLiteral("nf_sw_lab1"));
        make_device_question(2, QStringLiteral("nf_sw_lab2"));
        quest_window* q = start();
        QTest::mouseClick(child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_ + QStringLiteral("out.ini")), 10000);
        next(q);
        QCOMPARE(question_table[1].status, int16{1});
        // Showing the second question removed the first one's answers: Next without
        // starting the simulator grades it wrong.
        QVERIFY(!QFile::exists(app_ + QStringLiteral("out.ini")));
        next(q);
        QCOMPARE(question_table[2].status, int16{2});
        QCOMPARE(quiz_state.right_count, int16{1});
    }

    void device_question_with_a_text_exhibit_starts_nothing() {
        write_program(app_ + QStringLiteral("testsim"), fake_device_simulator);
        make_device_question(1, QStringLiteral("nf_ipconfig1.txt"));
        quest_window* q = start();
        auto* launch = child<QPushButton>(q, QStringLiteral("cmd_buttons_2"));
        QVERIFY(launch->isVisible());
        QTest::mouseClick(launch, Qt::LeftButton);
        QTest::qWait(1500);
        QVERIFY(!QFile::exists(app_ + QStringLiteral("testsim.call")));
        QVERIFY(!QFile::exists(ws_->file(QStringLiteral("error.log"))));
    }

    void windows_task_data() {
        QTest::addColumn<bool>("has_flag");
        QTest::addColumn<QString>("mark"); // the radio button clicked in the page, or none
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("result_file_left");
        QTest::newRow("no correct flag: the program's Success decides") << false << "" << 1 << false;
        QTest::newRow("correct flag on A, B marked: the marks decide") << true << "radio1[1]" << 2 << true;
        QTest::newRow("correct flag on A, A marked") << true << "radio1[0]" << 1 << true;
    }
    void windows_task() {
        QFETCH(bool, has_flag);
        QFETCH(QString, mark);
        QFETCH(int, status);
        QFETCH(bool, result_file_left);
        write_program(app_ + QStringLiteral("tools/winsim"), windows_task_program);
        question_rec& w = question_table[1];
        w.diagrams[1] = QStringLiteral("winsim");
        w.exhibits[2] = QStringLiteral("tools\\winsim --lab \"Lab 3\"");
        w.answers = {QString(), QStringLiteral("Done"), QStringLiteral("Not done")};
        w.correct = {0, has_flag ? int16{1} : int16{0}, 0};

        quest_window* q = start();
        QTest::mouseClick(child<QPushButton>(q, QStringLiteral("cmd_buttons_2")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_ + QStringLiteral("OUT.ini")), 10000);
        QCOMPARE(call_of(app_ + QStringLiteral("tools/winsim")).arguments,
                 (QStringList{QStringLiteral("--lab"), QStringLiteral("Lab 3")}));
        if (!mark.isEmpty()) {
            QVERIFY(q->browser()
                        ->run_script(QStringLiteral("document.forms['frm'].%1.click(); true").arg(mark))
                        .toBool());
        }
        next(q);
        QCOMPARE(question_table[1].status, int16(status));
        QCOMPARE(QFile::exists(app_ + QStringLiteral("OUT.ini")), result_file_left);
    }

    void failed_starts_are_logged_and_the_quiz_goes_on_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("exhibit2");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("logged");
        QTest::newRow("drag and drop not installed") << "xxxdnd"
                                                     << ""
                                                     << "cmd_buttons_3"
                                                     << " - launch_dnd() - quest353 - File not found - ";
        QTest::newRow("dialog simulator not installed") << "xxxmssim"
                                                        << ""
                                                        << "cmd_buttons_2"
                                                        << " - launch_MSsim() - quest353 - File not found - ";
        QTest::newRow("second dialog simulator not installed")
            << "xxxmssim2"
            << ""
            << "cmd_buttons_2"
            << " - launch_MSsim2() - quest353 - File not found - ";
        QTest::newRow("windows task outside the program folder")
            << "winsim"
            << "../outside"
            << "cmd_buttons_2"
            << " - launch_WinSim() - quest375 - Path/File access error - ";
        QTest::newRow("windows task by absolute path")
            << "winsim" << ws_path_marker() << "cmd_buttons_2"
            << " - launch_WinSim() - quest375 - Path/File access error - ";
        QTest::newRow("device simulator not installed: no line") << "xxsim"
                                                                 << ""
                                                                 << "cmd_buttons_2"
                                                                 << "";
    }
    void failed_starts_are_logged_and_the_quiz_goes_on() {
        QFETCH(QString, marker);
        QFETCH(QString, exhibit2);
        QFETCH(QString, button);
        QFETCH(QString, logged);
        // A program beside the program folder that must never run.
        write_program(ws_->file(QStringLiteral("outside")),
                      "#!/bin/sh\ntouch \"$(dirname \"$0\")/outside_ran\"\n");
        exhibit2.replace(ws_path_marker(), ws_->file(QStringLiteral("outside")));
        question_table[1].diagrams[1] = marker;
        // The exercise number, or a key the device simulator would have to report.
        question_table[1].answers = {QString(), marker == QLatin1String("xxsim")
                                                    ? QStringLiteral("[hostname]R1")
                                                    : QStringLiteral("101")};
        question_table[1].exhibits[2] = exhibit2;
        question_table[1].correct = {};

        quest_window* q = start();
        QTest::mouseClick(child<QPushButton>(q, button), Qt::LeftButton);
        const QStringList log = testing::read_lines(ws_->file(QStringLiteral("error.log")));
        QCOMPARE(log.size(), logged.isEmpty() ? 0 : 1);
        QVERIFY2(logged.isEmpty() || log[0].endsWith(logged), qPrintable(log.value(0)));
        next(q);
        QCOMPARE(question_table[1].status, int16{2});
        QCOMPARE(quiz_state.position, int16{2});
        QTest::qWait(500);
        QVERIFY(!QFile::exists(ws_->file(QStringLiteral("outside_ran"))));
    }

    void shell_characters_reach_the_program_as_one_argument() {
        write_program(app_ + QStringLiteral("DragnDrop"),
                      exercise_player(QStringLiteral("out.ini"), QString()));
        question_table[1].diagrams[1] = QStringLiteral("xxxdnd");
        question_table[1].answers = {QString(),
                                     QStringLiteral("1; touch pwned $(touch pwned2) `touch pwned3`")};
        quest_window* q = start();
        QTest::mouseClick(child<QPushButton>(q, QStringLiteral("cmd_buttons_3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_ + QStringLiteral("out.ini")), 10000);
        QCOMPARE(call_of(app_ + QStringLiteral("DragnDrop")).arguments,
                 QStringList{QStringLiteral("61999Q1; touch pwned $(touch pwned2) `touch pwned3`")});
        for (const QString& folder : {ws_->path(), app_}) {
            for (const char* name : {"pwned", "pwned2", "pwned3"}) {
                QVERIFY(!QFile::exists(QDir(folder).filePath(QLatin1String(name))));
            }
        }
        next(q);
        QCOMPARE(question_table[1].status, int16{2});
    }

    void the_student_works_on_while_the_program_runs() {
        // A program that stays open until the test lets it finish.
        write_program(app_ + QStringLiteral("DragnDrop"),
                      program_prologue + "while [ ! -e \"$d/close\" ]; do sleep 0.1; done\n"
                                         "result \"$d/out.ini\" Success\n");
        question_table[1].diagrams[1] = QStringLiteral("xxxdnd");
        question_table[1].answers = {QString(), QStringLiteral("101")};
        quest_window* q = start();
        // Were the launch to wait for the program, this lets it end after a while and
        // Next would find its result.
        QTimer::singleShot(3000, [this] { testing::write_text(app_ + QStringLiteral("close"), QString()); });
        QTest::mouseClick(child<QPushButton>(q, QStringLiteral("cmd_buttons_3")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_ + QStringLiteral("DragnDrop.call")), 10000);
        // The window answers at once; Next before the program has finished grades the
        // question wrong (no result yet).
        next(q);
        QCOMPARE(question_table[1].status, int16{2});
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(app_ + QStringLiteral("out.ini")), 10000);
    }

  private:
    static QString ws_path_marker() { return QStringLiteral("<outside>"); }

    // A device-simulator question in the slot: keys in both forms and one text that
    // is no key; the clue is the simulator's "show me" script.
    static void make_device_question(int slot, const QString& lab) {
        question_rec& d = question_table[slot];
        d.question = QStringLiteral("Configure <b>SW-Floor2</b>.");
        d.diagrams[1] = QStringLiteral("xxsim");
        d.exhibits[2] = lab;
        d.answers = {QString(),
                     QStringLiteral("[hostname]SW-Floor2"),
                     QStringLiteral("enable_secret=Fl00r2Sec"),
                     QStringLiteral(" default_gateway = 192.168.10.1 "),
                     QStringLiteral("Leave the rest as it is"),
                     QString(),
                     QString()};
        d.correct = {};
        d.clue = QStringLiteral("enable");
    }

    static quest_window* start() { return testing::start_quest(); }
    void next(quest_window* q) { QTest::mouseClick(q->next_button(), Qt::LeftButton); }

    std::unique_ptr<testing::workspace> ws_;
    QString app_;
};

QTEST_MAIN(test_simulator_launch)
#include "test_simulator_launch.moc"
