/*
 * Maps a graded answer to a rating: wrong gives again, and right gives good, or hard when it took
 * more than twice a positive median. For example, 25 s against a 10 s median is hard.
 */
#include "spaced_review/answer_rating.h"

#include "spaced_review/fsrs_scheduler.h"

namespace zelto {

review_rating rating_for_answer(bool right, double seconds, std::optional<double> median_seconds) {
    if (!right) {
        return review_rating::again;
    }
    if (median_seconds && *median_seconds > 0 && seconds > slow_factor * *median_seconds) {
        return review_rating::hard;
    }
    return review_rating::good;
}

} // namespace zelto
