#pragma once

#include "progress/attempt_record.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// What the progress window shows, worked out from a student's attempts (oldest first).
namespace zelto {

struct category_standing {
    QString name;
    int right = 0;
    int total = 0;
    int percent = 0;     // whole per cent of right over total, rounded down
    int never_right = 0; // questions of the category asked and never answered right
};

struct missed_question {
    QString question_key;
    int question_id = 0; // as last asked
    QString category_name;
    int times_missed = 0;
    int times_asked = 0;
};

struct progress_summary {
    std::vector<const attempt_record*> attempts; // oldest first
    int pass_percent = 0;                        // of the latest attempt that states one
    QStringList category_names;                  // in the order first met
    std::vector<const attempt_record*> recent;   // the last few attempts, oldest first
    // recent_percent[c][i]: category c in recent attempt i, -1 when not asked there.
    std::vector<std::vector<int>> recent_percent;
    std::vector<category_standing> weakest_first;
    std::vector<missed_question> study_next; // most often missed first
};

// The summary of `attempts`, which must outlive it.
progress_summary summarize_progress(const std::vector<attempt_record>& attempts, int recent_count = 5,
                                    int study_count = 10);

// The attempts as CSV (RFC 4180, UTF-8, CR LF), one line per attempt with a header.
QByteArray attempts_csv(const std::vector<attempt_record>& attempts);

} // namespace zelto
