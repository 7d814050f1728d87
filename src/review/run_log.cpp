/*
 * Writes the diagnostic file testing.log in three calls. write_run_log_start truncates the file,
 * so it must come first; the other two calls append to it. Each call builds all its lines in
 * memory, ends each line with CR LF, encodes it as UTF-8 and writes the block with a single open.
 * A failed open or a short write throws run_error path_file_access.
 */
#include "review/run_log.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/run_error.h"

#include <QFile>
#include <QStringList>

namespace zelto {

namespace {

// A relative name, so QFile resolves it against the process's working folder.
const QString run_log_name = QStringLiteral("testing.log");

void write_items(const QStringList& items, QIODevice::OpenMode mode) {
    QByteArray text;
    for (const QString& item : items) {
        text += item.toUtf8() + "\r\n";
    }
    QFile file(run_log_name);
    // mode adds either Truncate or Append to WriteOnly. Comparing the byte count catches a partial
    // write.
    if (!file.open(QIODevice::WriteOnly | mode) || file.write(text) != text.size()) {
        throw run_error(error_number::path_file_access);
    }
}

QString number_item(double value) {
    return print_number_text(value);
}

} // namespace

void write_run_log_start() {
    QStringList items{QStringLiteral("Category Information")};
    // Bounded by category_name_slots as well as the count, so a count larger than the name table
    // cannot index past it.
    for (int c = 1; c <= category_table.category_count && c <= category_name_slots; ++c) {
        items << category_table.category_names[c] + QStringLiteral(": ") +
                     number_text(category_table.quiz_questions[c]);
    }
    items << QStringLiteral("Question History");
    // Starts at slot 0, so 1001 status lines are written.
    for (int s = 0; s <= question_slots; ++s) {
        items << number_item(question_table[s].status);
    }
    write_items(items, QIODevice::Truncate);
}

void append_run_log_wrong_list() {
    QStringList items{QStringLiteral("NUMBER WRONG: ") + QString::number(test_info.wrong_count),
                      QStringLiteral("Wrong Questions: ")};
    // Dumps wrong_list from index 0 through the whole table, including entry 0 and entries beyond
    // wrong_count as they stand.
    for (int i = 0; i <= question_slots; ++i) {
        items << number_item(test_info.wrong_list[i]);
    }
    write_items(items, QIODevice::Append);
}

void write_correct_list() {
    QStringList items{QStringLiteral("Correct Questions")};
    for (int k = 1; k <= quiz_state.quiz_length; ++k) {
        const int slot = slot_of_asked(k);
        if (slot > 0 && slot <= question_slots && question_table[slot].status == 1) {
            // Logs the slot number, not the question id.
            items << number_item(slot);
        }
    }
    write_items(items, QIODevice::Append);
}

} // namespace zelto
