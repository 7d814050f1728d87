/*
 * Checks read_command_line, which turns the argument list into a request (start, help, version or
 * unknown option) plus the offending option, and checks the usage and version texts. reading()
 * runs each data row and compares both parts of the reading.
 */
#include "content/command_line.h"

#include <QTest>

// Registers the request enum so that it can be a QTest data column.
Q_DECLARE_METATYPE(zelto::command_line_request)

// The command line's own options are told apart from a start (no argument, a part
// number, the study-saver argument) and from the window system's options, which the
// application object takes, with or without their values.
class test_command_line : public QObject {
    Q_OBJECT

  private slots:
    void reading_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<zelto::command_line_request>("request");
        QTest::addColumn<QString>("option");
        using zelto::command_line_request;
        // The option column defaults to empty, which is what every row that is not an unknown
        // option expects.
        const auto row = [](const char* name, const QStringList& arguments, command_line_request request,
                            const QString& option = {}) {
            QTest::newRow(name) << arguments << request << option;
        };
        row("no argument", {}, command_line_request::start);
        row("part number", {"61820"}, command_line_request::start);
        row("study saver", {"aaaa61820"}, command_line_request::start);
        row("unknown part number", {"12345"}, command_line_request::start);
        row("blanks around", {" 61830 "}, command_line_request::start);
        row("help", {"--help"}, command_line_request::help);
        row("short help", {"-h"}, command_line_request::help);
        // The first of the program's own options decides, even when it comes after a part number.
        row("help after part number", {"61820", "--help"}, command_line_request::help);
        row("version", {"--version"}, command_line_request::version);
        row("first of two wins", {"--version", "--help"}, command_line_request::version);
        row("unknown long", {"--bogus"}, command_line_request::unknown_option, "--bogus");
        row("unknown short", {"-x", "61820"}, command_line_request::unknown_option, "-x");
        // A leading dash makes an argument an option, so a negative number is reported as unknown
        // rather than read as a part number.
        row("negative number", {"-61820"}, command_line_request::unknown_option, "-61820");
        row("lone dash", {"-"}, command_line_request::unknown_option, "-");
        row("help spelled wrong", {"-help"}, command_line_request::unknown_option, "-help");
        // Window-system options are skipped. -platform and -style take the next argument as their
        // value, -style=fusion carries its own, and the value after -display is not checked even
        // when it starts with a dash.
        row("platform and value", {"-platform", "offscreen", "61820"}, command_line_request::start);
        row("double dash platform", {"--platform", "xcb"}, command_line_request::start);
        row("style with equals", {"-style=fusion", "61820"}, command_line_request::start);
        row("value is not an option", {"-display", "-bogus"}, command_line_request::start);
        // -reverse takes no value, so the argument after it is read as an option of its own.
        row("flag takes no value", {"-reverse", "--bogus"}, command_line_request::unknown_option, "--bogus");
        row("unknown after window option", {"-style", "fusion", "--x"}, command_line_request::unknown_option,
            "--x");
    }
    void reading() {
        QFETCH(QStringList, arguments);
        QFETCH(zelto::command_line_request, request);
        QFETCH(QString, option);
        const zelto::command_line_reading reading = zelto::read_command_line(arguments);
        QCOMPARE(reading.request, request);
        QCOMPARE(reading.option, option);
    }

    // The usage names every exam this build starts and the options.
    void usage_names_the_exams() {
        const QString usage = zelto::usage_text();
        QVERIFY(usage.startsWith(QLatin1String("Usage: zelto ")));
        // Each part number must appear with two blanks on both sides, as in a column of the usage
        // text.
        for (const char* part_number : {"61820", "61830", "61900"}) {
            QVERIFY2(usage.contains(QLatin1String("  ") + QLatin1String(part_number) + QLatin1String("  ")),
                     part_number);
        }
        QVERIFY(usage.contains(QLatin1String("--version")));
        QVERIFY(zelto::version_text().startsWith(QLatin1String("zelto ")));
    }
};

QTEST_APPLESS_MAIN(test_command_line)
#include "test_command_line.moc"
