#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The command line's own options, answered before the program needs a display:
// "--help" and "--version" print to standard output; any other argument that begins
// with "-" and is not one of the window system's options is refused. Everything else
// (no argument, a part number, "aaaa" and a part number) starts the program as always.
namespace zelto {

enum class command_line_request { start, help, version, unknown_option };

struct command_line_reading {
    command_line_request request = command_line_request::start;
    QString option; // the refused option
};

// Reads the arguments after the program name.
command_line_reading read_command_line(const QStringList& arguments);

// "Usage: zelto [PART-NUMBER]..." with the exams of this build, ending in a newline.
QString usage_text();
// "zelto 4.0.0", ending in a newline.
QString version_text();

// Answers the request of main's arguments on standard output or standard error and
// returns the exit status (0 for help and version, 2 for an unknown option), or
// nothing when the program is to start.
std::optional<int> answer_command_line(int argc, const char* const* argv);

} // namespace zelto
