#pragma once

#include <QString>

namespace zelto {

// The line beside the score: "Passed" when the score reaches the pass mark, otherwise
// how many percentage points are missing ("12 points short of 80%"); "" when the exam
// states no pass mark.
QString pass_mark_line(int score_percent, int pass_percent);

} // namespace zelto
