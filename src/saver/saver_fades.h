#pragma once

// The colour ramps of the study saver's fades, step by step.
namespace zelto {

struct rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const rgb&, const rgb&) = default;
};

// Fade-in of the question: red 0..255, then green 0..255 on full red, then blue
// 0..255 on full red and green, ending white.
inline constexpr int fade_in_steps = 768;
rgb fade_in_colour(int step);

// Fade-out of question and answers: grey from 255 down to 0.
inline constexpr int fade_out_steps = 256;
rgb fade_out_colour(int step);

} // namespace zelto
