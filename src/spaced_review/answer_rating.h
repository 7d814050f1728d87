#pragma once

#include <optional>

// How a graded answer counts for the spaced-review schedule.
namespace zelto {

enum class review_rating;

// A wrong answer is forgotten (again), a right one remembered (good). A right answer
// that took more than `slow_factor` times the student's median time per question
// counts as hard; without a median (too few timed answers) nothing counts as slow.
inline constexpr double slow_factor = 2.0;
review_rating rating_for_answer(bool right, double seconds, std::optional<double> median_seconds);

} // namespace zelto
