#pragma once

#include "shell/basic_text.h"

#include <QString>

// The presentation options of a quiz, held once: the set-up window shows them in its
// boxes, the start hands them to the quiz (quiz_state.options), and the question
// window's menus change them while the quiz runs. Zero and empty at program start;
// the set-up window's boxes carry the designed defaults.
namespace zelto {

struct quiz_options {
    int16 show_when_wrong = 0;    // 1: the answer window after a wrong answer (answer_when_wrong)
    int16 show_when_right = 0;    // 1: ... after a right answer too (answer_when_right)
    int16 timed = 0;              // 1 timed, 0 not; 99 once expired or the results are shown (timeron)
    QString minutes;              // the time limit as typed (timeamount)
    int16 random_questions = 0;   // 1: asked in random order
    int16 random_answers = 0;     // 1: answers shuffled on first display
    int16 live_score = 0;         // 1: the running percentage (scoregraph)
    int16 back_button = 0;        // 1: going back allowed (backb)
    int16 show_answer_count = 0;  // 1: "Select the n best answers" (showhowmanyanswers)
    int16 embed_media_player = 0; // 1: tutor clips in an embedded player (chkEmbed)
    int16 radio_for_single = 0;   // -1: single answers as radio buttons (chkRadio ticked)

    bool operator==(const quiz_options&) const = default;
};

} // namespace zelto
