#pragma once

#include "quiz/quiz_options.h"
#include "shell/error_log.h"

#include <QString>

#include <optional>

// The saved settings of the set-up window's presentation options and the two
// one-click presets. The window reads its boxes into a quiz_options value (check
// boxes 0 or 1, radio_for_single -1 or 0), runs these operations on it and writes
// the result back into its boxes.
namespace zelto {

// What the first restore steps read besides the boxes.
struct restored_values {
    std::optional<QString> student_name; // for the name box, once read
    QString saved_flag;                  // "saved" once settings have been saved
};

// The first part of the restore at load: the student name (into quiz_state), the
// saved flag, put_answer, the answer-count box (a missing or non-numeric value is a
// failed, logged step), the quiz's embed_media_player and the radio box (with the
// quiz's radio_for_single).
// Every statement runs as one step of `step`.
restored_values restore_first_options(quiz_options& boxes, const logged_steps& step);

// The rest of the restore at load, only when the saved flag is exactly "saved": the
// minutes and the boxes from the store (a key that is absent reads as 0), and the
// embed box from the quiz's embed_media_player as the first part read it.
void restore_saved_options(quiz_options& boxes, const QString& saved_flag, const logged_steps& step);

// Save Settings: writes every option (numbers with the sign blank, "EmbedWM"
// without), keeps "savedfont" valid and says so. A failing step is skipped.
void save_settings(const quiz_options& boxes);

// The presets; neither saves anything. Neither touches the answer-count, embed and
// radio boxes.
void apply_learning_mode(quiz_options& boxes);
void apply_simulator_mode(quiz_options& boxes);

// The minutes that VScroll1's position gives: 200 minus the position.
QString minutes_for_scroll_position(int position);

// A check box takes 0 or 1; anything else is a failed step (Invalid property value).
int check_box_value(double value);

} // namespace zelto
