// What a file, a setting, a folder or a typed text may hold must not crash the
// program, stop it, or make it touch files it has no business with. Each case runs
// the real windows: start window, set-up window, question window, results window.

#include "app/navigator.h"
#include "app/ui/welcome_window.h"
#include "app/window_loading.h"
#include "content/records.h"
#include "quiz/quiz_fixture.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/history_report.h"
#include "review/results_file.h"
#include "saver/saver_install.h"
#include "shell/branding.h"
#include "shell/program_folders.h"
#include "shell/settings_store.h"
#include "shell/startup_arguments.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/picture_button.h"
#include "support/fault_injection.h"
#include "support/program_windows.h"
#include "support/test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using namespace zelto;
using testing::control;
using testing::showing;

namespace {

QString part_number() {
    return QString::fromLatin1(compiled::selection_table[0].part_number);
}

QByteArray read_bytes(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write_bytes(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

// The program as its shortcut starts it: the start window.
welcome_window* start_program() {
    set_startup_argument(part_number());
    zelto::branding = branding_rec{};
    saver_mode = 0;
    return load_welcome();
}

// Start, then the set-up window's start button: the question window shows its first
// question, or the set-up window comes back when there is nothing to ask.
void start_a_quiz(welcome_window* w, const QString& name = QString(), bool only_wrong = false) {
    QTest::mouseClick(w->start_button(), Qt::LeftButton);
    if (!name.isNull()) {
        control<QLineEdit>(forms::pick_a_quiz, "txtstudentname")->setText(name);
    }
    control<QCheckBox>(forms::pick_a_quiz, "askwrong")->setChecked(only_wrong);
    control<QPushButton>(forms::pick_a_quiz, "Command1")->click();
}

void end_quiz() {
    control<QAction>(forms::quest, "menu_quittest")->trigger();
}

} // namespace

class test_bad_input : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void cleanup() {
        testing::unload_program_windows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The working folder is a file system mounted read-only (as root, folder
    // permissions stop no write): the permission message, then the program goes on,
    // and every file that was there stays as it was.
    void an_unwritable_working_folder_is_reported_and_the_program_goes_on() {
        testing::workspace ws;
        const QString folder = ws.file(QStringLiteral("read_only"));
        QVERIFY(QDir().mkpath(folder));
        testing::mounted_tmpfs disk(folder, QStringLiteral("size=256k"));
        if (!disk.mounted()) {
            QSKIP("a read-only file system needs root and mount");
        }
        QVERIFY(QDir::setCurrent(folder));
        const QMap<QString, QByteArray> kept = {
            {QStringLiteral("history.%1.JANE.htm").arg(part_number()),
             "<html>header</html>\r\n<p>entry</p>\r\n"},
            {QStringLiteral("%1.JANE.results").arg(part_number()), " 1, 1\r\n 0, 2\r\n"},
            {QStringLiteral("error.log"), "an earlier line\r\n"}};
        for (auto file = kept.begin(); file != kept.end(); ++file) {
            write_bytes(file.key(), file.value());
        }
        QVERIFY(disk.remount(QStringLiteral("ro")));

        welcome_window* w = start_program();
        QCOMPARE(ws.dialogs().shown().size(), size_t(1));
        QCOMPARE(
            ws.dialogs().shown().front().text,
            QStringLiteral("You do not appear to have file system permissions.  Please log off and log on as "
                           "administrator."));
        QCOMPARE(ws.dialogs().shown().front().title, QStringLiteral("File Permissions"));
        QVERIFY(w->isVisible());

        start_a_quiz(w, QStringLiteral("jane"));
        QVERIFY(showing(forms::quest));
        end_quiz();
        QVERIFY(showing(forms::finalscore));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList(kept.keys()));
        for (auto file = kept.begin(); file != kept.end(); ++file) {
            QCOMPARE(read_bytes(file.key()), file.value());
        }
        QDir::setCurrent(ws.path());
    }

    void odd_settings_values_data() {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        const QString long_text = QStringLiteral("<b>\"'&") + QString(20000, QLatin1Char('9'));
        const struct {
            const char* application;
            QString section;
            const char* key;
        } keys[] = {{"zelto", part_number(), "num_times"},  {"zeltotest", "stuff", "timedminutes"},
                    {"zeltotest", "stuff", "timedtest"},    {"zeltotest", "stuff", "answerwhenwrong"},
                    {"zeltotest", "stuff", "show#answers"}, {"zeltotest", "stuff", "EmbedWM"},
                    {"zeltotest", "stuff", "savedfont"},    {"zeltotest", "stuff", "savedfontname"},
                    {"zeltotest", "stuff", "studentname"},  {"zeltotest", "stuff", "putanswer"},
                    {"zeltotest", "order", "email"}};
        for (const auto& k : keys) {
            for (const QString& value :
                 {QStringLiteral("abc"), QStringLiteral("99999"), QStringLiteral("-5"), long_text}) {
                QTest::addRow("%s %s", k.key, value.size() > 10 ? "very long" : qPrintable(value))
                    << QString::fromLatin1(k.application) << k.section << QString::fromLatin1(k.key) << value;
            }
        }
    }
    // A stored value the program never writes: the start and set-up windows load, a
    // quiz starts, ends and is saved.
    void odd_settings_values() {
        QFETCH(QString, application);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        testing::workspace ws;
        save_setting(QStringLiteral("zeltotest"), QStringLiteral("stuff"), QStringLiteral("savesettings"),
                     QStringLiteral("saved"));
        save_setting(application, section, key, value);

        welcome_window* w = start_program();
        QVERIFY(w->isVisible());
        if (key == QLatin1String("email")) {
            ws.dialogs().set_next_answer(answer::ok);
            w->feedback_survey();
            QCOMPARE(ws.opener().targets.size(), 1);
            const QString address = ws.opener().targets.front();
            QVERIFY2(!address.contains(QLatin1Char('<')) && !address.contains(QLatin1Char('"')) &&
                         !address.contains(QLatin1Char(' ')),
                     qPrintable(address.left(200)));
        }
        start_a_quiz(w);
        QVERIFY(showing(forms::quest));
        QVERIFY(loaded_quest()->browser()->last_written().contains(QStringLiteral("frm")));
        end_quiz();
        QVERIFY(showing(forms::finalscore));
        QVERIFY2(QFile::exists(history_report_name()), qPrintable(history_report_name()));
        QCOMPARE(read_bytes(results_file_name()).count('\n'), 1000);
    }

    // The file names keep to the file system's limit, so the history of a student
    // with a long name is kept and found.
    void a_student_name_of_500_characters_keeps_its_history() {
        testing::workspace ws;
        const QString name(500, QLatin1Char('a'));
        start_a_quiz(start_program(), name);
        end_quiz();
        const QString word(200, QLatin1Char('A'));
        const QString report = QStringLiteral("history.%1.%2.htm").arg(part_number(), word);
        QVERIFY(read_bytes(report).contains("History Report for " + name.toUpper().toLatin1() + " </h2>"));
        QCOMPARE(read_bytes(QStringLiteral("%1.%2.results").arg(part_number(), word)).count('\n'), 1000);

        // The set-up window finds it from the name as typed.
        cleanup();
        QTest::mouseClick(start_program()->start_button(), Qt::LeftButton);
        control<QLineEdit>(forms::pick_a_quiz, "txtstudentname")->setText(name);
        forms::get(forms::pick_a_quiz)
            ->findChild<QAction*>(QStringLiteral("mnu_viewtestscorehistory"))
            ->trigger();
        QCOMPARE(ws.opener().targets.size(), 1);
        QVERIFY(ws.opener().targets.front().endsWith(report));
    }

    // Typed text reaches the history commands of the set-up window as it is; the
    // files they open and delete are named from the name as a quiz uses it.
    void a_typed_name_names_no_other_file() {
        testing::workspace ws;
        QVERIFY(QDir().mkpath(ws.file(QStringLiteral("%1.").arg(part_number()))));
        QVERIFY(QDir().mkpath(ws.file(QStringLiteral("history.%1.").arg(part_number()))));
        write_bytes(QStringLiteral("victim.results"), "kept");
        write_bytes(QStringLiteral("victim.htm"), "kept");
        QTest::mouseClick(start_program()->start_button(), Qt::LeftButton);
        control<QLineEdit>(forms::pick_a_quiz, "txtstudentname")->setText(QStringLiteral("/../victim"));
        ws.dialogs().set_next_answer(answer::yes);
        control<QPushButton>(forms::pick_a_quiz, "cmd_reset_user_history")->click();
        QCOMPARE(read_bytes(QStringLiteral("victim.results")), QByteArray("kept"));
        QCOMPARE(read_bytes(QStringLiteral("victim.htm")), QByteArray("kept"));
        QVERIFY(ws.dialogs().shown_texts().contains(QStringLiteral("/../victim history has been cleared.")));
    }

    void odd_results_files_data() {
        QTest::addColumn<QByteArray>("file");
        QRandomGenerator random(20260314);
        QByteArray garbage(20000, '\0');
        for (char& c : garbage) {
            c = static_cast<char>(random.bounded(256));
        }
        QTest::newRow("binary garbage") << garbage;
        QByteArray long_file;
        for (int k = 1; k <= 5000; ++k) {
            long_file += " 1, " + QByteArray::number(k) + "\r\n";
        }
        QTest::newRow("5000 lines") << long_file;
        QTest::newRow("one line of 100000 characters") << QByteArray(100000, '1');
    }
    // The questions answered wrong last time, from a results file the program did not
    // write: the quiz starts (or the set-up window says there is nothing to ask), and
    // the file written at its end is a whole results file again: 1000 lines, each a
    // number, a comma and its slot (a number read from the file is kept as read).
    void odd_results_files() {
        QFETCH(QByteArray, file);
        testing::workspace ws;
        write_bytes(QStringLiteral("%1.STUDENT.results").arg(part_number()), file);
        start_a_quiz(start_program(), QStringLiteral("STUDENT"), true);
        if (showing(forms::quest)) {
            end_quiz();
            QVERIFY(showing(forms::finalscore));
            const QList<QByteArray> lines = read_bytes(results_file_name()).split('\n');
            QCOMPARE(lines.size(), 1001);
            for (int k = 1; k <= 1000; ++k) {
                const QByteArray& line = lines[k - 1];
                QVERIFY2(line.endsWith(", " + QByteArray::number(k) + '\r') &&
                             (line.startsWith(' ') || line.startsWith('-')),
                         line.constData());
            }
        } else {
            QVERIFY(showing(forms::pick_a_quiz));
        }
    }

    void missing_data_files_data() {
        QTest::addColumn<bool>("page_prefix");
        QTest::addColumn<bool>("data_folder");
        QTest::addColumn<int>("log_lines");
        // no data folder: no "blank.htm", no tab picture, no picture of the question
        QTest::newRow("no data folder") << true << false << 0;
        QTest::newRow("no page prefix") << false << true << 2;
        QTest::newRow("neither") << false << false << 2;
    }
    // The question page is shown without what is missing; only the missing page prefix
    // is logged (under "show_quest()", once for each of the two pages).
    void missing_data_files() {
        QFETCH(bool, page_prefix);
        QFETCH(bool, data_folder);
        QFETCH(int, log_lines);
        testing::workspace ws;
        testing::load_fixture_exam(ws);
        if (!page_prefix) {
            QFile::remove(ws.file(QStringLiteral("q_bottom.ini")));
        }
        if (!data_folder) {
            program_folders.data_folder = ws.file(QStringLiteral("no_such_folder/"));
        }
        testing::set_up_quiz(4, ws.clock().now());
        auto* setup = new QWidget;
        setup->setObjectName(forms::pick_a_quiz);
        forms::set(forms::pick_a_quiz, setup);
        quest_window* q = load_quest();
        q->show();
        q->show_quest();
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("Which port does HTTPS use?")));
        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("Which ranges are private?")));
        const QStringList log = testing::read_lines(QStringLiteral("error.log"));
        QCOMPARE(log.size(), log_lines);
        for (const QString& line : log) {
            QVERIFY2(line.contains(QStringLiteral(" - show_quest() - quest3")), qPrintable(line));
        }
    }

    void simulator_result_files_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("result_file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("status");
        QRandomGenerator random(61820);
        QByteArray garbage(8000, '\0');
        for (char& c : garbage) {
            c = static_cast<char>(random.bounded(256));
        }
        garbage.replace('\n', '\r'); // one line, so that no chance "[Answer]" line appears
        QTest::newRow("drag and drop, binary garbage") << "xxxdnd"
                                                       << "11"
                                                       << "out.ini" << garbage << 2;
        QTest::newRow("drag and drop, garbage around the answer")
            << "xxxdnd"
            << "11"
            << "OUT.INI" << garbage + "\n[answer]\r\nresult=Success\r\n" + garbage << 1;
        QTest::newRow("drag and drop, the program never ran") << "xxxdnd"
                                                              << "11" << QString() << QByteArray() << 2;
        QTest::newRow("dialog simulator, binary garbage") << "xxxmssim"
                                                          << "ex1"
                                                          << "Sims/OUT.ini" << garbage << 2;
        QTest::newRow("device simulator, binary garbage") << "xxsim"
                                                          << "[hostname]R1"
                                                          << "out.ini" << garbage << 2;
    }
    // A simulator leaves a result file the program did not write (or none): the
    // question is graded from it, wrong unless it says "Success" or holds the keys,
    // and the quiz goes on to the next question.
    void simulator_result_files() {
        QFETCH(QString, marker);
        QFETCH(QString, answer);
        QFETCH(QString, result_file);
        QFETCH(QByteArray, content);
        QFETCH(int, status);
        testing::workspace ws;
        testing::load_fixture_exam(ws);
        question_table[1].diagrams[1] = marker;
        question_table[1].answers = {QString(), answer,    QString(), QString(),
                                     QString(), QString(), QString()};
        testing::set_up_quiz(2, ws.clock().now());
        auto* setup = new QWidget;
        setup->setObjectName(forms::pick_a_quiz);
        forms::set(forms::pick_a_quiz, setup);
        quest_window* q = load_quest();
        q->show();
        q->show_quest();
        if (!result_file.isEmpty()) { // as the simulator leaves it in the program folder
            QVERIFY(QDir().mkpath(QFileInfo(program_folders.app_folder + result_file).path()));
            write_bytes(program_folders.app_folder + result_file, content);
        }
        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QCOMPARE(int(question_table[1].status), status);
        QVERIFY(q->browser()->last_written().contains(QStringLiteral("Which ranges are private?")));
        if (marker != QLatin1String("xxsim") && !result_file.isEmpty()) { // read once, then gone
            QVERIFY(!QFile::exists(program_folders.app_folder + result_file));
        }
    }

    void study_saver_launcher_whose_program_cannot_start_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing program") << "no_such_folder/zelto";
        QTest::newRow("not a program") << "notes.txt";
        QTest::newRow("a folder") << "folder";
    }
    // The screen saver's companion program with a program that cannot be started:
    // it says so and ends, it does not hang or crash.
    void study_saver_launcher_whose_program_cannot_start() {
        QFETCH(QString, program);
        testing::workspace ws;
        write_bytes(QStringLiteral("notes.txt"), "not a program");
        QVERIFY(QDir().mkpath(ws.file(QStringLiteral("folder"))));
        save_setting("zelto_study_saver", "settings", "which_test", part_number());
        save_setting("zelto_study_saver", "settings", "where_test", ws.file(program));
        const QString launcher = find_study_saver_launcher();
        QVERIFY(!launcher.isEmpty());
        QProcess run;
        run.start(launcher, QStringList());
        QVERIFY(run.waitForFinished(10000));
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 1);
        QVERIFY(run.readAllStandardError().contains("could not start"));
    }
};

QTEST_MAIN(test_bad_input)
#include "test_bad_input.moc"
