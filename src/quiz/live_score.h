#pragma once

#include <QDateTime>
#include <QString>

// The live score of the question window and the time left of a timed quiz.
namespace zelto {

struct score_tally {
    int right = 0;
    int wrong = 0;
    int graded() const { return right + wrong; }
};

// Right and wrong answers among the questions of the quiz (ungraded ones count in
// neither).
score_tally tally_score();

// " 3/ 5".
QString score_caption(const score_tally& tally);
// " 66.7%": the share right, rounded to one decimal (halves up), ".0" dropped. Needs
// at least one graded question.
QString percent_caption(const score_tally& tally);
// Height in twips of the red (wrong) part of a gauge of the given height.
double wrong_bar_twips(const score_tally& tally, int gauge_twips);
// A red bar lower than this many twips is hidden.
inline constexpr double smallest_shown_bar_twips = 20;

// Whole seconds from the quiz's start to now.
qint64 seconds_elapsed(const QDateTime& start, const QDateTime& now);
// Minutes left, in tenths of a minute (elapsed time rounded down to the tenth).
double minutes_left(qint64 elapsed_seconds, int time_limit_minutes);
// More than the time limit has passed.
bool time_has_expired(qint64 elapsed_seconds, int time_limit_minutes);

} // namespace zelto
