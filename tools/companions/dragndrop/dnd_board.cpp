/*
 * Holds and judges the student's work on a drag-and-drop exercise. The constructor shuffles with
 * the caller's random source: in order mode it shuffles step indices and keeps the result for
 * reset; in match mode it shuffles the pairs so items_ and answer_ stay aligned, and the targets
 * apart from them. Match state is placement_ (a target index or -1) with placed_at_ stamps
 * ordering the items on a target; order state is items_ itself, changed by move.
 */
#include "dnd_board.h"

#include <algorithm>
#include <numeric>

namespace zelto::dnd {

namespace {

// Fisher-Yates from the back; the min clamps j to i - 1 in case random returns 1.0. For i = 3 and
// random 0.5, j = 1, so the last and middle entries swap. Zero or one value is left as is.
template <class T> void shuffle(std::vector<T>& values, const std::function<double()>& random) {
    for (std::size_t i = values.size(); i > 1; --i) {
        const auto j = std::min(std::size_t(random() * double(i)), i - 1);
        std::swap(values[i - 1], values[j]);
    }
}

} // namespace

dnd_board::dnd_board(const dnd_exercise& exercise, const std::function<double()>& random)
    : mode_(exercise.mode) {
    if (mode_ == dnd_mode::order) {
        answer_ = exercise.steps;
        std::vector<int> order(std::size_t(answer_.size()));
        std::iota(order.begin(), order.end(), 0);
        shuffle(order, random);
        // A shuffle that comes out sorted is rotated left by one, [0,1,2] becoming [1,2,0]; the
        // parser requires at least two steps, so the rotation always changes the order.
        if (std::is_sorted(order.begin(), order.end())) {
            std::rotate(order.begin(), order.begin() + 1, order.end()); // never shown solved
        }
        for (int k : order) {
            shuffled_order_ << answer_[k];
        }
        items_ = shuffled_order_;
        return;
    }
    // Items and their targets are shuffled as whole pairs so answer_[k] stays the target of
    // items_[k].
    std::vector<dnd_pair> pairs = exercise.pairs;
    shuffle(pairs, random);
    for (const auto& pair : pairs) {
        items_ << pair.item;
        answer_ << pair.target;
    }
    std::vector<QString> targets;
    for (const QString& target : exercise.targets()) {
        targets.push_back(target);
    }
    shuffle(targets, random);
    for (const QString& target : targets) {
        targets_ << target;
    }
    reset();
}

void dnd_board::reset() {
    if (mode_ == dnd_mode::order) {
        items_ = shuffled_order_;
        return;
    }
    placement_.assign(std::size_t(items_.size()), -1);
    placed_at_.assign(std::size_t(items_.size()), 0);
}

// Target -1 gives the unplaced items by index; a real target sorts its items by stamp, so item 2
// placed before item 0 yields [2, 0].
std::vector<int> dnd_board::items_on(int target) const {
    std::vector<int> found;
    for (int k = 0; k < int(items_.size()); ++k) {
        if (placement_[std::size_t(k)] == target) {
            found.push_back(k);
        }
    }
    if (target >= 0) {
        std::stable_sort(found.begin(), found.end(), [this](int a, int b) {
            return placed_at_[std::size_t(a)] < placed_at_[std::size_t(b)];
        });
    }
    return found;
}

// Out-of-range or order-mode calls are ignored; every call takes a new stamp, so placing an item
// again moves it to the end of its target.
void dnd_board::place(int item, int target) {
    if (mode_ != dnd_mode::match || item < 0 || item >= int(items_.size()) || target < -1 ||
        target >= int(targets_.size())) {
        return;
    }
    placement_[std::size_t(item)] = target;
    placed_at_[std::size_t(item)] = ++placements_;
}

int dnd_board::placed_count() const {
    return int(std::count_if(placement_.begin(), placement_.end(), [](int t) { return t >= 0; }));
}

void dnd_board::move(int from, int to) {
    if (mode_ != dnd_mode::order || from < 0 || from >= int(items_.size()) || to < 0 ||
        to >= int(items_.size())) {
        return;
    }
    items_.move(from, to);
}

// Match compares target texts, not indices; any item still in the list fails.
bool dnd_board::solved() const {
    if (mode_ == dnd_mode::order) {
        return items_ == answer_;
    }
    for (int k = 0; k < int(items_.size()); ++k) {
        const int target = placement_[std::size_t(k)];
        if (target < 0 || targets_[target] != answer_[k]) {
            return false;
        }
    }
    return true;
}

} // namespace zelto::dnd
