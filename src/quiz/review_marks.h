#pragma once

#include <set>
#include <vector>

// Questions a student marks to come back to during one quiz, and what the question
// map shows of each question. Questions are named by their position in the asking
// order (1..quiz_length).
namespace zelto {

class review_marks {
  public:
    void set(int position, bool marked);
    bool is_marked(int position) const { return marked_.count(position) != 0; }
    bool empty() const { return marked_.empty(); }
    const std::set<int>& positions() const { return marked_; }

    // The marked question to review from `current`: the first one after it (wrapping
    // round to the first marked one), never the current one itself; without the Back
    // button only questions after the current one. 0 when there is none.
    int next_to_review(int current, bool back_allowed) const;

  private:
    std::set<int> marked_;
};

enum class map_cell_kind { unanswered, answered, right, wrong };

struct question_map_cell {
    int position = 0;
    map_cell_kind kind = map_cell_kind::unanswered;
    bool marked = false;
    bool current = false;
    bool reachable = true; // false: the current one or behind it while the Back button is off
};

// One cell per question of the running quiz (quiz_state and the question table).
// Right and wrong show only where the quiz shows answers (show_when_right or
// show_when_wrong); otherwise a graded question is just answered.
std::vector<question_map_cell> question_map_cells(const review_marks& marks);

} // namespace zelto
