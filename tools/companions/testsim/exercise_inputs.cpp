/*
 * Reads the engine's three exercise files from one folder and fills an exercise_inputs from
 * whichever are present, finding each name without regard to case. The task text is kept whole and
 * trimmed only at its ends. The Show Me script and the answer keys both pass through text_lines,
 * and answer lines are also trimmed of leading blanks.
 */
#include "exercise_inputs.h"

#include "review/file_name_case.h"
#include "text_file.h"

#include <optional>

namespace zelto::testsim {

namespace {

std::optional<QString> read_text_file(const QString& folder, const QString& name) {
    return companion::read_text_file(find_file_any_case(folder, name));
}

// Splitting on LF alone leaves the CR of a CR LF ending on the line, and the chop loop removes it
// as trailing whitespace, so "show run\r" becomes "show run". Lines holding only blanks are
// dropped, but leading blanks are kept.
QStringList text_lines(const QString& text) {
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        while (!line.isEmpty() && line.back().isSpace()) {
            line.chop(1);
        }
        if (!line.trimmed().isEmpty()) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

QStringList show_me_commands(const QString& script) {
    return text_lines(script);
}

exercise_inputs read_exercise_inputs(const QString& folder) {
    exercise_inputs inputs;
    if (const auto task = read_text_file(folder, QStringLiteral("sim.txt"))) {
        inputs.has_task = true;
        inputs.task_html = task->trimmed();
    }
    if (const auto script = read_text_file(folder, QStringLiteral("sim_showme.txt"))) {
        inputs.show_me = show_me_commands(*script);
    }
    if (const auto answers = read_text_file(folder, QStringLiteral("answers.txt"))) {
        for (const QString& line : text_lines(*answers)) {
            inputs.answer_lines << line.trimmed();
        }
    }
    return inputs;
}

} // namespace zelto::testsim
