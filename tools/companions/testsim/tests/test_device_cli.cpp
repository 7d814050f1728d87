/*
 * Qt Test cases that drive a cli_session on a factory-made device through a small console helper
 * and compare what it prints and stores. They cover prompts per mode, abbreviated commands and the
 * listing they produce, and refused lines with their caret column and an unchanged configuration.
 * They also cover "?" help and tab completion, state messages, multi-line and question-driven
 * dialogues (banner, RSA keys, enable secret, console login, copy), show output, and the checking
 * and startup run of lab files. Most cases are data-driven: a *_data slot adds rows, and the slot
 * of the same name replays each row on a fresh console.
 */
#include "cli_session.h"
#include "device_views.h"
#include "lab_device.h"
#include "lab_file.h"

#include <QTest>

using namespace zelto::testsim;

namespace {

// A console on a device: lines typed one by one, with what the device answered.
struct console {
    // Declared before session, which is built from it. Members are initialised in declaration
    // order, so this order must not change.
    device_config device;
    cli_session session;

    // Starts the session right away, so the first line typed already meets the user prompt.
    explicit console(const QStringList& interfaces = default_lab().interfaces)
        : device(factory_device(interfaces)), session(device) {
        session.start();
    }
    // Returns everything the device printed in answer to the line.
    QString type(const QString& line) { return session.enter(line); }
    void type_all(const QStringList& lines) {
        for (const QString& line : lines) {
            type(line);
        }
    }
    QString config() const { return configuration_text(device); }
};

const QStringList switch_ports = {"Vlan1", "FastEthernet0/1", "GigabitEthernet0/1"};

} // namespace

class test_device_cli : public QObject {
    Q_OBJECT
  private slots:
    // The first step types an empty line, which only shows the prompt. "router ospf 1" goes
    // straight from RIP to OSPF mode, and "hostname" in router mode runs as a global command and
    // leaves for config mode with the new name.
    void prompts_follow_the_modes() {
        console c;
        const QList<std::pair<QString, QString>> steps = {
            {"", "Router>"},
            {"enable", "Router#"},
            {"configure terminal", "Router(config)#"},
            {"interface GigabitEthernet0/0", "Router(config-if)#"},
            {"exit", "Router(config)#"},
            {"line console 0", "Router(config-line)#"},
            {"router rip", "Router(config-router)#"},
            {"router ospf 1", "Router(config-router)#"},
            {"hostname Edge1", "Edge1(config)#"},
            {"end", "Edge1#"},
            {"disable", "Edge1>"},
        };
        for (const auto& [line, prompt] : steps) {
            c.type(line);
            QCOMPARE(c.session.prompt(), prompt);
        }
    }

    void abbreviations_configure_the_device_data() {
        QTest::addColumn<QStringList>("interfaces");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("expected"); // a part of the configuration listing
        const QStringList router = default_lab().interfaces;
        QTest::newRow("conf t, int, ip add, no shut")
            << router
            << QStringList{"en", "conf t", "int g0/0", "ip add 192.168.1.1 255.255.255.0", "no shut"}
            << "interface GigabitEthernet0/0\n ip address 192.168.1.1 255.255.255.0\n!";
        QTest::newRow("type and numbers as two words")
            << router << QStringList{"en", "conf t", "interface gigabitethernet 0/1", "desc To R2"}
            << "interface GigabitEthernet0/1\n description To R2\n";
        QTest::newRow("serial clock rate")
            << router << QStringList{"en", "conf t", "int se0/0/0", "clock rate 128000"}
            << " clock rate 128000\n shutdown\n";
        QTest::newRow("upper-case keywords")
            << router << QStringList{"EN", "CONF T", "HOSTNAME Core-1"} << "hostname Core-1\n";
        QTest::newRow("vlan interface in two words")
            << switch_ports
            << QStringList{"en", "conf t", "int vlan 1", "ip add 10.1.1.2 255.255.255.0", "no sh"}
            << "interface Vlan1\n ip address 10.1.1.2 255.255.255.0\n!";
        QTest::newRow("fast ethernet as fa")
            << switch_ports << QStringList{"en", "conf t", "int fa0/1", "shut"}
            << "interface FastEthernet0/1\n no ip address\n shutdown\n";
        QTest::newRow("access list words")
            << router
            << QStringList{"en", "conf t", "access-l 10 de ho 192.168.10.66",
                           "access-l 10 per 192.168.10.7 0.0.0.255"}
            << "access-list 10 deny   192.168.10.66\naccess-list 10 permit 192.168.10.0 0.0.0.255\n";
        QTest::newRow("rip with classful networks")
            << router
            << QStringList{"en", "conf t", "router rip", "ver 2", "net 10.0.12.0", "net 192.168.1.0"}
            << "router rip\n version 2\n network 10.0.0.0\n network 192.168.1.0\n!";
        QTest::newRow("ospf network and area")
            << router << QStringList{"en", "conf t", "router ospf 10", "net 10.0.12.0 0.0.0.3 ar 0"}
            << "router ospf 10\n network 10.0.12.0 0.0.0.3 area 0\n!";
        QTest::newRow("static and default routes")
            << router
            << QStringList{"en", "conf t", "ip route 10.20.0.0 255.255.0.0 172.16.0.2",
                           "ip ro 0.0.0.0 0.0.0.0 s0/0/0"}
            << "ip route 10.20.0.0 255.255.0.0 172.16.0.2\nip route 0.0.0.0 0.0.0.0 Serial0/0/0\n";
        // Only the "password 7 " prefix is checked. The next test also requires that the cleartext
        // never appears in the listing.
        QTest::newRow("line passwords with encryption")
            << router << QStringList{"en", "conf t", "line con 0", "pass Cons0le7", "login", "serv pass"}
            << "line con 0\n password 7 ";
        QTest::newRow("vty transport and local login")
            << router << QStringList{"en", "conf t", "line vty 0 4", "transport in telnet ssh", "login loc"}
            << "line vty 0 4\n login local\n transport input ssh telnet\n";
        QTest::newRow("enable secret is listed hashed")
            << router << QStringList{"en", "conf t", "enable secret Fl00r2Sec"} << "enable secret 5 $1$";
        QTest::newRow("do runs an exec command")
            << router << QStringList{"en", "conf t", "do wr"} << "hostname Router";
    }
    // Every line must be accepted; the slot reports the line and its answer on the first refusal.
    // Then the fragment must be present, and neither cleartext password of the data rows may
    // appear anywhere in the listing.
    void abbreviations_configure_the_device() {
        QFETCH(QStringList, interfaces);
        QFETCH(QStringList, lines);
        QFETCH(QString, expected);
        console c(interfaces);
        for (const QString& line : lines) {
            const QString answer = c.type(line);
            QVERIFY2(!c.session.last_line_failed(), qPrintable(line + ": " + answer));
        }
        QVERIFY2(c.config().contains(expected), qPrintable(c.config()));
        QVERIFY(!c.config().contains("Fl00r2Sec") && !c.config().contains("Cons0le7"));
    }

    void refused_lines_say_why_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("answer");
        const QStringList config = {"enable", "configure terminal"};
        const QStringList in_g0_0 = config + QStringList{"interface g0/0"};
        // The caret's column is the prompt length plus the offset of the bad word.
        // "Router(config)#" is 15 characters, so the caret sits under the "h" of "hostnme".
        QTest::newRow("unknown word: the marker under it")
            << config << "hostnme R1" << QString(15, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        QTest::newRow("unknown second word")
            << config << "ip rout 10.0.0.0 255.0.0.0 bogus"
            << QString(15 + 27, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        QTest::newRow("missing value") << config << "hostname"
                                       << "% Incomplete command.\n";
        QTest::newRow("missing mask") << in_g0_0 << "ip address 10.0.0.1"
                                      << "% Incomplete command.\n";
        QTest::newRow("ambiguous abbreviation") << QStringList{"enable"} << "co"
                                                << "% Ambiguous command:  \"co\"\n";
        // "Router>" (7) plus "show " (5) puts the caret under "running-config", which user mode
        // does not offer.
        QTest::newRow("privileged command in user mode")
            << QStringList{} << "show running-config"
            << QString(7 + 5, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        QTest::newRow("exec command in configuration mode")
            << config << "show ip route" << QString(15, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        // "Router(config-if)#" is 18 characters, so the caret falls under "clock", the first word
        // of the line.
        QTest::newRow("no clock rate on an Ethernet interface")
            << in_g0_0 << "clock rate 64000"
            << QString(18, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        QTest::newRow("extended list number")
            << config << "access-list 100 permit any"
            << QString(15 + 12, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        QTest::newRow("interface the device lacks")
            << config << "interface g0/7"
            << QString(15 + 10, ' ') + "^\n% Invalid input detected at '^' marker.\n";
        QTest::newRow("mask with holes") << in_g0_0 << "ip address 10.0.0.1 255.0.255.0"
                                         << "% Bad mask 0xFF00FF00 for address 10.0.0.1\n";
        QTest::newRow("network address as host") << in_g0_0 << "ip address 192.168.1.0 255.255.255.0"
                                                 << "Bad mask /24 for address 192.168.1.0\n";
        QTest::newRow("overlapping subnets")
            << in_g0_0 + QStringList{"ip address 192.168.1.1 255.255.255.0", "interface g0/1"}
            << "ip address 192.168.1.2 255.255.255.128"
            << "% 192.168.1.0 overlaps with GigabitEthernet0/0\n";
        QTest::newRow("route with host bits") << config << "ip route 10.1.1.0 255.255.0.0 1.1.1.1"
                                              << "%Inconsistent address and mask\n";
        QTest::newRow("illegal host name") << config << "hostname Edge_1"
                                           << "% Hostname contains one or more illegal characters.\n";
        QTest::newRow("keys need a host name") << config << "crypto key generate rsa modulus 2048"
                                               << "% Please define a hostname other than Router.\n";
        QTest::newRow("keys need a domain name")
            << config + QStringList{"hostname R1"} << "crypto key gen rsa"
            << "% Please define a domain-name first.\n";
    }
    // A refused line must give exactly the expected answer, mark itself failed, and leave the
    // configuration listing identical to the one before it.
    void refused_lines_say_why() {
        QFETCH(QStringList, before);
        QFETCH(QString, line);
        QFETCH(QString, answer);
        console c;
        c.type_all(before);
        const QString listing = c.config();
        QCOMPARE(c.type(line), answer);
        QVERIFY(c.session.last_line_failed());
        QCOMPARE(c.config(), listing);
    }

    void question_mark_lists_what_may_follow_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected"); // lines, trimmed
        const QStringList config = {"enable", "configure terminal"};
        // A partial word lists the matching keywords on one line. A trailing space lists each
        // possible next word with its help, aligned in a column.
        QTest::newRow("partial word lists the keywords")
            << QStringList{"enable"} << "co" << QStringList{"configure  copy"};
        QTest::newRow("next word with help")
            << QStringList{"enable"} << "show ip "
            << QStringList{"interface  IP interface status and configuration", "route      IP routing table"};
        QTest::newRow("parameter placeholder")
            << config << "hostname " << QStringList{"WORD  This system's network name"};
        QTest::newRow("end of a command") << config + QStringList{"interface g0/0"}
                                          << "ip address 10.0.0.1 255.0.0.0 " << QStringList{"<cr>"};
        QTest::newRow("abbreviations on the way")
            << config << "ip ssh ver " << QStringList{"<1-2>  Protocol version"};
        QTest::newRow("nothing begins so")
            << QStringList{"enable"} << "xyz" << QStringList{"% Unrecognized command"};
    }
    void question_mark_lists_what_may_follow() {
        QFETCH(QStringList, before);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        console c;
        c.type_all(before);
        QStringList lines;
        // Help text is split into non-empty lines and trimmed, so only the words and the gaps
        // between them are compared.
        for (const QString& line : c.session.help(typed).split('\n', Qt::SkipEmptyParts)) {
            lines << line.trimmed();
        }
        QCOMPARE(lines, expected);
        QVERIFY(
            c.session.help(QString()).contains(QStringLiteral("  exit "))); // "?" alone: the mode's commands
    }

    // Completion writes out only the last word and adds a space, keeping the earlier words as
    // typed ("sh running-config "). An ambiguous prefix yields nothing, and in interface mode a
    // global command still completes.
    void tab_writes_the_keyword_out() {
        console c;
        c.type("enable");
        QCOMPARE(c.session.complete("conf"), std::optional<QString>("configure "));
        QCOMPARE(c.session.complete("sh run"), std::optional<QString>("sh running-config "));
        QCOMPARE(c.session.complete("c"), std::nullopt); // configure or copy
        c.type("conf t");
        c.type("int g0/0");
        QCOMPARE(c.session.complete("no shut"), std::optional<QString>("no shutdown "));
        QCOMPARE(c.session.complete("hostn"), std::optional<QString>("hostname ")); // a global command
    }

    // Global commands run from sub-modes. "interface g0/1" moves straight to the next interface,
    // and "ip domain-name" leaves line mode for config mode. vty[4] checks that the range 0 4
    // includes its last line.
    void global_commands_run_from_sub_modes() {
        console c;
        c.type_all({"enable", "configure terminal", "interface g0/0", "no shutdown"});
        c.type("interface g0/1"); // from interface mode straight to the next interface
        QCOMPARE(c.session.prompt(), QStringLiteral("Router(config-if)#"));
        c.type("shutdown");
        c.type("line vty 0 4");
        c.type("password Rem0te7");
        c.type("ip domain-name lab.example"); // leaves line mode
        QCOMPARE(c.session.prompt(), QStringLiteral("Router(config)#"));
        QVERIFY(!c.device.find_interface("GigabitEthernet0/0")->shutdown);
        QVERIFY(c.device.find_interface("GigabitEthernet0/1")->shutdown);
        QCOMPARE(c.device.vty[4].password, QStringLiteral("Rem0te7"));
        QCOMPARE(c.device.domain_name, QStringLiteral("lab.example"));
    }

    // The first "no shutdown" announces the change, a repeat prints nothing, and "end" prints the
    // configured-from-console message.
    void interface_state_changes_are_announced() {
        console c;
        c.type_all({"enable", "configure terminal", "interface g0/0"});
        QCOMPARE(
            c.type("no shutdown"),
            QStringLiteral(
                "%LINK-5-CHANGED: Interface GigabitEthernet0/0, changed state to up\n"
                "%LINEPROTO-5-UPDOWN: Line protocol on Interface GigabitEthernet0/0, changed state to up\n"));
        QCOMPARE(c.type("no shutdown"), QString());
        QVERIFY(c.type("shutdown").contains("changed state to administratively down"));
        QCOMPARE(c.type("end"), QStringLiteral("%SYS-5-CONFIG_I: Configured from console by console\n"));
    }

    // In the one-line form, the text between the two delimiters is stored. With a lone delimiter,
    // the session stops taking commands until a line contains it; the lines are joined with "\n",
    // and the delimiter itself is left out.
    void banner_in_one_line_and_over_several_lines() {
        console c;
        c.type_all({"enable", "configure terminal"});
        c.type("banner motd #Authorized staff only#");
        QCOMPARE(c.device.banner_motd, QStringLiteral("Authorized staff only"));
        QCOMPARE(c.type("banner motd $"),
                 QStringLiteral("Enter TEXT message.  End with the character '$'.\n"));
        QVERIFY(!c.session.accepts_commands());
        c.type("Authorized access only.");
        c.type("Violators will be prosecuted.$");
        QVERIFY(c.session.accepts_commands());
        QCOMPARE(c.device.banner_motd,
                 QStringLiteral("Authorized access only.\nViolators will be prosecuted."));
        QCOMPARE(c.session.prompt(), QStringLiteral("Router(config)#"));
    }

    // Without a modulus, the command asks for one. 100 is refused with the 360 to 4096 range and
    // the question stays open, so 1024 is then accepted. A second generate asks before replacing,
    // and "no" keeps the old key. Giving the modulus on the line replaces the key without asking.
    void rsa_keys_in_one_line_and_by_question() {
        console c;
        c.type_all({"enable", "configure terminal", "hostname HQ-R1", "ip domain-name netsec.example"});
        QVERIFY(c.type("crypto key generate rsa")
                    .contains("The name for the keys will be: HQ-R1.netsec.example\n"));
        QCOMPARE(c.session.prompt(), QStringLiteral("How many bits in the modulus [512]: "));
        QCOMPARE(c.type("100"), QStringLiteral("% Key size must be a number from 360 to 4096.\n"));
        QVERIFY(c.type("1024").contains("% Generating 1024 bit RSA keys"));
        QCOMPARE(c.device.rsa_modulus, 1024);
        c.type("crypto key generate rsa");
        QCOMPARE(c.session.prompt(), QStringLiteral("% Do you really want to replace them? [yes/no]: "));
        c.type("no");
        QCOMPARE(c.device.rsa_modulus, 1024);
        QVERIFY(
            c.type("crypto key generate rsa general-keys modulus 2048").contains("% They will be replaced."));
        QCOMPARE(c.device.rsa_modulus, 2048);
        QCOMPARE(c.session.prompt(), QStringLiteral("HQ-R1(config)#"));
    }

    // While the secret is asked for, input is hidden. After the third wrong try the session prints
    // "% Bad secrets" and falls back to the user prompt, and a later right secret reaches
    // privileged mode.
    void enable_asks_for_the_secret() {
        console c;
        c.type_all({"enable", "configure terminal", "enable secret Br2EnSecret", "end", "disable"});
        c.type("enable");
        QCOMPARE(c.session.prompt(), QStringLiteral("Password: "));
        QVERIFY(c.session.input_hidden());
        c.type("wrong");
        c.type("wrong again");
        QCOMPARE(c.type("still wrong"), QStringLiteral("% Bad secrets\n"));
        QCOMPARE(c.session.prompt(), QStringLiteral("Router>"));
        c.type("enable");
        c.type("Br2EnSecret");
        QCOMPARE(c.session.prompt(), QStringLiteral("Router#"));
    }

    // "exit" from privileged mode ends the session with an empty prompt. The next Return shows the
    // banner and the verification heading, then asks for the console password set earlier.
    void console_login_after_logging_out() {
        console c;
        c.type_all({"enable", "configure terminal", "banner motd #Authorized access only#", "line con 0",
                    "password Br2Console", "login", "end"});
        QVERIFY(c.type("exit").contains("Press RETURN to get started."));
        QCOMPARE(c.session.prompt(), QString());
        QCOMPARE(c.type(""), QStringLiteral("Authorized access only\n\nUser Access Verification\n\n"));
        QCOMPARE(c.session.prompt(), QStringLiteral("Password: "));
        c.type("Br2Console");
        QCOMPARE(c.session.prompt(), QStringLiteral("Router>"));
    }

    // The startup configuration changes only through copy. The destination question accepts an
    // empty answer as the default shown in brackets.
    void copy_saves_the_startup_configuration() {
        console c;
        c.type_all({"enable", "configure terminal", "hostname Saved", "end"});
        QVERIFY(!c.type("show startup-config").contains("hostname Saved"));
        c.type("copy running-config startup-config");
        QCOMPARE(c.session.prompt(), QStringLiteral("Destination filename [startup-config]? "));
        QCOMPARE(c.type(""), QStringLiteral("Building configuration...\n[OK]\n"));
        QVERIFY(c.type("sh start").contains("hostname Saved"));
    }

    void show_commands_describe_the_device() {
        console c;
        c.type_all({"enable", "conf t", "int g0/0", "ip add 192.168.1.1 255.255.255.0", "no shut", "exit",
                    "ip route 0.0.0.0 0.0.0.0 192.168.1.254", "access-list 5 permit 10.0.0.0 0.255.255.255",
                    "end"});
        const QString brief = c.type("show ip interface brief");
        QVERIFY2(
            brief.contains("GigabitEthernet0/0     192.168.1.1     YES manual up                    up\n"),
            qPrintable(brief));
        QVERIFY(
            brief.contains("Serial0/0/0            unassigned      YES unset  administratively down down\n"));
        const QString routes = c.type("sh ip ro");
        QVERIFY(routes.contains("Gateway of last resort is 192.168.1.254 to network 0.0.0.0"));
        QVERIFY(routes.contains("C        192.168.1.0/24 is directly connected, GigabitEthernet0/0"));
        QVERIFY(routes.contains("S*       0.0.0.0/0 [1/0] via 192.168.1.254"));
        QCOMPARE(c.type("sh access-lists"),
                 QStringLiteral(
                     "Standard IP access list 5\n    10 permit 10.0.0.0, wildcard bits 0.255.255.255\n"));
        QVERIFY(c.type("show interfaces g0/0").startsWith("GigabitEthernet0/0 is up, line protocol is up\n"));
        const QString listing = c.type("show running-config");
        QVERIFY(listing.startsWith("Building configuration...\n\nCurrent configuration : "));
        QVERIFY(listing.endsWith("!\nend\n"));
    }

    // Problems name 1-based line numbers. A lab that lists no interfaces is refused as a whole,
    // with no line number.
    void lab_files_are_checked_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("unknown setting") << "device=R\ninterfaces=g0/0\nmodel=x\n"
                                         << "line 3: unknown setting \"model\"";
        QTest::newRow("no interface name") << "interfaces=g0/0,Tunnel0\n"
                                           << "line 1: \"Tunnel0\" is no interface name";
        QTest::newRow("no interfaces") << "device=R\n[startup]\nhostname R\n"
                                       << "the lab names no interfaces";
        QTest::newRow("stray line") << "interfaces=g0/0\nhostname R\n"
                                    << "line 2: \"hostname R\" is neither a setting nor [startup]";
    }
    // A file with a problem yields no lab, only the problem text.
    void lab_files_are_checked() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const lab_reading reading = parse_lab_text(text);
        QVERIFY(!reading.lab);
        QCOMPARE(reading.problem, problem);
    }

    // CR LF endings and a "#" comment line are accepted. The misspelt startup line does not stop
    // the build; it is collected as a problem, numbered 12 by its line in the whole file, with the
    // message but without the caret line.
    void lab_startup_runs_as_typed() {
        const lab_reading reading = parse_lab_text(
            "# test lab\r\ndevice=Test switch\r\ninterfaces=Vlan1,fa0/1\r\n[startup]\r\nhostname SW9\r\n"
            "interface Vlan1\r\n ip address 10.9.9.2 255.255.255.0\r\n no shutdown\r\nline vty 0 15\r\n no "
            "login\r\n"
            "interface fa0/1\r\n ip adress 1.1.1.1\r\n");
        QVERIFY(reading.lab);
        QCOMPARE(reading.lab->device, QStringLiteral("Test switch"));
        const lab_device built = build_lab_device(*reading.lab);
        QCOMPARE(built.device.hostname, QStringLiteral("SW9"));
        QVERIFY(!built.device.find_interface("Vlan1")->shutdown);
        QVERIFY(!built.device.find_interface("FastEthernet0/1")->shutdown); // switch ports start up
        QCOMPARE(built.device.vty.size(), std::size_t(16));
        QVERIFY(built.device.vty[15].login == login_kind::none);
        QCOMPARE(built.problems,
                 QStringList{"line 12: ip adress 1.1.1.1: % Invalid input detected at '^' marker."});
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is defined in this .cpp file.
QTEST_GUILESS_MAIN(test_device_cli)
#include "test_device_cli.moc"
