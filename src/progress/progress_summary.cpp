/*
 * Summarises a student's attempts and writes them as CSV. summarize_progress walks the attempts
 * once, adding category results into per-category totals and graded questions into per-key counts.
 * It then derives the weakest categories, recent category percentages and the most-missed
 * questions. The summary's attempt pointers point into the vector passed in, so that vector must
 * outlive the summary unchanged.
 */
#include "progress/progress_summary.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace zelto {

namespace {

int whole_percent_of(int right, int total) {
    // Rounded down: 2 of 3 gives 66. A total of 0 gives 0.
    return total > 0 ? right * 100 / total : 0;
}

// Quotes only a field holding a quote, comma, CR or LF, and doubles any inner quote, so a,b is
// written as "a,b".
QByteArray csv_field(const QString& text) {
    QString field = text;
    if (field.contains(QLatin1Char('"')) || field.contains(QLatin1Char(',')) ||
        field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))) {
        field = QLatin1Char('"') + field.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    }
    return field.toUtf8();
}

} // namespace

progress_summary summarize_progress(const std::vector<attempt_record>& attempts, int recent_count,
                                    int study_count) {
    progress_summary s;
    QHash<QString, int> category_index;
    std::vector<category_standing> totals;
    // Categories get indexes in first-seen order, which keeps category_names and totals parallel.
    // A category seen only on questions still gets an entry with zero totals.
    const auto index_of = [&](const QString& name) {
        auto it = category_index.find(name);
        if (it == category_index.end()) {
            it = category_index.insert(name, int(s.category_names.size()));
            s.category_names << name;
            totals.push_back({name, 0, 0, 0, 0});
        }
        return *it;
    };
    QHash<QString, missed_question> by_key;
    QSet<QString> answered_right;
    QHash<QString, QString> key_category;
    for (const attempt_record& a : attempts) {
        s.attempts.push_back(&a);
        // The last attempt with a positive pass percent sets the summary's pass percent.
        if (a.pass_percent > 0) {
            s.pass_percent = a.pass_percent;
        }
        for (const category_result& c : a.categories) {
            category_standing& t = totals[index_of(c.category_name)];
            t.right += c.right;
            t.total += c.total;
        }
        for (const asked_question& q : a.questions) {
            // Questions with no key or not graded are not counted. Any status other than "wrong"
            // counts as answered right.
            if (q.question_key.isEmpty() || q.status == QLatin1String("not graded")) {
                continue;
            }
            missed_question& m = by_key[q.question_key];
            m.question_key = q.question_key;
            // A key's id and category are those of its latest asking.
            m.question_id = q.question_id;
            m.category_name = q.category_name;
            ++m.times_asked;
            if (q.status == QLatin1String("wrong")) {
                ++m.times_missed;
            } else {
                answered_right.insert(q.question_key);
            }
            key_category.insert(q.question_key, q.category_name);
        }
    }
    // A key never answered right adds one to never_right of the category it was last asked in.
    for (auto it = key_category.cbegin(); it != key_category.cend(); ++it) {
        if (!answered_right.contains(it.key())) {
            ++totals[index_of(it.value())].never_right;
        }
    }
    for (category_standing& t : totals) {
        t.percent = whole_percent_of(t.right, t.total);
    }
    s.weakest_first = totals;
    // Lowest percent first, then more never-right questions, then first-seen order. A category
    // without totals has percent 0, so it sorts among the weakest.
    std::stable_sort(s.weakest_first.begin(), s.weakest_first.end(),
                     [](const category_standing& a, const category_standing& b) {
                         if (a.percent != b.percent) {
                             return a.percent < b.percent;
                         }
                         return a.never_right > b.never_right;
                     });

    // recent holds the last recent_count attempts, or all of them when there are fewer.
    const int first_recent = std::max(0, int(attempts.size()) - recent_count);
    for (int i = first_recent; i < int(attempts.size()); ++i) {
        s.recent.push_back(&attempts[i]);
    }
    // Indexed by category, then by recent attempt. -1 marks an attempt with no result, or a zero
    // total, in that category.
    s.recent_percent.assign(s.category_names.size(), std::vector<int>(s.recent.size(), -1));
    for (int i = 0; i < int(s.recent.size()); ++i) {
        for (const category_result& c : s.recent[i]->categories) {
            if (c.total > 0) {
                s.recent_percent[category_index.value(c.category_name)][i] =
                    whole_percent_of(c.right, c.total);
            }
        }
    }

    for (const missed_question& m : by_key) {
        if (m.times_missed > 0) {
            s.study_next.push_back(m);
        }
    }
    // Most misses first; equal misses over fewer askings rank weaker; question_id breaks any
    // remaining tie. For example, missed twice in three askings comes before missed twice in five.
    std::sort(s.study_next.begin(), s.study_next.end(),
              [](const missed_question& a, const missed_question& b) {
                  if (a.times_missed != b.times_missed) {
                      return a.times_missed > b.times_missed;
                  }
                  if (a.times_asked != b.times_asked) {
                      return a.times_asked < b.times_asked; // missed as often in fewer tries: weaker
                  }
                  return a.question_id < b.question_id;
              });
    if (int(s.study_next.size()) > study_count) {
        s.study_next.resize(study_count);
    }
    return s;
}

QByteArray attempts_csv(const std::vector<attempt_record>& attempts) {
    // Rows end in CR LF. finished is written as UTC in ISO form, and numbers are written unquoted.
    QByteArray out = "finished_utc,student,part_number,exam_option,quiz_kind,quiz_letter,mode,score_percent,"
                     "right,total,pass_percent,seconds_used,origin\r\n";
    for (const attempt_record& a : attempts) {
        const QList<QByteArray> fields = {a.finished.toUTC().toString(Qt::ISODate).toUtf8(),
                                          csv_field(a.student),
                                          csv_field(a.part_number),
                                          QByteArray::number(a.exam_option),
                                          csv_field(a.quiz_kind),
                                          csv_field(a.quiz_letter),
                                          csv_field(a.mode),
                                          QByteArray::number(a.score_percent),
                                          QByteArray::number(a.right),
                                          QByteArray::number(a.total),
                                          QByteArray::number(a.pass_percent),
                                          QByteArray::number(a.seconds_used),
                                          csv_field(a.origin)};
        out += fields.join(',') + "\r\n";
    }
    return out;
}

} // namespace zelto
