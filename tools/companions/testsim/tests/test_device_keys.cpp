/*
 * Checks that the device simulator's reported keys agree with the answer keys the grading engine
 * reads. A lab file is read and built into a device, then lab_console types lines on it through a
 * CLI session. device_key_values renders the keys as out.ini text, and wrong_keys reads each
 * answer key back through the engine's INI reader. Device questions are parsed at run time from
 * the TOML banks in the source tree, so the data-driven tests get one row per question. Each test
 * types on a fresh device, and out.ini files are written into a per-test workspace.
 */
#include "cli_session.h"
#include "device_views.h"
#include "exercise_inputs.h"
#include "lab_device.h"
#include "lab_file.h"
#include "shell/basic_text.h"
#include "shell/ini_reader.h"
#include "sim_keys.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <toml++/toml.h>

using namespace zelto;
using namespace zelto::testsim;

namespace {

// Labs are named without folder or extension, e.g. "nf_rt_lab1" becomes app_folder() +
// "zeltodata/labs/nf_rt_lab1.lab"; the Show Me test also uses this path to check that the file
// exists.
QString lab_path(const QString& lab) {
    return testing::app_folder() + "zeltodata/labs/" + lab + ".lab";
}

// The device of a lab after the lines were typed on its console; lines the device
// refused are collected.
struct lab_console {
    device_config device;
    QStringList refused;

    // If the lab cannot be read, its problem becomes the only refused entry and device keeps its
    // default value, so a test that expects no refusals fails and prints that problem. Lines are
    // entered in order on one started session, and typing continues past a refused line, so one
    // refusal does not hide the effect of the later lines.
    lab_console(const QString& lab, const QStringList& lines) {
        const lab_reading reading = read_lab_file(lab_path(lab));
        if (!reading.lab) {
            refused << reading.problem;
            return;
        }
        device = build_lab_device(*reading.lab).device;
        cli_session session(device);
        session.start();
        for (const QString& line : lines) {
            const QString answer = session.enter(line);
            // The failure is recorded as "line -> answer" with the device's trimmed reply, so the
            // failed QCOMPARE shows why the line was refused.
            if (session.last_line_failed()) {
                refused << line + " -> " + answer.trimmed();
            }
        }
    }
};

// An answer slot as the engine grades it: bracket form [key]value or equals form key=value.
struct answer_key {
    QString key;
    QString value;
};

// Any ']' selects the bracket form: the key runs from the second character to the first ']', and
// the value is the untrimmed rest, e.g. "[rip_version]2" gives ("rip_version", "2"). Otherwise the
// trimmed slot is split at its first '=', so "a=b=c" gives ("a", "b=c"). A slot with neither, such
// as "not a key", yields nullopt.
std::optional<answer_key> answer_key_of(const QString& slot) {
    if (slot.contains(']')) {
        const qsizetype close = slot.indexOf(']');
        return answer_key{slot.mid(1, close - 1), slot.mid(close + 1)};
    }
    const QString t = trim_blanks(slot);
    if (!t.contains('=')) {
        return std::nullopt;
    }
    return answer_key{t.section('=', 0, 0), t.section('=', 1)};
}

// The answer keys that out.ini does not satisfy, each with the value read.
QStringList wrong_keys(const QStringList& answers, const QString& out_ini) {
    QStringList wrong;
    // Slots that parse to no key are ignored rather than reported. Values are read from section
    // "general" and compared case-insensitively after trimming blanks. A failing slot is reported
    // verbatim together with the value read, e.g. "[rip_version]2 (read: )" when the key is empty.
    for (const QString& slot : answers) {
        const auto key = answer_key_of(slot);
        if (!key) {
            continue;
        }
        const QString read = read_ini_value("general", key->key, out_ini);
        if (trim_blanks(read).toLower() != trim_blanks(key->value).toLower()) {
            wrong << slot + " (read: " + read + ")";
        }
    }
    return wrong;
}

QString write_out_ini(const testing::workspace& ws, const device_config& device, const QStringList& answers) {
    // Every call writes the same "out.ini" in the workspace, so each call overwrites the previous
    // file. The answer key names are passed so that keys the answers ask for are written too.
    const QString file = ws.file("out.ini");
    testing::write_text(
        file, out_ini_text(device_key_values(device, contract_patterns(), answer_key_names(answers))));
    return file;
}

// All that a step can change on the device: its configuration listing and every key
// the simulator reports.
QString configuration_of(const device_config& device) {
    // Two devices give equal text only if both the running config and every contract key agree.
    // The Show Me test uses this to tell steps that change nothing from steps that change
    // something.
    return running_config_text(device) + out_ini_text(device_key_values(device, contract_patterns()));
}

// A device question of the banks.
struct device_question {
    QString where;
    QString lab;
    QStringList answers;
    QString clue;
};

std::vector<device_question> bank_device_questions() {
    std::vector<device_question> found;
    // Folders and files are visited in name order, so row order and the first match in
    // bank_question_on_lab do not change from run to run.
    const QDir banks(QStringLiteral(ZELTO_SOURCE_DIR) + "/banks");
    for (const QString& folder : banks.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir source(banks.filePath(folder));
        for (const QString& file : source.entryList({"*.toml"}, QDir::Files, QDir::Name)) {
            toml::table table;
            try {
                table = toml::parse_file(source.filePath(file).toStdString());
            } catch (const toml::parse_error&) {
                // A file that fails to parse is skipped here, so it adds no rows.
                continue; // the bank compiler reports broken sources
            }
            const toml::array* questions = table["question"].as_array();
            if (!questions) {
                continue;
            }
            // index counts every entry of the question array, not only device questions, so
            // "question 3" means the third entry in the file.
            int index = 0;
            for (const auto& node : *questions) {
                ++index;
                const toml::table* q = node.as_table();
                // Only tables with simulator = "device" are used. A missing lab or clue becomes an
                // empty string, which the Show Me test then rejects with its own message.
                if (!q || (*q)["simulator"].value_or(std::string()) != "device") {
                    continue;
                }
                device_question question;
                question.where = folder + "/" + file + ": question " + QString::number(index);
                question.lab = QString::fromStdString((*q)["lab"].value_or(std::string()));
                question.clue = QString::fromStdString((*q)["clue"].value_or(std::string()));
                if (const toml::array* answers = (*q)["answers"].as_array()) {
                    for (const auto& a : *answers) {
                        // Answers are trimmed here, and any non-string entry becomes an empty
                        // slot, which answer_key_of turns into nullopt.
                        question.answers << trim_blanks(QString::fromStdString(a.value_or(std::string())));
                    }
                }
                found.push_back(question);
            }
        }
    }
    return found;
}

// Returns the first device question in folder and file order whose lab matches. All banks are
// parsed again on each call.
std::optional<device_question> bank_question_on_lab(const QString& lab) {
    for (const auto& q : bank_device_questions()) {
        if (q.lab == lab) {
            return q;
        }
    }
    return std::nullopt;
}

} // namespace

class test_device_keys : public QObject {
    Q_OBJECT
  private slots:
    // The contract file must contain hostname and the per-interface <if>_ip pattern, must equal
    // the pattern list compiled into the program, and every pattern in it must be one the
    // simulator can produce.
    void every_contract_key_can_be_produced() {
        QFile file(QStringLiteral(ZELTO_SOURCE_DIR) + "/banks/device_sim_keys.txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList contract = parse_key_patterns(QString::fromUtf8(file.readAll()));
        QVERIFY(contract.contains("hostname") && contract.contains("<if>_ip"));
        QCOMPARE(contract_patterns(), contract); // the program carries the current contract
        QCOMPARE(unproduced_patterns(contract), QStringList());
    }

    // The expected text lists every contract key in contract order with CRLF endings. It includes
    // values the script never typed, such as g0_0_ip from the lab itself and s0_0_1_shutdown=yes
    // for the untouched interface. static_routes puts the default route first although it was
    // typed second, so the device's listing sets that order rather than the typing order.
    void scripted_configuration_gives_exactly_these_keys() {
        const lab_console c(
            "nf_rt_lab2", {"en", "conf t", "host Branch2", "int s0/0/0", "ip add 172.16.0.1 255.255.255.252",
                           "clock rate 128000", "no shut", "ip route 10.20.0.0 255.255.0.0 172.16.0.2",
                           "ip route 0.0.0.0 0.0.0.0 203.0.113.1", "line vty 0 4", "transport input ssh",
                           "login local", "exit", "username admin secret S3cret", "access-list 7 permit any",
                           "int g0/0", "ip access-group 7 out", "end"});
        QCOMPARE(c.refused, QStringList());
        const QString expected =
            "[general]\r\n"
            "hostname=Branch2\r\n"
            "enable_secret=\r\n"
            "enable_password=\r\n"
            "console_password=\r\n"
            "console_login=no\r\n"
            "vty_password=\r\n"
            "vty_login=local\r\n"
            "vty_transport_input=ssh\r\n"
            "service_password_encryption=no\r\n"
            "domain_name=\r\n"
            "ssh_version=\r\n"
            "rsa_modulus=\r\n"
            "usernames=admin\r\n"
            "local_users=admin secret S3cret\r\n"
            "banner_motd=\r\n"
            "default_gateway=\r\n"
            "g0_0_ip=192.168.50.1\r\ng0_1_ip=203.0.113.2\r\ns0_0_0_ip=172.16.0.1\r\ns0_0_1_ip=\r\n"
            "g0_0_mask=255.255.255.0\r\ng0_1_mask=255.255.255.252\r\ns0_0_0_mask=255.255.255.252\r\n"
            "s0_0_1_mask=\r\n"
            "g0_0_shutdown=no\r\ng0_1_shutdown=no\r\ns0_0_0_shutdown=no\r\ns0_0_1_shutdown=yes\r\n"
            "g0_0_description=\r\ng0_1_description=\r\ns0_0_0_description=\r\ns0_0_1_description=\r\n"
            "g0_0_clock_rate=\r\ng0_1_clock_rate=\r\ns0_0_0_clock_rate=128000\r\ns0_0_1_clock_rate=\r\n"
            "g0_0_access_group_in=\r\ng0_1_access_group_in=\r\ns0_0_0_access_group_in=\r\n"
            "s0_0_1_access_group_in=\r\n"
            "g0_0_access_group_out=7\r\ng0_1_access_group_out=\r\ns0_0_0_access_group_out=\r\n"
            "s0_0_1_access_group_out=\r\n"
            "rip_version=\r\n"
            "rip_networks=\r\n"
            "ospf_process=\r\n"
            "ospf_networks=\r\n"
            "static_routes=0.0.0.0 0.0.0.0 203.0.113.1;10.20.0.0 255.255.0.0 172.16.0.2\r\n"
            "static_route_1=0.0.0.0 0.0.0.0 203.0.113.1\r\n"
            "static_route_2=10.20.0.0 255.255.0.0 172.16.0.2\r\n"
            "access_list_7=permit any\r\n"
            "access_list_7_entry_1=permit any\r\n";
        const QString actual = out_ini_text(device_key_values(c.device, contract_patterns()));
        // first_difference puts the place of the first mismatch in the failure message, which is
        // easier to read than a comparison of the two whole texts.
        QVERIFY2(actual == expected, qPrintable(testing::first_difference(expected, actual)));
    }

    // A student's own way to the configuration of a real question (abbreviations,
    // another order) grades right through the engine's INI reader; a slip grades wrong.
    void real_questions_grade_through_the_ini_reader_data() {
        QTest::addColumn<QString>("lab");
        QTest::addColumn<QStringList>("lines");
        // Entries must match wrong_keys' output exactly, including the " (read: ...)" suffix. An
        // empty list means the script must grade fully right.
        QTest::addColumn<QStringList>("wrong"); // the answer keys that must come out wrong
        QTest::newRow("routing: RIP on HQ-R1") << "nf_rt_lab1"
                                               << QStringList{"en",
                                                              "conf t",
                                                              "router rip",
                                                              "net 192.168.1.0",
                                                              "network 10.0.12.0",
                                                              "ver 2",
                                                              "int gi0/1",
                                                              "ip add 10.0.12.1 255.255.255.252",
                                                              "no sh",
                                                              "int gi 0/0",
                                                              "ip add 192.168.1.1 255.255.255.0",
                                                              "no shutdown",
                                                              "end",
                                                              "wr"}
                                               << QStringList{};
        // The script never sets the RIP version, so the rip_version key is read empty and is the
        // only key that grades wrong.
        QTest::newRow("routing: RIP version left out") << "nf_rt_lab1"
                                                       << QStringList{"en",
                                                                      "conf t",
                                                                      "int g0/0",
                                                                      "ip add 192.168.1.1 255.255.255.0",
                                                                      "no sh",
                                                                      "int g0/1",
                                                                      "ip add 10.0.12.1 255.255.255.252",
                                                                      "no sh",
                                                                      "router rip",
                                                                      "net 10.0.0.0",
                                                                      "net 192.168.1.0"}
                                                       << QStringList{"[rip_version]2 (read: )"};
        QTest::newRow("secure design: SSH only") << "ns_sd_lab2"
                                                 << QStringList{"enable",
                                                                "config t",
                                                                "ip domain name NETSEC.example",
                                                                "hostname HQ-R1",
                                                                "crypto key gen rsa",
                                                                "2048",
                                                                "ip ssh ver 2",
                                                                "usern netadmin sec Mgmt2Secure",
                                                                "line vty 0 4",
                                                                "login local",
                                                                "transport input ssh",
                                                                "end"}
                                                 << QStringList{};
        // Allowing Telnet alongside SSH makes the combined transport/login key read "ssh
        // telnet+local" instead of "ssh+local", so it grades wrong.
        QTest::newRow("secure design: Telnet still allowed")
            << "ns_sd_lab2"
            << QStringList{"en",
                           "conf t",
                           "hostname HQ-R1",
                           "ip domain-name netsec.example",
                           "crypto key generate rsa modulus 2048",
                           "ip ssh version 2",
                           "username netadmin secret Mgmt2Secure",
                           "line vty 0 4",
                           "login local",
                           "transport input ssh telnet"}
            << QStringList{"vty_transport_input+vty_login=ssh+local (read: ssh telnet+local)"};
    }
    void real_questions_grade_through_the_ini_reader() {
        QFETCH(QString, lab);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, wrong);
        testing::workspace ws;
        // If no bank question uses the lab, the row is skipped rather than failed, so removing a
        // question from the banks does not break this test.
        const auto question = bank_question_on_lab(lab);
        if (!question) {
            QSKIP("no question of the banks uses this lab");
        }
        const lab_console c(lab, lines);
        QCOMPARE(c.refused, QStringList());
        // The comparison is exact, so an unexpected extra wrong key fails just as a missing one
        // does.
        QCOMPARE(wrong_keys(question->answers, write_out_ini(ws, c.device, question->answers)), wrong);
    }

    // Every device question of the banks can be answered right: its Show Me script,
    // typed on its lab, leaves an out.ini that satisfies every answer key.
    void every_show_me_script_solves_its_question_data() {
        QTest::addColumn<QString>("lab");
        QTest::addColumn<QString>("clue");
        QTest::addColumn<QStringList>("answers");
        const auto questions = bank_device_questions();
        // An empty question list fails the data function instead of producing a test with no rows.
        QVERIFY(!questions.empty());
        for (const auto& q : questions) {
            QTest::newRow(qPrintable(q.where)) << q.lab << q.clue << q.answers;
        }
    }
    void every_show_me_script_solves_its_question() {
        QFETCH(QString, lab);
        QFETCH(QString, clue);
        QFETCH(QStringList, answers);
        testing::workspace ws;
        QVERIFY2(!clue.isEmpty(), "the question has no Show Me script");
        QVERIFY2(!lab.isEmpty() && QFile::exists(lab_path(lab)),
                 qPrintable("no lab file for \"" + lab + "\""));
        const lab_console c(lab, show_me_commands(clue));
        QCOMPARE(c.refused, QStringList());
        const QString out_ini = write_out_ini(ws, c.device, answers);
        // Each slot is compared on its own, so a failure names the slot that graded wrong.
        for (const QString& slot : answers) {
            const auto key = answer_key_of(slot);
            // When a trimmed value exceeds ini_buffer_size - 1 characters, the next QCOMPARE is
            // marked as an expected failure and the test continues. If that comparison
            // nevertheless passes, Qt reports an unexpected pass, which fails the test.
            if (key && trim_blanks(key->value).size() > ini_buffer_size - 1) {
                QEXPECT_FAIL(
                    "",
                    qPrintable("answer key longer than the 59 characters the engine reads can never match: " +
                               slot),
                    Continue);
            }
            QCOMPARE(wrong_keys({slot}, out_ini), QStringList());
        }

        // Every step is graded: the script without any one step that changes the
        // device (shows, exits and saves change nothing) fails at least one key.
        const QStringList commands = show_me_commands(clue);
        const QString solved = configuration_of(c.device);
        for (qsizetype i = 0; i < commands.size(); ++i) {
            QStringList without = commands;
            without.removeAt(i);
            const lab_console skipped(lab, without);
            if (configuration_of(skipped.device) == solved) {
                continue;
            }
            QVERIFY2(!wrong_keys(answers, write_out_ini(ws, skipped.device, answers)).isEmpty(),
                     qPrintable("no answer key notices the missing step \"" + commands[i] + "\""));
        }
    }

    // The two VTY ranges are configured differently, so the key values list each range separated
    // by ';'. Range 5-15 reports transport "all" because no transport input was typed for it.
    // vty_login comes back as a single value with no range prefix.
    void vty_lines_that_differ_are_reported_by_run() {
        const lab_console c("nf_rt_lab1", {"en", "conf t", "line vty 0 4", "transport input ssh",
                                           "password Alpha", "line vty 5 15", "password Beta"});
        QCOMPARE(c.refused, QStringList());
        const auto values = device_key_values(c.device, {"vty_transport_input", "vty_password", "vty_login"});
        QCOMPARE(values.size(), std::size_t(3));
        QCOMPARE(values[0].value, QStringLiteral("0-4 ssh;5-15 all"));
        QCOMPARE(values[1].value, QStringLiteral("0-4 Alpha;5-15 Beta"));
        QCOMPARE(values[2].value, QStringLiteral("password"));
    }

    void answer_keys_for_what_the_lab_lacks_are_written_empty() {
        // With no lines typed, the device is the lab as built. answer_key_names keeps names from
        // both forms and drops "not a key". The last two entries are the names the device has no
        // key for, in answer order, written with empty values. "bogus" is a name, but it is not
        // among those two.
        const lab_console c("nf_rt_lab1", {});
        const QStringList answers = {"[fa0_9_ip]10.0.0.1", "access_list_5=permit any", "hostname=HQ-R1",
                                     "not a key", "bogus=1"};
        QCOMPARE(answer_key_names(answers), (QStringList{"fa0_9_ip", "access_list_5", "hostname", "bogus"}));
        const auto values = device_key_values(c.device, contract_patterns(), answer_key_names(answers));
        QStringList tail;
        // Stepping back two from end() relies on the full contract list making values far longer
        // than two.
        for (auto it = values.end() - 2; it != values.end(); ++it) {
            tail << it->key + "=" + it->value;
        }
        QCOMPARE(tail, (QStringList{"fa0_9_ip=", "access_list_5="}));
    }

    // Every lab file must read and build with no problems, and an empty labs folder fails the
    // test.
    void every_lab_starts_without_problems() {
        const QDir labs(testing::app_folder() + "zeltodata/labs");
        const QStringList files = labs.entryList({"*.lab"}, QDir::Files);
        QVERIFY(!files.isEmpty());
        for (const QString& file : files) {
            const lab_reading reading = read_lab_file(labs.filePath(file));
            QVERIFY2(reading.lab, qPrintable(reading.problem));
            QCOMPARE(build_lab_device(*reading.lab).problems, QStringList());
        }
    }
};

// The test runs without a GUI application. The moc include must follow because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(test_device_keys)
#include "test_device_keys.moc"
