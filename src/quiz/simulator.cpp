/*
 * Prepares the external simulators before a question is shown and grades them from the INI result
 * files they leave in the companion results folder. prepare_simulator deletes any earlier result
 * file for the kind on display, so a later grade reads only this run's result. For the device
 * simulator it also writes the question, clue and expected answers as text files. The grading
 * calls pick the result file by the simulator marker in diagrams[1], and result_file_grade deletes
 * the file after reading it.
 */
#include "quiz/simulator.h"

#include "quiz/simulator_markers.h"

#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/error_log.h"
#include "shell/file_replace.h"
#include "shell/ini_reader.h"
#include "shell/program_folders.h"
#include "shell/run_error.h"

#include <QFile>

#include <algorithm>

namespace zelto {

namespace {

const QString out_ini = QStringLiteral("out.ini");
const QString upper_out_ini = QStringLiteral("OUT.ini");
const QString dialog_out_ini = QStringLiteral("Sims/OUT.ini");
const QString show_me_file = QStringLiteral("sim_showme.txt");

// The dialog simulator leaves its result beside itself, in the program folder's Sims
// folder; told another result folder, it leaves it there directly.
QString dialog_result_file() {
    return program_folders.result_folder.isEmpty() ? dialog_out_ini : upper_out_ini;
}

// Each line is written as UTF-8 followed by CR LF, and the whole text replaces the file through
// replace_file.
void write_lines(const QString& file_name, const QStringList& lines) {
    QByteArray text;
    for (const QString& line : lines) {
        text += line.toUtf8() + "\r\n";
    }
    replace_file(file_name, text);
}

// Each step runs under its own ignore_failure, so one failing write or removal does not stop the
// rest. The clue file is written only for a non-empty clue, and answers.txt gets every non-blank
// answer, trimmed.
void prepare_device_simulator() {
    const question_rec& q = quiz_state.current;
    // The show-me script is written into the working folder, so a stale one is
    // removed there as well as in the program folder.
    ignore_failure([] { remove_any_case(program_folders.app_folder, show_me_file); });
    ignore_failure([] { QFile::remove(show_me_file); });
    ignore_failure([&] { write_lines(QStringLiteral("sim.txt"), {q.question}); });
    ignore_failure([&] {
        if (!q.clue.isEmpty()) {
            write_lines(show_me_file, {q.clue});
        }
    });
    ignore_failure([&] {
        QStringList keys;
        for (int i = 1; i <= answer_slots; ++i) {
            if (!trim_blanks(q.answers[i]).isEmpty()) {
                keys << trim_blanks(q.answers[i]);
            }
        }
        write_lines(QStringLiteral("answers.txt"), keys);
    });
    ignore_failure([] { remove_any_case(companion_results_folder(), out_ini); });
}

} // namespace

void prepare_simulator() {
    switch (simulator_kind_of_display(quiz_state.display_kind)) {
    case simulator_kind::windows_task:
    case simulator_kind::dialog_simulator2:
        ignore_failure([] { remove_any_case(companion_results_folder(), upper_out_ini); });
        break;
    case simulator_kind::device_simulator:
        prepare_device_simulator();
        break;
    case simulator_kind::dialog_simulator:
        ignore_failure([] { remove_any_case(companion_results_folder(), dialog_result_file()); });
        break;
    case simulator_kind::drag_and_drop:
        ignore_failure([] { remove_any_case(companion_results_folder(), out_ini); });
        break;
    case simulator_kind::none:
        break;
    }
}

// Returns 3 for drag and drop, 0 when the kind is not a simulator, and 2 for every other simulator
// kind.
int simulator_launch_button(const QString& display_kind) {
    switch (simulator_kind_of_display(display_kind)) {
    case simulator_kind::drag_and_drop:
        return 3;
    case simulator_kind::none:
        return 0;
    default:
        return 2;
    }
}

// The bracket form is tried first: [hostname]R1 gives key hostname and value R1, and [a]b=c gives
// key a and value b=c. Otherwise the trimmed text is split at its first equals sign, so a padded
// speed=100 gives speed and 100. Text with neither form gives no key.
std::optional<device_key> device_key_of(const QString& slot_text) {
    if (slot_text.contains(QLatin1Char(']'))) {
        const qsizetype close = slot_text.indexOf(QLatin1Char(']'));
        return device_key{slot_text.mid(1, std::max<qsizetype>(close - 1, 0)), slot_text.mid(close + 1)};
    }
    if (slot_text.contains(QLatin1Char('='))) {
        const QString text = trim_blanks(slot_text);
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        return device_key{text.left(equals), text.mid(equals + 1)};
    }
    return std::nullopt;
}

QString read_out_ini(const QString& section, const QString& key) {
    return read_ini_value(section, key, path_any_case(companion_results_folder(), out_ini));
}

// Starts at 1 and turns 99 when any keyed answer differs from what out.ini reports under [general]
// for that key. Both sides are compared trimmed and case-insensitively, so hostname=R1 matches a
// reported r1. Empty answers and answers without a key form are skipped, so a question with none
// of them grades 1.
int16 device_simulator_grade(const question_rec& q) {
    int16 grade = 1;
    for (int i = 1; i <= answer_slots; ++i) {
        if (q.answers[i].isEmpty()) {
            continue;
        }
        const std::optional<device_key> key = device_key_of(q.answers[i]);
        if (!key) {
            continue;
        }
        const QString reported = trim_blanks(read_out_ini(QStringLiteral("general"), key->key)).toLower();
        if (reported != trim_blanks(key->value).toLower()) {
            grade = 99;
        }
    }
    return grade;
}

// Only a result of exactly Success grades 1; any other value grades 99. The file is removed after
// reading, so the same result cannot be read again for a later question.
int16 result_file_grade(const QString& result_file) {
    const QString path = path_any_case(companion_results_folder(), result_file);
    const QString result = read_ini_value(QStringLiteral("Answer"), QStringLiteral("result"), path);
    ignore_failure([&] { remove_any_case(companion_results_folder(), result_file); });
    return result == QLatin1String("Success") ? int16{1} : int16{99};
}

// The kind comes from the marker in diagrams[1], not from display_kind. Windows tasks and
// non-simulator questions get no grade here; windows_task_grade reads a windows task's result
// instead.
std::optional<int16> simulator_grade(const question_rec& q) {
    switch (simulator_kind_of_marker(q.diagrams[1])) {
    case simulator_kind::device_simulator:
        return device_simulator_grade(q);
    case simulator_kind::drag_and_drop:
        return result_file_grade(out_ini);
    case simulator_kind::dialog_simulator:
        return result_file_grade(dialog_result_file());
    case simulator_kind::dialog_simulator2:
        return result_file_grade(upper_out_ini);
    default: // a windows task is graded after its choices
        return std::nullopt;
    }
}

int16 windows_task_grade() {
    return result_file_grade(upper_out_ini);
}

} // namespace zelto
