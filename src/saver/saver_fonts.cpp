/*
 * Chooses the study saver's point sizes from one table: the text length picks the row and the
 * screen class picks the column.
 */
#include "saver/saver_fonts.h"

#include <algorithm>
#include <array>

namespace zelto {

namespace {

// Rows: short, medium, long text; columns: classes 1, 2, 3.
constexpr std::array<std::array<int, 3>, 3> font_table = {{{14, 16, 26}, {12, 14, 24}, {10, 12, 18}}};

std::optional<int> table_points(int screen_class, int row) {
    if (screen_class < 1 || screen_class > 3) {
        return std::nullopt;
    }
    return font_table[row][screen_class - 1];
}

} // namespace

int screen_class(int width_px, int height_px) {
    const int sum = width_px + height_px;
    // Only the exact sums select classes 1 and 2. For example, 800+600 gives class 2 and 1024+768
    // = 1792 gives class 3.
    if (sum == 1120) {
        return 1;
    }
    if (sum == 1400) {
        return 2;
    }
    if (sum > 1791) {
        return 3;
    }
    return 0;
}

std::optional<int> question_font_points(int screen_class, int length) {
    // Up to 50 characters is short, 51 to 139 is medium, and anything longer is long.
    const int row = length <= 50 ? 0 : (length <= 139 ? 1 : 2);
    return table_points(screen_class, row);
}

int longest_long_answer(const question_rec& question) {
    int longest = 0;
    for (int k = 1; k <= answer_slots; ++k) {
        const int length = static_cast<int>(question.answers[k].size());
        if (length > 50) {
            longest = std::max(longest, length);
        }
    }
    return longest;
}

std::optional<int> answer_font_points(int screen_class, const question_rec& question) {
    const int longest = longest_long_answer(question);
    // Answers of 50 characters or fewer count as none, so a question with only short answers uses
    // row 0.
    const int row = longest == 0 ? 0 : (longest <= 139 ? 1 : 2);
    return table_points(screen_class, row);
}

} // namespace zelto
