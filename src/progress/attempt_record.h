#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// One finished quiz as the attempt records keep it: the attempt itself, one row per
// question asked and, where known, the results per category.
namespace zelto {

struct asked_question {
    int asked_order = 0;  // 1..quiz_length
    QString question_key; // the question's content key (stable across bank edits)
    int question_id = 0;  // the QID shown at the time
    int category = 0;     // category number at the time
    QString category_name;
    QString status; // "right", "wrong" or "not graded"
    QString answer; // chosen letters (" A C") or the typed text
    int seconds_spent = 0;
};

struct category_result {
    QString category_name;
    int right = 0;
    int total = 0;
};

struct attempt_record {
    QString attempt_uuid; // made once per attempt; the same attempt is never stored twice
    QString student;      // the normalised student name, trimmed
    QString part_number;
    int exam_option = 0; // 1..3 for the multi-exam product, 0 otherwise
    int quiz_choice = 0; // 1..6 as the set-up window chose; 0 when not known
    QString quiz_kind;   // "Quiz", "All Questions", "Final Exam", ...
    QString quiz_letter; // "A".."D" or ""
    QString mode;        // "Learning Mode", "Simulator Mode" or "Custom"
    QDateTime started;   // UTC
    QDateTime finished;  // UTC
    int seconds_used = 0;
    int score_percent = 0;
    int right = 0;
    int total = 0;
    int pass_percent = 0; // the bank's pass mark at the time; 0 when it states none
    QString origin;       // "quiz" or "history report"
    std::vector<asked_question> questions;
    std::vector<category_result> categories;
};

// A new attempt UUID (without braces).
QString new_attempt_uuid();

} // namespace zelto
