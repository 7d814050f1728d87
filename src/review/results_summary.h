#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the results window shows about a finished quiz: the score, the question list
// under a filter, the per-category lines and the list of wrong answers.
namespace zelto {

// The whole-number percentage of right in total, rounded down; 0 when total is 0.
int whole_percent(int right, int total);

// "Congratulations, you scored perfect!" at 100, "Take this test until you get 100%" below.
QString encouragement_line(int percent);

// Which questions the list shows: all, the right ones or the missed ones (the
// value is the status the filter keeps; 0 keeps all).
enum class question_filter { all = 0, correct = 1, missed = 2 };

struct question_list {
    QStringList lines; // " 3.) [117]  " + question as one line of plain text, in asking order
    int missed = 0;    // questions answered wrong, whatever the filter
};

// The asked questions of quiz_state under the filter.
question_list list_questions(question_filter filter);

// The asking position k of a list line: the numeric value of its text before the first ".".
int asked_position_of_line(const QString& line);

// One category line's score part: the percentage padded to three characters, "%",
// and "(right/questions)", e.g. " 77% (7/9)".
QString category_score_text(int right, int questions);

struct category_line {
    QString score_text;
    QString name;
    QString line() const { return score_text + QLatin1Char(' ') + name; }
};

// The category lines of the quiz: categories 1..40 with a name, in order.
std::vector<category_line> category_lines();

// test_info.wrong_count and wrong_list from the statuses of the asked questions
// (question ids in asking order). Entries above the new count keep their values.
void rebuild_wrong_list();

} // namespace zelto
