/*
 * Computes the question window's running score from the statuses of the asked questions, and the
 * clock of a timed quiz from whole elapsed seconds.
 */
#include "quiz/live_score.h"

#include "quiz/question_display.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/run_error.h"

#include <cmath>

namespace zelto {

score_tally tally_score() {
    score_tally tally;
    for (int n = 1; n <= quiz_state.quiz_length; ++n) {
        const question_rec* q = asked_question(n);
        if (q == nullptr) {
            continue;
        }
        if (q->status == 1) {
            ++tally.right;
        } else if (q->status == 2) {
            ++tally.wrong;
        }
    }
    return tally;
}

QString score_caption(const score_tally& tally) {
    return number_text(tally.right) + QLatin1Char('/') + number_text(tally.graded());
}

QString percent_caption(const score_tally& tally) {
    if (tally.graded() == 0) {
        // The percent and the bar both throw run_error 11 when nothing is graded, so callers have
        // to check graded() or handle the error.
        throw run_error(11, QStringLiteral("Division by zero"));
    }
    // Tenths of a percent, halves up, in whole numbers so that no binary fraction
    // tips a half the wrong way.
    const long long total = tally.graded();
    // Adding total before dividing by twice the total rounds halves up. Example: 1 of 16 is 62.5
    // tenths, and (2000 + 16) / 32 = 63 gives "6.3%"; 2 of 3 gives 4003 / 6 = 667, so "66.7%".
    const long long tenths = (2LL * tally.right * 1000 + total) / (2 * total);
    return number_text(static_cast<double>(tenths) / 10.0) + QLatin1Char('%');
}

double wrong_bar_twips(const score_tally& tally, int gauge_twips) {
    if (tally.graded() == 0) {
        throw run_error(11, QStringLiteral("Division by zero"));
    }
    return (1.0 - static_cast<double>(tally.right) / tally.graded()) * gauge_twips;
}

qint64 seconds_elapsed(const QDateTime& start, const QDateTime& now) {
    return start.secsTo(now);
}

double minutes_left(qint64 elapsed_seconds, int time_limit_minutes) {
    // Example: 95 seconds are 15.8 tenths, floored to 15, so a 10-minute limit leaves (100 - 15) /
    // 10 = 8.5 minutes.
    const double tenths = std::floor(static_cast<double>(elapsed_seconds) * 10.0 / 60.0);
    return (time_limit_minutes * 10.0 - tenths) / 10.0;
}

bool time_has_expired(qint64 elapsed_seconds, int time_limit_minutes) {
    // Exactly at the limit the difference is 0, which is not yet expired.
    return static_cast<qint64>(time_limit_minutes) * 60 - elapsed_seconds < 0;
}

} // namespace zelto
