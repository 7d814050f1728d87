/*
 * Formats the pass-mark verdict. With no pass mark it is empty, and at or above the mark it reads
 * "Passed". Below the mark it gives the shortfall, for example 68 against 80 gives "12 points
 * short of 80%", and a shortfall of one says "point".
 */
#include "review/pass_mark.h"

namespace zelto {

QString pass_mark_line(int score_percent, int pass_percent) {
    if (pass_percent <= 0) {
        return QString();
    }
    if (score_percent >= pass_percent) {
        return QStringLiteral("Passed");
    }
    const int missing = pass_percent - score_percent;
    return QStringLiteral("%1 %2 short of %3%")
        .arg(missing)
        .arg(missing == 1 ? QStringLiteral("point") : QStringLiteral("points"))
        .arg(pass_percent);
}

} // namespace zelto
