#pragma once

#include "shell/error_log.h"

#include <QString>

#include <optional>

// The presentation options of the set-up window, their saved settings and the two
// one-click presets. The window copies its boxes into quiz_options, runs these
// operations and writes the result back into its boxes.
namespace zelto {

// Check-box values are 0 (clear) or 1 (ticked); the defaults are the designed ones.
struct quiz_options {
    int answer_when_wrong = 1;
    int answer_when_right = 0;
    int timeron = 0;
    QString timeamount = QStringLiteral("30"); // minutes box
    int random_questions = 0;
    int random_answers = 1;
    int scoregraph = 1;
    int backb = 1;
    int showhowmanyanswers = 1;
    int chkEmbed = 0;
    int chkRadio = 1;

    bool operator==(const quiz_options&) const = default;
};

// What the first restore steps read besides the boxes.
struct restored_values {
    std::optional<QString> student_name; // for the name box, once read
    QString saved_flag;                  // "saved" once settings have been saved
};

// Restore at load, steps 1 to 6: the student name (into quiz_state), the saved flag,
// put_answer, the answer-count box (a missing or non-numeric value is a failed,
// logged step), embed_media_player and the radio box (with radio_for_single).
// Every statement runs as one step of `step`.
restored_values restore_first_options(quiz_options& options, const logged_steps& step);

// Restore at load, step 7: only when the saved flag is exactly "saved", the minutes
// and the boxes from the store; a key that is absent reads as 0.
void restore_saved_options(quiz_options& options, const QString& saved_flag, const logged_steps& step);

// Save Settings: writes every option (numbers with the sign blank, "EmbedWM"
// without), keeps "savedfont" valid and says so. A failing step is skipped.
void save_settings(const quiz_options& options);

// The presets; neither saves anything. Neither touches the answer-count, embed and
// radio boxes.
void apply_learning_mode(quiz_options& options);
void apply_simulator_mode(quiz_options& options);

// The minutes that VScroll1's position gives: 200 minus the position.
QString minutes_for_scroll_position(int position);

// A check box takes 0 or 1; anything else is a failed step (Invalid property value).
int check_box_value(double value);

} // namespace zelto
