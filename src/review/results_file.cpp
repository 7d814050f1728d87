#include "review/results_file.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/file_replace.h"
#include "shell/file_update_lock.h"
#include "shell/run_error.h"
#include "shell/student_name.h"

#include <QFile>

namespace zelto {

QString student_name_for_files() {
    return student_file_name(quiz_state.student_name);
}

QString results_file_name() {
    return test_info.product_code + QLatin1Char('.') + student_name_for_files() + QStringLiteral(".results");
}

QString earlier_results_file_name() {
    // Names of Latin letters, digits, blanks and punctuation are cleaned as they always
    // were; the earlier name differs from today's only by the blanks at either end.
    const QString untrimmed = normalised_student_name(quiz_state.student_name).left(student_file_name_limit);
    const QString earlier =
        test_info.product_code + QLatin1Char('.') + untrimmed + QStringLiteral(".results");
    return earlier == results_file_name() ? QString() : earlier;
}

std::array<int, question_slots + 1> slots_of_results_lines() {
    std::array<int, question_slots + 1> slot{};
    for (int k = 1; k <= question_slots; ++k) {
        slot[k] = k;
    }
    for (int s = 1; s <= question_slots; ++s) {
        const int place = question_table[s].written_place;
        if (place >= 1 && place <= question_slots) {
            slot[place] = s;
        }
    }
    return slot;
}

QByteArray results_file_text() {
    const auto slot_of_line = slots_of_results_lines();
    QByteArray text;
    text.reserve(question_slots * 12);
    for (int k = 1; k <= question_slots; ++k) {
        text += (number_text(numeric_value(quiz_state.wrong_last_time[slot_of_line[k]])) + QLatin1Char(',') +
                 number_text(k))
                    .toLatin1();
        text += "\r\n";
    }
    return text;
}

void write_results_file() {
    // Replaced as a whole: a failure leaves the earlier file, never a cut one.
    const QString name = results_file_name();
    const file_update_lock lock(name);
    replace_file(name, results_file_text());
}

void read_results_file() {
    for (int k = 1; k <= question_slots; ++k) {
        quiz_state.wrong_last_time[k] = QStringLiteral("0");
    }
    QFile file(results_file_name());
    if (!file.exists()) {
        const QString earlier = earlier_results_file_name();
        if (earlier.isEmpty() || !QFile::exists(earlier)) {
            return;
        }
        file.setFileName(earlier);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw run_error(error_number::path_file_access);
    }
    read_results_records(file);
}

void read_results_records(QIODevice& file) {
    // One record a line; only the first field counts. Lines beyond the 1000th are
    // not read, and a line that holds no number reads as 0.
    const auto slot_of_line = slots_of_results_lines();
    int k = 0;
    while (k < question_slots && !file.atEnd()) {
        const QByteArray line = file.readLine(4096);
        if (line.isEmpty()) {
            break; // a read error: what was read stays
        }
        const QString first_field = QString::fromLatin1(line).section(QLatin1Char(','), 0, 0);
        const double value = numeric_value(trim_blanks(first_field).trimmed());
        quiz_state.wrong_last_time[slot_of_line[++k]] = trim_blanks(number_text(value));
    }
}

} // namespace zelto
