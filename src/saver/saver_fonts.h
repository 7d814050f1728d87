#pragma once

#include "content/records.h"

#include <optional>

namespace zelto {

// The study saver's screen class from the screen's width plus height in pixels:
// 1120 gives 1, 1400 gives 2, more than 1791 gives 3, anything else 0 (the designed
// fonts are kept).
int screen_class(int width_px, int height_px);

// Point size of the question and its number for a question text of `length`
// characters; nullopt in class 0.
std::optional<int> question_font_points(int screen_class, int length);

// The greatest length among the answers (slots 1..6) longer than 50 characters, 0
// when none is.
int longest_long_answer(const question_rec& question);

// Point size of all six answers of the question; nullopt in class 0.
std::optional<int> answer_font_points(int screen_class, const question_rec& question);

} // namespace zelto
