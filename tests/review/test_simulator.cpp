// Simulator questions: the files left for the programs, the result files read back,
// and the INI reader they go through.
#include "quiz/grading.h"
#include "quiz/quiz_state.h"
#include "review/simulator.h"
#include "review/simulator_commands.h"
#include "shell/ini_reader.h"
#include "shell/program_start.h"
#include "shell/run_error.h"
#include "support/test_support.h"

#include <QDir>
#include <QtTest>

using namespace zelto;

namespace {

// Grading reads the question from slot 4 of the table as well as from quiz_state.current, so both
// get the same record. windows_task relies on this: it sets marks on question_table[4] after this
// call, and those marks decide the grade.
void put_on_display(const question_rec& q) {
    question_table[4] = q;
    quiz_state.current = q;
    quiz_state.current_slot = 4;
}

// Index 0 of answers stays unused, so answers {"11"} lands in answers[1]. The marker in
// diagrams[1] chooses which simulator kind grading applies.
question_rec simulator_question(const QString& marker, const QStringList& answers = {}) {
    question_rec q;
    q.answer_style = QStringLiteral("single_answer");
    q.diagrams[1] = marker;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        q.answers[i + 1] = answers[i];
    }
    return q;
}

// The error number of a failing step; 0 when it does not fail.
template <class Step> int failure_number(Step&& step) {
    // Only run_error is caught; any other exception leaves the test. A step that returns normally
    // yields 0, so a row that expects 53 or 75 fails when the step does not throw.
    try {
        step();
    } catch (const run_error& e) {
        return e.number();
    }
    return 0;
}

} // namespace

// Checks the command lines built for each simulator kind, the files prepared before a launch, the
// grading of result files, and the INI reader, all inside a throwaway workspace whose app/ folder
// is the program folder.
class test_simulator : public QObject {
    Q_OBJECT

  private slots:
    // init runs before every test function, so each function gets a new workspace and a new
    // program folder.
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        // The program folder of these tests is a folder of their own.
        QDir(ws_->path()).mkpath(QStringLiteral("app/Sims"));
        // app_ ends in "/", so the tests build paths by plain concatenation such as app_ +
        // "x.ini".
        app_ = ws_->file(QStringLiteral("app/"));
        // The code under test finds programs and result files through quiz_state.app_folder, so it
        // must point at this workspace's folder.
        quiz_state.app_folder = app_;
    }
    void cleanup() { ws_.reset(); }

    // Each row gives raw file bytes and the section and key asked for. An expected value of
    // "<path>" means the reader found nothing and returned the file's own path cut to 59
    // characters.
    void ini_values_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<path>" for the file's path
        // Section and key are passed as Latin-1 C strings, and content stays raw bytes so line
        // endings, NULs and encodings reach the file unchanged.
        const auto row = [](const char* name, const QByteArray& content, const char* section, const char* key,
                            const QString& expected) {
            QTest::newRow(name) << content << QString::fromLatin1(section) << QString::fromLatin1(key)
                                << expected;
        };
        row("plain", "[Answer]\r\nresult=Success\r\n", "Answer", "result", "Success");
        row("names in any case, blanks around", "[ answer ]\r\n  RESULT =  Failure  \r\n", "Answer", "result",
            "Failure");
        row("names asked in another case", "[Answer]\r\nresult=Success\r\n", "ANSWER", "Result", "Success");
        row("tabs around the value", "[Answer]\nresult=\tSuccess\t\n", "Answer", "result", "Success");
        row("quoted value", "[general]\nhostname=\"Branch1\"\n", "general", "hostname", "Branch1");
        row("single quotes", "[general]\nhostname='Branch1'\n", "general", "hostname", "Branch1");
        row("quotes that do not match stay", "[general]\nhostname=\"Branch1'\n", "general", "hostname",
            "\"Branch1'");
        // A missing key, a missing section, or a key that only appears under another section all
        // give the path, not an empty string.
        row("missing key", "[Answer]\r\nscore=7\r\n", "Answer", "result", "<path>");
        row("missing section", "[other]\nresult=Success\n", "Answer", "result", "<path>");
        row("key in another section", "[other]\nresult=Success\n[Answer]\n", "Answer", "result", "<path>");
        // The reader stops at the first [Answer] section, so the result in the second section is
        // never seen.
        row("first matching section decides", "[Answer]\nx=1\n[Answer]\nresult=Success\n", "Answer", "result",
            "<path>");
        // When a key repeats, its first line wins: "Failure", not "Success".
        row("first line of the key decides", "[Answer]\nresult=Failure\nresult=Success\n", "Answer", "result",
            "Failure");
        // A line starting with ";" is skipped as a comment, but a ";" later in a value is kept
        // with the rest of it.
        row("comment line", "[Answer]\n;result=Failure\nresult=Success\n", "Answer", "result", "Success");
        row("semicolon inside the value stays", "[Answer]\nresult=Success ; checked\n", "Answer", "result",
            "Success ; checked");
        // An empty value yields "", which differs from the "<path>" returned for a missing key.
        row("empty value", "[Answer]\nresult=\n", "Answer", "result", "");
        // Everything from an embedded NUL on is dropped, so "Succ\0ess" reads as "Succ".
        row("value cut at its NUL", QByteArray("[Answer]\nresult=Succ") + QByteArray(1, '\0') + "ess\n",
            "Answer", "result", "Succ");
        // Values are cut to 59 characters: 70 x's come back as 59.
        row("long value cut to 59", "[general]\nbanner_motd=" + QByteArray(70, 'x') + "\n", "general",
            "banner_motd", QString(59, QLatin1Char('x')));
        // 58 x's followed by two blanks is cut at 59 characters to 58 x's and one blank. The blank
        // at the cut is then trimmed, leaving 58 x's.
        row("blank at the cut trimmed", "[general]\nbanner_motd=" + QByteArray(58, 'x') + "  yy\n", "general",
            "banner_motd", QString(58, QLatin1Char('x')));
        // With a UTF-8 byte-order mark the value is decoded as UTF-8.
        row("UTF-8 with byte-order mark",
            "\xEF\xBB\xBF[general]\nbanner_motd=Gr\xC3\xBC\xC3\x9F"
            "e\n",
            "general", "banner_motd", QStringLiteral("Gr\u00FC\u00DFe"));
        // Without a byte-order mark, these bytes are decoded as Latin-1 and give the same text.
        row("Latin-1",
            "[general]\nbanner_motd=Gr\xFC\xDF"
            "e\n",
            "general", "banner_motd", QStringLiteral("Gr\u00FC\u00DFe"));
    }
    void ini_values() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // The file sits in the program folder, so the "<path>" case compares against a path inside
        // app_.
        const QString file = app_ + QStringLiteral("x.ini");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // file.left(59) mirrors the reader's cut, because the returned path is shortened like any
        // value.
        QCOMPARE(read_ini_value(section, key, file),
                 expected == QLatin1String("<path>") ? file.left(59) : expected);
    }

    // With no file at all, the reader returns the path cut the same way. The name is chosen so
    // that the path is longer than 59 characters, which the next check confirms.
    void missing_file_reads_as_its_path_cut_to_59() {
        const QString file =
            app_ + QStringLiteral("a_result_file_with_a_name_long_enough_to_fill_the_buffer.ini");
        QVERIFY(file.size() > 59);
        QCOMPARE(read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"), file), file.left(59));
    }

    // program is relative to the program folder. An empty program means the builder must return no
    // command.
    void program_commands_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("answer1");
        QTest::addColumn<QString>("exhibit2");
        QTest::addColumn<QString>("program"); // in the program folder; "" when nothing starts
        QTest::addColumn<QStringList>("arguments");
        // The argument is the part number, then "Q", then answers[1].
        QTest::newRow("drag and drop") << "dnd"
                                       << "101"
                                       << ""
                                       << "DragnDrop" << QStringList{"61820Q101"};
        // Trimming applies to the joined argument: "61820Q" + " 101 " loses only its trailing
        // blank, so the inner blank stays.
        QTest::newRow("reference trimmed at its ends only") << "dnd"
                                                            << " 101 "
                                                            << ""
                                                            << "DragnDrop" << QStringList{"61820Q 101"};
        QTest::newRow("dialog simulator") << "dialog"
                                          << "nf_sw_portsecurity.sim"
                                          << ""
                                          << "Sims/dlgsim" << QStringList{"61820Qnf_sw_portsecurity.sim"};
        // The second dialog simulator is dnd5, and ".dnd" is appended to the reference: "7"
        // becomes "61820Q7.dnd".
        QTest::newRow("second dialog simulator") << "dialog2"
                                                 << "7"
                                                 << ""
                                                 << "dnd5" << QStringList{"61820Q7.dnd"};
        // The device simulator takes exhibits[2] trimmed as its only argument.
        QTest::newRow("device simulator with its lab") << "device"
                                                       << ""
                                                       << " nf_sw_lab1 "
                                                       << "testsim" << QStringList{"nf_sw_lab1"};
        // A lab name with an inner blank stays one argument, with no word splitting.
        QTest::newRow("lab name with a blank is one argument") << "device"
                                                               << ""
                                                               << "lab one"
                                                               << "testsim" << QStringList{"lab one"};
        // A lab ending in ".linux" starts linuxlab instead of testsim, with the trimmed name as
        // argument.
        QTest::newRow("Linux lab starts the lab program")
            << "device"
            << ""
            << " lx_setgid_share.linux "
            << "linuxlab" << QStringList{"lx_setgid_share.linux"};
        // A blank lab still starts testsim, but with no argument at all.
        QTest::newRow("device simulator without a lab") << "device"
                                                        << ""
                                                        << "   "
                                                        << "testsim" << QStringList{};
        // A text exhibit in slot 2 (here with extension .Txt) builds no command.
        QTest::newRow("text exhibit in slot 2: nothing") << "device"
                                                         << ""
                                                         << "nf_ipconfig1.Txt"
                                                         << "" << QStringList{};
        // The Windows task line is split like a command line: double quotes group "Lab 3", while
        // ";" and "$(x)" pass through as plain text without any shell.
        QTest::newRow("windows task") << "winsim"
                                      << ""
                                      << "winsim --lab \"Lab 3\" a;b $(x)"
                                      << "winsim" << QStringList{"--lab", "Lab 3", "a;b", "$(x)"};
        // Backslashes become forward slashes, so the program is found in a sub-folder.
        QTest::newRow("windows task in a sub-folder") << "winsim"
                                                      << ""
                                                      << "tools\\winsim"
                                                      << "tools/winsim" << QStringList{};
        // "winsim.exe" resolves to the existing file "winsim". By the next row, a name that exists
        // as written, "other.EXE", is kept unchanged.
        QTest::newRow("windows task by its Windows name") << "winsim"
                                                          << ""
                                                          << "winsim.exe /s"
                                                          << "winsim" << QStringList{"/s"};
        QTest::newRow("a name ending in .exe that exists stays") << "winsim"
                                                                 << ""
                                                                 << "other.EXE"
                                                                 << "other.EXE" << QStringList{};
    }
    void program_commands() {
        QFETCH(QString, kind);
        QFETCH(QString, answer1);
        QFETCH(QString, exhibit2);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        // The part number supplies the "61820" prefix of the drag-and-drop and dialog arguments.
        test_info.part_number = QStringLiteral("61820");
        // These two files exist so that the Windows-task rows resolve their program names against
        // real files.
        testing::write_text(app_ + QStringLiteral("winsim"), QString());
        testing::write_text(app_ + QStringLiteral("other.EXE"), QString());
        question_rec q;
        q.answers[1] = answer1;
        q.exhibits[2] = exhibit2;
        // An empty optional is how a builder says nothing is to start.
        std::optional<program_command> command;
        if (kind == QLatin1String("dnd")) {
            command = drag_and_drop_command(q);
        } else if (kind == QLatin1String("dialog")) {
            command = dialog_simulator_command(q);
        } else if (kind == QLatin1String("dialog2")) {
            command = dialog_simulator2_command(q);
        } else if (kind == QLatin1String("device")) {
            command = device_simulator_command(q);
        } else {
            command = windows_task_command(q);
        }
        if (program.isEmpty()) {
            QVERIFY(!command);
            return;
        }
        QVERIFY(command);
        QCOMPARE(command->program, app_ + program);
        QCOMPARE(command->arguments, arguments);
    }

    // 53 is expected when nothing is named. 75 is expected for any path that leaves the program
    // folder, is absolute, or is the folder itself.
    void windows_task_outside_the_program_folder_data() {
        QTest::addColumn<QString>("exhibit2");
        QTest::addColumn<int>("error");
        QTest::newRow("nothing named") << "  " << 53;
        QTest::newRow("parent folder") << "../winsim" << 75;
        QTest::newRow("parent folder, Windows form") << "..\\..\\bin\\sh -c x" << 75;
        // A path that goes down into a sub-folder and then up past the program folder is still
        // rejected.
        QTest::newRow("through a sub-folder") << "tools/../../winsim" << 75;
        QTest::newRow("absolute path") << "/bin/sh -c \"touch pwned\"" << 75;
        QTest::newRow("the folder itself") << "." << 75;
    }
    void windows_task_outside_the_program_folder() {
        QFETCH(QString, exhibit2);
        QFETCH(int, error);
        question_rec q;
        q.exhibits[2] = exhibit2;
        QCOMPARE(failure_number([&] { windows_task_command(q); }), error);
    }

    // DragnDrop is never written, so it is missing. Sims is the folder made in init. plain.txt
    // exists with a shebang line, and this row expects 70.
    void failed_starts_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("error");
        QTest::newRow("missing") << "DragnDrop" << 53;
        QTest::newRow("a folder") << "Sims" << 53;
        QTest::newRow("not executable") << "plain.txt" << 70;
    }
    void failed_starts() {
        QFETCH(QString, program);
        QFETCH(int, error);
        testing::write_text(app_ + QStringLiteral("plain.txt"), QStringLiteral("#!/bin/sh\n"));
        // start_program is given the command directly with no arguments, so only the program path
        // decides the error.
        QCOMPARE(failure_number([&] { start_program(program_command{app_ + program, {}}); }), error);
    }

    // The result file's name is matched in any case (out.ini, OUT.ini, Sims/out.ini), but the
    // value must be exactly "Success". Lower-case "success" grades 99.
    void result_files_grade_and_are_removed_data() {
        QTest::addColumn<QString>("marker");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("grade");
        QTest::newRow("drag and drop, Success") << "xxxdnd"
                                                << "out.ini"
                                                << "Success" << 1;
        QTest::newRow("drag and drop, success in lower case") << "xxxdnd"
                                                              << "out.ini"
                                                              << "success" << 99;
        QTest::newRow("drag and drop reads OUT.ini too") << "xxxdnd"
                                                         << "OUT.ini"
                                                         << "Success" << 1;
        QTest::newRow("dialog simulator") << "xxxmssim"
                                          << "Sims/OUT.ini"
                                          << "Success" << 1;
        QTest::newRow("dialog simulator, Failure") << "xxxmssim"
                                                   << "Sims/out.ini"
                                                   << "Failure" << 99;
        QTest::newRow("dialog simulator 2") << "xxxmssim2"
                                            << "OUT.ini"
                                            << "Success" << 1;
        // With no result file, the reader returns a path instead of "Success", so the question is
        // wrong.
        QTest::newRow("no result file") << "xxxmssim2"
                                        << ""
                                        << "" << 99;
    }
    void result_files_grade_and_are_removed() {
        QFETCH(QString, marker);
        QFETCH(QString, file);
        QFETCH(QString, result);
        QFETCH(int, grade);
        if (!file.isEmpty()) {
            // The result file is written in the program folder, in the form the reader expects:
            // section Answer, key result, CRLF lines.
            testing::write_text(app_ + file,
                                QStringLiteral("[Answer]\r\nresult=") + result + QStringLiteral("\r\n"));
        }
        // Marks are not looked at for these kinds.
        question_rec q = simulator_question(marker, {QStringLiteral("11")});
        // A correct flag is set to show that it does not change the grade for these kinds.
        q.correct[1] = 1;
        put_on_display(q);
        grade_current_question();
        QCOMPARE(int(quiz_state.last_grade), grade);
        if (!file.isEmpty()) {
            // Grading removes the result file it read, so a later question cannot pick up a stale
            // result.
            QVERIFY(!QFile::exists(app_ + file));
        }
    }

    // The answers give keys in two forms, "[key1]Alpha" and " key2= beta". The text "no key" is
    // not a key and is ignored. Each key must appear in section general of out.ini with the same
    // value, compared without case and outer blanks.
    void device_simulator_keys_data() {
        QTest::addColumn<QString>("out_ini");
        QTest::addColumn<int>("grade");
        // KEY2 and "beta  " still match key2 and " beta", because names and values are compared
        // without case and outer blanks.
        const QString keys = QStringLiteral("[general]\r\nkey1=alpha\r\nKEY2=beta  \r\n");
        QTest::newRow("every key matches without case or blanks") << keys << 1;
        // Any missing or differing key makes the whole question wrong.
        QTest::newRow("a key is missing") << "[general]\r\nkey1=alpha\r\n" << 99;
        QTest::newRow("a value differs") << "[general]\r\nkey1=alphx\r\nkey2=beta\r\n" << 99;
        // A null string means no out.ini is written at all.
        QTest::newRow("no out.ini") << QString() << 99;
    }
    void device_simulator_keys() {
        QFETCH(QString, out_ini);
        QFETCH(int, grade);
        if (!out_ini.isNull()) {
            testing::write_text(app_ + QStringLiteral("out.ini"), out_ini);
        }
        put_on_display(simulator_question(
            QStringLiteral("xxsim"),
            {QStringLiteral("[key1]Alpha"), QStringLiteral(" key2= beta"), QStringLiteral("no key")}));
        grade_current_question();
        QCOMPARE(int(quiz_state.last_grade), grade);
        // Unlike the other kinds, device grading leaves out.ini in place.
        QCOMPARE(QFile::exists(app_ + QStringLiteral("out.ini")), !out_ini.isNull()); // left in place
    }

    // A device question whose answers hold no key is graded right, even though no out.ini exists.
    void device_simulator_without_keys_is_right() {
        put_on_display(simulator_question(QStringLiteral("xxsim"), {QStringLiteral("just text")}));
        grade_current_question();
        QCOMPARE(quiz_state.last_grade, int16{1});
    }

    // With a correct flag the marks decide and OUT.ini is ignored. Without one, OUT.ini decides.
    void windows_task_data() {
        QTest::addColumn<bool>("has_flag");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("grade");
        QTest::newRow("with a correct flag: graded by the marks") << true << "10"
                                                                  << "Failure" << 1;
        QTest::newRow("with a correct flag, wrong mark") << true << "01"
                                                         << "Success" << 99;
        QTest::newRow("without a flag: the result file decides") << false << "00"
                                                                 << "Success" << 1;
        QTest::newRow("without a flag, Failure") << false << "00"
                                                 << "Failure" << 99;
    }
    void windows_task() {
        QFETCH(bool, has_flag);
        QFETCH(QString, marks);
        QFETCH(QString, result);
        QFETCH(int, grade);
        testing::write_text(app_ + QStringLiteral("OUT.ini"), QStringLiteral("[Answer]\r\nresult=") + result);
        question_rec q =
            simulator_question(QStringLiteral("winsim"), {QStringLiteral("a"), QStringLiteral("b")});
        // Only the flag of answer 1 is toggled. Answer 2's flag stays 0.
        q.correct[1] = has_flag ? 1 : 0;
        put_on_display(q);
        // Marks go on the table slot, which is where grading reads them. "10" marks answer 1 only.
        question_table[4].marks[1] = marks[0] == QLatin1Char('1') ? 1 : 0;
        question_table[4].marks[2] = marks[1] == QLatin1Char('1') ? 1 : 0;
        grade_current_question();
        QCOMPARE(int(quiz_state.last_grade), grade);
        // OUT.ini is removed only when it was read, that is, only without a correct flag.
        QCOMPARE(QFile::exists(app_ + QStringLiteral("OUT.ini")), has_flag);
    }

    void device_simulator_input_files() {
        testing::write_text(app_ + QStringLiteral("out.ini"), QStringLiteral("[general]\r\nkey1=old\r\n"));
        // A stale show-me script from an earlier question sits in the workspace, not the program
        // folder. prepare_simulator must overwrite it.
        testing::write_text(ws_->file(QStringLiteral("sim_showme.txt")), QStringLiteral("stale\r\n"));
        question_rec q = simulator_question(QStringLiteral("xxsim"), {QStringLiteral(" [hostname]Branch1 "),
                                                                      QString(), QStringLiteral("key2=x")});
        q.question = QStringLiteral("Configure <b>Branch1</b>.");
        q.clue = QStringLiteral("enable\r\nhostname Branch1");
        // prepare_simulator works from quiz_state.current and display_kind alone, without a table
        // slot.
        quiz_state.current = q;
        quiz_state.display_kind = QStringLiteral("Sim");
        prepare_simulator();
        // The question text is written with a CRLF ending, and its markup is kept.
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("sim.txt"))),
                 QStringLiteral("Configure <b>Branch1</b>.\r\n"));
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("sim_showme.txt"))),
                 QStringLiteral("enable\r\nhostname Branch1\r\n"));
        // Each answer line is trimmed and empty answers are dropped, so three answers give two
        // lines.
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("answers.txt"))),
                 QStringLiteral("[hostname]Branch1\r\nkey2=x\r\n"));
        // The next device question starts clean: no answers of the last exercise, no
        // stale show-me script.
        QVERIFY(!QFile::exists(app_ + QStringLiteral("out.ini")));
        // With no clue, a second call removes sim_showme.txt instead of leaving the last one.
        quiz_state.current.clue.clear();
        prepare_simulator();
        QVERIFY(!QFile::exists(ws_->file(QStringLiteral("sim_showme.txt"))));
    }

    // These rows use display kinds, not diagram markers. The button column is the launch button's
    // index for that kind: 3 for drag and drop, 2 otherwise.
    void stale_result_files_are_removed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("button");
        QTest::newRow("drag and drop") << "Drag_Drop"
                                       << "OUT.INI" << 3;
        // "sims/Out.ini" shows that the sub-folder and file names are matched in any case.
        QTest::newRow("dialog simulator") << "MS_Sim"
                                          << "sims/Out.ini" << 2;
        QTest::newRow("dialog simulator 2") << "MS_Sim2"
                                            << "out.ini" << 2;
        QTest::newRow("windows task") << "WinSim"
                                      << "OUT.ini" << 2;
    }
    void stale_result_files_are_removed() {
        QFETCH(QString, kind);
        QFETCH(QString, file);
        QFETCH(int, button);
        testing::write_text(app_ + file, QStringLiteral("[Answer]\r\nresult=Success\r\n"));
        quiz_state.display_kind = kind;
        // Preparing a question removes a result left from an earlier launch before the student can
        // start a new one.
        prepare_simulator();
        QVERIFY(!QFile::exists(app_ + file));
        QCOMPARE(simulator_launch_button(kind), button);
    }

  private:
    // Owns the workspace. cleanup resets it after every test function.
    std::unique_ptr<testing::workspace> ws_;
    // The program folder path with its trailing slash, set by init.
    QString app_;
};

// The tests need no GUI, so they run under a core application.
QTEST_GUILESS_MAIN(test_simulator)
#include "test_simulator.moc"
