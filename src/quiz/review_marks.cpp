/*
 * Keeps the marked positions in an ordered set and builds the question map from quiz_state and the
 * asked questions. next_to_review uses the set's order to find the next mark and to wrap round.
 * question_map_cells classifies each position from its record's status, marks and typed answer.
 * Setting a position twice, or clearing one that is not marked, changes nothing.
 */
#include "quiz/review_marks.h"

#include "quiz/question_display.h"
#include "quiz/quiz_state.h"

namespace zelto {

void review_marks::set(int position, bool marked) {
    if (marked) {
        marked_.insert(position);
    } else {
        marked_.erase(position);
    }
}

// With marks {2, 5, 8}, current 5 gives 8. Current 8 gives 2 when Back is allowed and 0 without
// it. Marks {5} with current 5 give 0, since the wrap only goes to a mark before current.
int review_marks::next_to_review(int current, bool back_allowed) const {
    const auto after = marked_.upper_bound(current);
    if (after != marked_.end()) {
        return *after;
    }
    if (!back_allowed || marked_.empty() || *marked_.begin() >= current) {
        return 0;
    }
    return *marked_.begin();
}

namespace {

// Status 1 is right and 2 is wrong. Any other status counts as answered only when some mark from
// index 1 on is nonzero or typed text is kept.
map_cell_kind kind_of(const question_rec& q, bool grades_shown) {
    if (q.status == 1 || q.status == 2) {
        if (!grades_shown) {
            return map_cell_kind::answered;
        }
        return q.status == 1 ? map_cell_kind::right : map_cell_kind::wrong;
    }
    // Marks or typed text kept by Back, not graded yet.
    for (int i = 1; i < static_cast<int>(q.marks.size()); ++i) {
        if (q.marks[i] != 0) {
            return map_cell_kind::answered;
        }
    }
    return q.typed_answer.isEmpty() ? map_cell_kind::unanswered : map_cell_kind::answered;
}

} // namespace

std::vector<question_map_cell> question_map_cells(const review_marks& marks) {
    const bool grades_shown = quiz_state.show_when_right == 1 || quiz_state.show_when_wrong == 1;
    const bool back_allowed = quiz_state.back_button == 1;
    std::vector<question_map_cell> cells;
    for (int position = 1; position <= quiz_state.quiz_length; ++position) {
        question_map_cell cell;
        cell.position = position;
        cell.marked = marks.is_marked(position);
        cell.current = position == quiz_state.position;
        cell.reachable = back_allowed || position > quiz_state.position;
        // A position with no record keeps the unanswered kind.
        if (const question_rec* q = asked_question(position)) {
            cell.kind = kind_of(*q, grades_shown);
        }
        cells.push_back(cell);
    }
    return cells;
}

} // namespace zelto
