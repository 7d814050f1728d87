#pragma once

#include <vector>

// Where the study saver's labels go, in twips (15 twips = 1 pixel).
namespace zelto::saver_layout {

inline constexpr int question_top = 175;
inline constexpr int number_left = 300;
inline constexpr int number_width = 1500; // designed width of the question number
inline constexpr int logo_width = 4815;
inline constexpr int logo_height = 1815;
inline constexpr int logo_step = 5; // twips per tick of the logo timer

struct span {
    int left;
    int width;
};

// The question label: right of its number, screen width - 1700 wide, cut back so
// that it ends 100 twips inside the screen.
span question_span(int screen_width);

// The width of a label at `left` cut back to end 100 twips inside the screen when
// its right edge passes the screen width.
int fitted_width(int screen_width, int left, int width);

// Every answer label: a margin of screen width / 11 (rounded) on both sides.
span answer_span(int screen_width);

// Tops of the answer labels 1..n: the first 500 twips below the question, each next
// one 300 below the one before.
std::vector<int> answer_tops(int question_top, int question_height, const std::vector<int>& answer_heights);

// The logo box's resting place: 30 twips inside the bottom right corner.
int logo_rest_left(int window_width);
int logo_rest_top(int window_height);

// One step of the logo: 5 twips to the left; once fully off the left edge it
// re-enters at the window's right edge.
int next_logo_left(int left, int window_width);

} // namespace zelto::saver_layout
