/*
 * Answers help, version and unknown-option requests from the raw arguments before any display is
 * needed. read_command_line scans the arguments and stops at the first help, version or unknown
 * option. Along the way it skips arguments that do not begin with a dash, and the separate values
 * of window-system options. answer_command_line builds that argument list from main's argv, prints
 * usage or version text, and returns an exit status, or nothing so that start-up goes on.
 */
#include "content/command_line.h"

#include "build_config.h"
#include "content/compiled_bank.h"

#include <cstdio>
#include <iterator>

namespace zelto {

namespace {

// takes_value means that, when written without "=", the following argument is the option's value
// and is skipped.
struct window_system_option {
    const char* name;
    bool takes_value;
};

// The options the application object takes for itself (display, platform, style,
// window geometry...), written with one or two dashes.
constexpr window_system_option window_system_options[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"display", true},         {"geometry", true},
    {"qwindowgeometry", true}, {"title", true},
    {"qwindowtitle", true},    {"icon", true},
    {"qwindowicon", true},     {"name", true},
    {"session", true},         {"style", true},
    {"stylesheet", true},      {"qmljsdebugger", true},
    {"reverse", false},        {"widgetcount", false},
    {"sync", false},           {"nograb", false},
    {"dograb", false},
};

// Strips two leading dashes or else one, then anything from "=" on. So "--style=fusion" gives
// "style" and "-display" gives "display". With no "=" indexOf returns -1 and left keeps the whole
// name. Matching is case-sensitive.
const window_system_option* find_window_system_option(QString name) {
    name = name.mid(name.startsWith(QLatin1String("--")) ? 2 : 1);
    name = name.left(name.indexOf(QLatin1Char('=')));
    for (const window_system_option& option : window_system_options) {
        if (name == QLatin1String(option.name)) {
            return &option;
        }
    }
    return nullptr;
}

// Converted to the local 8-bit encoding and flushed at once, so the text is out before main
// returns the status.
void write(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

command_line_reading read_command_line(const QStringList& arguments) {
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Arguments without a leading dash, such as part numbers, never end the scan.
        if (!argument.startsWith(QLatin1Char('-'))) {
            continue;
        }
        // Only exact spellings count. The scan stops at the first request in order, so "-x --help"
        // reports "-x" as unknown.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            return {command_line_request::help, {}};
        }
        if (argument == QLatin1String("--version")) {
            return {command_line_request::version, {}};
        }
        const window_system_option* option = find_window_system_option(argument);
        if (option == nullptr) {
            return {command_line_request::unknown_option, argument};
        }
        // "-style fusion" also consumes "fusion", while "-style=fusion" consumes nothing further.
        if (option->takes_value && !argument.contains(QLatin1Char('='))) {
            ++i;
        }
    }
    // A default reading has request start and an empty option.
    return {};
}

QString usage_text() {
    QString text = QStringLiteral("Usage: zelto PART-NUMBER\n"
                                  "       zelto aaaaPART-NUMBER\n"
                                  "       zelto --help | --version\n"
                                  "\n"
                                  "Starts the practice test of the exam with the part number:\n");
    // One line per selection row: its part number, then its bank's test name.
    for (int i = 0; i < compiled::selection_count; ++i) {
        const selection_row& row = compiled::selection_table[i];
        const QString part_number = QString::fromLatin1(row.part_number);
        QString name = QString::fromUtf8(row.bank->test_name);
        // For the multi-exam row only the text before the first ':' is kept, followed by the
        // option count, which is the size of exam_option_banks (3).
        if (part_number == QLatin1String(compiled::multi_exam_part_number)) {
            // "Zelto Network Track: Networking Fundamentals" is the first of its exams.
            name = name.section(QLatin1Char(':'), 0, 0) +
                   QStringLiteral(" (%1 exams to choose from)").arg(std::size(compiled::exam_option_banks));
        }
        text += QStringLiteral("  %1  %2\n").arg(part_number, name);
    }
    text += QStringLiteral("\"aaaa\" before the part number starts the exam's study saver instead.\n"
                           "\n"
                           "Options:\n"
                           "  -h, --help     show this help and exit\n"
                           "      --version  show the version and exit\n");
    return text;
}

QString version_text() {
    return QStringLiteral("zelto %1\n").arg(QString::fromLatin1(build::version));
}

// argv[0], the program name, is skipped; the other arguments are decoded from the local 8-bit
// encoding.
std::optional<int> answer_command_line(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const command_line_reading reading = read_command_line(arguments);
    switch (reading.request) {
    case command_line_request::start:
        return std::nullopt;
    case command_line_request::help:
        write(stdout, usage_text());
        return 0;
    case command_line_request::version:
        write(stdout, version_text());
        return 0;
    case command_line_request::unknown_option:
        // The refusal goes to standard error, followed by the full usage text, and returns exit
        // status 2.
        write(stderr, QStringLiteral("zelto: unknown option \"%1\"\n").arg(reading.option) + usage_text());
        return 2;
    }
    // Reached only for a request value outside the enumerators; it is treated as a normal start.
    return std::nullopt;
}

} // namespace zelto
