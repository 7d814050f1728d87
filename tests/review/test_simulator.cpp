// Simulator questions: the files left for the programs, the result files read back,
// and the INI reader they go through.
#include "quiz/grading.h"
#include "quiz/quiz_state.h"
#include "review/simulator.h"
#include "shell/ini_reader.h"
#include "support/test_support.h"

#include <QDir>
#include <QtTest>

using namespace zelto;

namespace {

void put_on_display(const question_rec& q) {
    question_table[4] = q;
    quiz_state.current = q;
    quiz_state.current_slot = 4;
}

question_rec simulator_question(const QString& marker, const QStringList& answers = {}) {
    question_rec q;
    q.answer_style = QStringLiteral("single_answer");
    q.diagrams[1] = marker;
    for (qsizetype i = 0; i < answers.size(); ++i) {
        q.answers[i + 1] = answers[i];
    }
    return q;
}

} // namespace

class test_simulator : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        // The program folder of these tests is a folder of their own.
        QDir(ws_->path()).mkpath(QStringLiteral("app/Sims"));
        app_ = ws_->file(QStringLiteral("app/"));
        quiz_state.app_folder = app_;
    }
    void cleanup() { ws_.reset(); }

    void ini_values_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected"); // "<path>" for the file's path
        QTest::newRow("plain") << "[Answer]\r\nresult=Success\r\n"
                               << "Answer"
                               << "result"
                               << "Success";
        QTest::newRow("names in any case, blanks around") << "[ answer ]\r\n  RESULT =  Failure  \r\n"
                                                          << "Answer"
                                                          << "result"
                                                          << "Failure";
        QTest::newRow("quoted value") << "[general]\nhostname=\"Branch1\"\n"
                                      << "general"
                                      << "hostname"
                                      << "Branch1";
        QTest::newRow("key in another section") << "[other]\nresult=Success\n[Answer]\n"
                                                << "Answer"
                                                << "result"
                                                << "<path>";
        QTest::newRow("first matching section decides") << "[Answer]\nx=1\n[Answer]\nresult=Success\n"
                                                        << "Answer"
                                                        << "result"
                                                        << "<path>";
        QTest::newRow("empty value") << "[Answer]\nresult=\n"
                                     << "Answer"
                                     << "result"
                                     << "";
        QTest::newRow("long value cut to 59")
            << "[general]\nbanner_motd=" + QString(70, QLatin1Char('x')) + "\n"
            << "general"
            << "banner_motd" << QString(59, QLatin1Char('x'));
    }
    void ini_values() {
        QFETCH(QString, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const QString file = app_ + QStringLiteral("x.ini");
        testing::write_text(file, content);
        QCOMPARE(read_ini_value(section, key, file),
                 expected == QLatin1String("<path>") ? file.left(59) : expected);
    }

    void missing_file_reads_as_its_path() {
        const QString file = app_ + QStringLiteral("none.ini");
        QCOMPARE(read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"), file), file.left(59));
    }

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
            testing::write_text(app_ + file,
                                QStringLiteral("[Answer]\r\nresult=") + result + QStringLiteral("\r\n"));
        }
        // Marks are not looked at for these kinds.
        question_rec q = simulator_question(marker, {QStringLiteral("11")});
        q.correct[1] = 1;
        put_on_display(q);
        grade_current_question();
        QCOMPARE(int(quiz_state.last_grade), grade);
        if (!file.isEmpty()) {
            QVERIFY(!QFile::exists(app_ + file));
        }
    }

    void device_simulator_keys_data() {
        QTest::addColumn<QString>("out_ini");
        QTest::addColumn<int>("grade");
        const QString keys = QStringLiteral("[general]\r\nkey1=alpha\r\nKEY2=beta  \r\n");
        QTest::newRow("every key matches without case or blanks") << keys << 1;
        QTest::newRow("a key is missing") << "[general]\r\nkey1=alpha\r\n" << 99;
        QTest::newRow("a value differs") << "[general]\r\nkey1=alphx\r\nkey2=beta\r\n" << 99;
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
        QCOMPARE(QFile::exists(app_ + QStringLiteral("out.ini")), !out_ini.isNull()); // left in place
    }

    void device_simulator_without_keys_is_right() {
        put_on_display(simulator_question(QStringLiteral("xxsim"), {QStringLiteral("just text")}));
        grade_current_question();
        QCOMPARE(quiz_state.last_grade, int16{1});
    }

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
        q.correct[1] = has_flag ? 1 : 0;
        put_on_display(q);
        question_table[4].marks[1] = marks[0] == QLatin1Char('1') ? 1 : 0;
        question_table[4].marks[2] = marks[1] == QLatin1Char('1') ? 1 : 0;
        grade_current_question();
        QCOMPARE(int(quiz_state.last_grade), grade);
        QCOMPARE(QFile::exists(app_ + QStringLiteral("OUT.ini")), has_flag);
    }

    void device_simulator_input_files() {
        testing::write_text(app_ + QStringLiteral("out.ini"), QStringLiteral("[general]\r\nkey1=old\r\n"));
        testing::write_text(ws_->file(QStringLiteral("sim_showme.txt")), QStringLiteral("stale\r\n"));
        question_rec q = simulator_question(QStringLiteral("xxsim"), {QStringLiteral(" [hostname]Branch1 "),
                                                                      QString(), QStringLiteral("key2=x")});
        q.question = QStringLiteral("Configure <b>Branch1</b>.");
        q.clue = QStringLiteral("enable\r\nhostname Branch1");
        quiz_state.current = q;
        quiz_state.display_kind = QStringLiteral("Sim");
        prepare_simulator();
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("sim.txt"))),
                 QStringLiteral("Configure <b>Branch1</b>.\r\n"));
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("sim_showme.txt"))),
                 QStringLiteral("enable\r\nhostname Branch1\r\n"));
        QCOMPARE(testing::read_text(ws_->file(QStringLiteral("answers.txt"))),
                 QStringLiteral("[hostname]Branch1\r\nkey2=x\r\n"));
        // The next device question starts clean: no answers of the last exercise, no
        // stale show-me script.
        QVERIFY(!QFile::exists(app_ + QStringLiteral("out.ini")));
        quiz_state.current.clue.clear();
        prepare_simulator();
        QVERIFY(!QFile::exists(ws_->file(QStringLiteral("sim_showme.txt"))));
    }

    void stale_result_files_are_removed_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("button");
        QTest::newRow("drag and drop") << "Drag_Drop"
                                       << "OUT.INI" << 3;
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
        prepare_simulator();
        QVERIFY(!QFile::exists(app_ + file));
        QCOMPARE(simulator_launch_button(kind), button);
    }

  private:
    std::unique_ptr<testing::workspace> ws_;
    QString app_;
};

QTEST_GUILESS_MAIN(test_simulator)
#include "test_simulator.moc"
