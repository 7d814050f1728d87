#pragma once

#include <QString>
#include <QStringList>

// What the engine leaves in the working folder for a device exercise.
namespace zelto::testsim {

struct exercise_inputs {
    bool has_task = false;
    QString task_html;        // "sim.txt": the question as written, markup included
    QStringList show_me;      // "sim_showme.txt": the commands of the Show Me script
    QStringList answer_lines; // "answers.txt": the answer keys the exercise checks
};

// Reads the three files from `folder` (names matched without regard to case);
// a missing file leaves its part empty.
exercise_inputs read_exercise_inputs(const QString& folder);

// The commands of a Show Me script: one per line (CR LF or LF), trailing blanks
// removed, blank lines dropped.
QStringList show_me_commands(const QString& script);

} // namespace zelto::testsim
