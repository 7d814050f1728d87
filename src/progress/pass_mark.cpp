/*
 * Words a score against a pass mark: empty when there is no positive pass mark, "Passed" at or
 * above it, otherwise the gap.
 */
#include "progress/pass_mark.h"

namespace zelto {

QString pass_mark_line(int score_percent, int pass_percent) {
    if (pass_percent <= 0) {
        return QString();
    }
    if (score_percent >= pass_percent) {
        return QStringLiteral("Passed");
    }
    // A score of 68 against 70 reads "2 percentage points below the pass mark of 70%".
    const int missing = pass_percent - score_percent;
    return missing == 1 ? QStringLiteral("1 percentage point below the pass mark of %1%").arg(pass_percent)
                        : QStringLiteral("%1 percentage points below the pass mark of %2%")
                              .arg(missing)
                              .arg(pass_percent);
}

} // namespace zelto
