#pragma once

#include "content/records.h"

#include <QString>

// Taking the question of a slot for display: option count, answer order, the working
// copy in quiz_state.current and the display kind; and which attachment buttons the
// question window offers for it.
namespace zelto {

// The markers a simulator question holds in diagrams(1) (compared exactly).
bool is_simulator_marker(const QString& text);
// "1900" and "2950" in a diagram slot name a device model, not a picture.
bool is_device_model(const QString& text);

// The table record of the n-th question asked (slot_of_asked), or nullptr when the
// asking order points outside the question table.
question_rec* asked_question(int n);

// Number of answer slots 1..6 that are not blank after trimming.
int16 count_options(const question_rec& q);

// The display kind: "Radio_Button", "Check_Box", "Fill_In", or the kind of the
// simulator marker in diagrams(1).
QString display_kind_for(const question_rec& q, bool single_answer, int16 radio_for_single);

// Copies the question of the slot into quiz_state.current with its answers in display
// order (shuffled through services().random() on its first display when
// random_answers is 1; never for "no_reorder" or fill-in questions), and sets
// option_count, correct_count and display_kind. Returns true while the question has
// at most one correct answer.
bool take_question_for_display(int slot);

// Whether the question window shows exhibitbutton(slot - 1) / diagrambutton(slot - 1).
bool offers_exhibit_button(const question_rec& q, int slot);
bool offers_diagram_button(const question_rec& q, int slot);

} // namespace zelto
