#pragma once

#include "dnd_exercise.h"

#include <QStringList>

#include <functional>
#include <vector>

// The student's work on a drag-and-drop exercise: where each item lies (match) or
// the order of the items (order), in the shuffled order they were shown in.
namespace zelto::dnd {

class dnd_board {
  public:
    // `random` gives numbers in [0, 1) for the shuffle.
    dnd_board(const dnd_exercise& exercise, const std::function<double()>& random);

    dnd_mode mode() const { return mode_; }

    // Match: the items and targets as shown; item k lies on target_of(k), -1 when
    // it is still in the list of items.
    const QStringList& items() const { return items_; }
    const QStringList& targets() const { return targets_; }
    int target_of(int item) const { return placement_[std::size_t(item)]; }
    std::vector<int> items_on(int target) const; // -1: the items not placed, in list order
    void place(int item, int target);            // -1 puts it back into the list
    int placed_count() const;

    // Order: the items in their present order.
    const QStringList& order() const { return items_; }
    void move(int from, int to);

    // Every item on its own target / the items in the right order.
    bool solved() const;
    void reset();

  private:
    dnd_mode mode_;
    QStringList items_;
    QStringList targets_;
    QStringList answer_; // match: the target of each shown item; order: the right order
    QStringList shuffled_order_;
    std::vector<int> placement_;
    std::vector<long> placed_at_; // when each item was placed, for the order within a target
    long placements_ = 0;
};

} // namespace zelto::dnd
