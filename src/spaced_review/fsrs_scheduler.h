#pragma once

#include <QDate>

#include <array>

// The spaced-review schedule of one question for one student: the FSRS memory model
// (version 6, its published default parameters) with whole-day intervals. A review on
// a date with a rating gives the card's next stability, difficulty and due date.
namespace zelto {

enum class review_rating { again = 1, hard = 2, good = 3, easy = 4 };

// Stored as its number; only "new" and "review" occur with whole-day scheduling.
enum class review_card_state { new_card = 0, learning = 1, review = 2, relearning = 3 };

struct review_card {
    double stability = 0;  // days until recall falls to 90 %
    double difficulty = 0; // 1 (easy) .. 10 (hard)
    QDate due;             // first day the question is due again
    QDate last_review;
    int scheduled_days = 0; // interval set by the last review
    int reps = 0;
    int lapses = 0; // reviews rated again after the first
    review_card_state state = review_card_state::new_card;
};

using fsrs_parameters = std::array<double, 21>;

class fsrs_scheduler {
  public:
    static constexpr fsrs_parameters default_parameters = {
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

    explicit fsrs_scheduler(const fsrs_parameters& w = default_parameters, double request_retention = 0.9,
                            int maximum_interval = 36500);

    // The card after a review on `date` (a date before the last review counts as the same day).
    review_card review(const review_card& card, QDate date, review_rating rating) const;

    // Probability of recall on `date` (1 for a card never reviewed).
    double retrievability(const review_card& card, QDate date) const;

  private:
    struct memory {
        double stability;
        double difficulty;
    };
    memory next_memory(const review_card& card, double recall, review_rating rating) const;
    double forgetting_curve(double elapsed_days, double stability) const;
    int interval_for(double stability) const;
    double initial_difficulty(review_rating rating) const;

    fsrs_parameters w_;
    int maximum_interval_;
    double decay_;
    double factor_;
    double interval_modifier_;
};

} // namespace zelto
