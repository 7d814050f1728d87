#pragma once

#include "content/records.h"

#include <QString>

#include <optional>

// Performance-based questions: what the engine leaves for the simulator programs
// before a question is shown, and how their result files grade it.
namespace zelto {

// Before a simulator question (quiz_state.display_kind) is shown: deletes the stale
// result file of its kind in app_folder (names matched without regard to case) and,
// for "Sim", writes "sim.txt", "sim_showme.txt" (when the question has a clue) and
// "answers.txt" in the working folder, CR LF; a show-me file left from an earlier
// question is removed from both folders. Single failing steps are skipped.
void prepare_simulator();

// The launch button the question window shows for a display kind: 2 ("Launch
// Simulator"), 3 ("Launch Drag and Drop"), or 0 for none.
int simulator_launch_button(const QString& display_kind);

// An answer slot of a device-simulator question read as a key: "[key]value" or
// "key=value". std::nullopt when the slot holds no key.
struct device_key {
    QString key;
    QString value;
};
std::optional<device_key> device_key_of(const QString& slot_text);

// read_ini_value on "out.ini" in app_folder.
QString read_out_ini(const QString& section, const QString& key);

// Verdicts, 1 right or 99 wrong:
// the device simulator's keys in section "general" of "out.ini" (left in place);
int16 device_simulator_grade(const question_rec& q);
// "result" in section "Answer" of a result file in app_folder, which is deleted after
// reading; right only for exactly "Success".
int16 result_file_grade(const QString& result_file);

// The verdict of a question whose diagrams(1) marker makes a simulator decide it
// ("xxsim", "xxxdnd", "xxxmssim", "xxxmssim2"); std::nullopt for any other question.
std::optional<int16> simulator_grade(const question_rec& q);

// The result file of a "winsim" question: "OUT.ini" in app_folder.
int16 windows_task_grade();

} // namespace zelto
