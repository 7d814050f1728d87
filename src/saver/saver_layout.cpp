/*
 * Computes twip positions for the study saver's labels and the scrolling logo from the screen or
 * window width; each function is a plain calculation with no shared state, and callers pass in the
 * question's measured height to place the answers.
 */
#include "saver/saver_layout.h"

#include <cmath>

namespace zelto::saver_layout {

int fitted_width(int screen_width, int left, int width) {
    // Example: screen 12000, left 1830 and width 10300 would end at 12130, so the width becomes
    // 12000 - 1930 = 10070.
    if (left + width > screen_width) {
        return screen_width - (left + 100);
    }
    return width;
}

span question_span(int screen_width) {
    const int left = number_left + number_width + 30;
    return {left, fitted_width(screen_width, left, screen_width - 1700)};
}

span answer_span(int screen_width) {
    const int margin = static_cast<int>(std::nearbyint(screen_width / 11.0));
    return {margin, screen_width - 2 * margin};
}

std::vector<int> answer_tops(int question_top, int question_height, const std::vector<int>& answer_heights) {
    std::vector<int> tops;
    // Each gap also adds the label above's height: question top 175 and height 600 with answers
    // 400 and 500 tall give tops 1275 and 1975.
    int top = question_top + question_height + 500;
    for (const int height : answer_heights) {
        tops.push_back(top);
        top += height + 300;
    }
    return tops;
}

int logo_rest_left(int window_width) {
    return window_width - logo_width - 30;
}
int logo_rest_top(int window_height) {
    return window_height - logo_height - 30;
}

int next_logo_left(int left, int window_width) {
    left -= logo_step;
    if (left <= -logo_width) {
        left = window_width;
    }
    return left;
}

} // namespace zelto::saver_layout
