/*
 * Implements the FSRS memory model with whole-day scheduling. The constructor derives the
 * forgetting curve's decay, factor and interval modifier from the parameters. review computes all
 * four possible outcomes through next_memory and turns their stabilities into ordered whole-day
 * intervals. It then applies the chosen rating to a copy of the card.
 */
#include "spaced_review/fsrs_scheduler.h"

#include <algorithm>
#include <cmath>

namespace zelto {

namespace {

constexpr double minimum_stability = 0.001;
constexpr double maximum_stability = 36500;

// Intermediate values are kept to 8 decimals (half rounds up), as the reference does,
// so that a stability near a half day rounds to the same interval.
double round8(double value) {
    // E.g. 2.000000004 becomes 2.0; adding 0.5 before flooring makes exact halves round up.
    return std::floor(value * 1e8 + 0.5) / 1e8;
}

int rating_value(review_rating rating) {
    return static_cast<int>(rating);
}

} // namespace

fsrs_scheduler::fsrs_scheduler(const fsrs_parameters& w, double request_retention, int maximum_interval)
    : w_(w), maximum_interval_(maximum_interval) {
    // With the default w[20] of 0.1542 the decay is −0.1542. The factor is chosen so that recall
    // is exactly 0.9 after as many days as the stability.
    decay_ = -w_[20];
    factor_ = round8(std::exp(std::log(0.9) / decay_) - 1);
    // Solves the forgetting curve for the requested retention; at the default 0.9 the modifier is
    // 1 up to rounding, so the interval is the stability rounded.
    interval_modifier_ = round8((std::pow(request_retention, 1 / decay_) - 1) / factor_);
}

double fsrs_scheduler::forgetting_curve(double elapsed_days, double stability) const {
    return round8(std::pow(1 + factor_ * elapsed_days / stability, decay_));
}

double fsrs_scheduler::retrievability(const review_card& card, QDate date) const {
    if (card.state == review_card_state::new_card || !card.last_review.isValid()) {
        return 1;
    }
    const auto elapsed = std::max<qint64>(0, card.last_review.daysTo(date));
    return forgetting_curve(static_cast<double>(elapsed), card.stability);
}

int fsrs_scheduler::interval_for(double stability) const {
    // Rounds half up, then keeps the result between 1 day and the maximum; e.g. stability 2.5 at
    // modifier 1 gives 3 days, and 0.2 gives 1.
    const double days = std::floor(stability * interval_modifier_ + 0.5);
    return static_cast<int>(std::min(std::max(1.0, days), static_cast<double>(maximum_interval_)));
}

double fsrs_scheduler::initial_difficulty(review_rating rating) const {
    return round8(w_[4] - std::exp((rating_value(rating) - 1) * w_[5]) + 1);
}

fsrs_scheduler::memory fsrs_scheduler::next_memory(const review_card& card, double recall,
                                                   review_rating rating) const {
    const int g = rating_value(rating);
    if (card.state == review_card_state::new_card) {
        // A new card takes its stability straight from w[0..3] by rating (0.212 for again with the
        // defaults, at least 0.1), and its difficulty from the initial formula clamped to 1..10.
        return {std::max(w_[g - 1], 0.1), std::clamp(initial_difficulty(rating), 1.0, 10.0)};
    }
    const double s = card.stability;
    const double d = card.difficulty;
    double stability;
    if (rating == review_rating::again) {
        // Forgetting never leaves the memory stronger than it was.
        const double forgotten = round8(std::clamp(
            w_[11] * std::pow(d, -w_[12]) * (std::pow(s + 1, w_[13]) - 1) * std::exp((1 - recall) * w_[14]),
            minimum_stability, maximum_stability));
        // The result never exceeds the old stability, which is itself raised to the minimum first.
        stability = std::min(std::max(round8(s), minimum_stability), forgotten);
    } else {
        const double hard_penalty = rating == review_rating::hard ? w_[15] : 1;
        const double easy_bonus = rating == review_rating::easy ? w_[16] : 1;
        // Growth is larger for low difficulty, small stability and low recall. Hard multiplies it
        // by w[15] (0.6014 by default) and easy by w[16].
        const double grown = s * (1 + std::exp(w_[8]) * (11 - d) * std::pow(s, -w_[9]) *
                                          (std::exp((1 - recall) * w_[10]) - 1) * hard_penalty * easy_bonus);
        stability = round8(std::clamp(grown, minimum_stability, maximum_stability));
    }
    // Difficulty moves with the rating, less so near 10, and reverts a little to the easy start.
    const double delta = -w_[6] * (g - 3);
    const double damped = d + round8(delta * (10 - d) / 9);
    const double reverted = round8(w_[7] * initial_difficulty(review_rating::easy) + (1 - w_[7]) * damped);
    return {stability, std::clamp(reverted, 1.0, 10.0)};
}

review_card fsrs_scheduler::review(const review_card& card, QDate date, review_rating rating) const {
    const bool first = card.state == review_card_state::new_card;
    const double elapsed = first || !card.last_review.isValid()
                               ? 0
                               : static_cast<double>(std::max<qint64>(0, card.last_review.daysTo(date)));
    // Recall is ignored for a new card, whose outcome comes from the initial values alone.
    const double recall = first ? 0 : forgetting_curve(elapsed, card.stability);

    // The four outcomes are worked out together: the intervals keep their order
    // (again < hard < good < easy) even where the stabilities would not.
    std::array<memory, 5> outcome{};
    // Index 0 stays unused so that each index equals its rating's number.
    std::array<int, 5> interval{};
    for (int g = 1; g <= 4; ++g) {
        outcome[g] = next_memory(card, recall, static_cast<review_rating>(g));
        interval[g] = interval_for(outcome[g].stability);
    }
    // E.g. intervals 3, 2, 2, 5 for again..easy become 2, 3, 4, 5.
    interval[1] = std::min(interval[1], interval[2]);
    interval[2] = std::max(interval[2], interval[1] + 1);
    interval[3] = std::max(interval[3], interval[2] + 1);
    interval[4] = std::max(interval[4], interval[3] + 1);

    const int g = rating_value(rating);
    review_card next = card;
    next.stability = outcome[g].stability;
    next.difficulty = outcome[g].difficulty;
    next.scheduled_days = interval[g];
    next.last_review = date;
    next.due = date.addDays(interval[g]);
    next.reps = card.reps + 1;
    // A first review rated again is not counted as a lapse. Every review leaves the card in the
    // review state, whatever its rating.
    if (!first && rating == review_rating::again) {
        ++next.lapses;
    }
    next.state = review_card_state::review;
    return next;
}

} // namespace zelto
