/*
 * Turns a compiled bank's static tables into the program's global records, and picks which bank to
 * load from the start-up argument. select_bank sets the data folder, then matches the argument
 * against the selection table. It either runs that bank or shows a message and ends the program.
 * load_exam_option can later swap in one of three option banks, but only while the multi-exam part
 * number is loaded. run_bank fills test_info first, then clears only the slots beyond the bank,
 * then copies category names and questions into question_table and question_keys.
 */
#include "content/bank_loader.h"

#include "content/progress_facts.h"
#include "content/records.h"
#include "shell/basic_text.h"
#include "shell/program_folders.h"
#include "shell/services.h"
#include "shell/startup_arguments.h"

#include <QDir>

#include <algorithm>
#include <vector>

namespace zelto {

namespace {

// A null compiled pointer becomes an empty QString, so a text the bank lacks still overwrites the
// record's field with empty.
QString text(const char* utf8) {
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

// Compiled arrays are 0-based and the records 1-based, so compiled answer 0 lands in slot 1. The
// category is relative to its source, so the offset adds the categories of earlier sources:
// category 3 of a source that follows one with 5 categories becomes 8. Fields such as question_id,
// status and marks are left untouched.
void fill_question(question_rec& q, const compiled_question& c, int category_offset) {
    q.question = text(c.question);
    q.explanation = text(c.explanation);
    q.clue = text(c.clue);
    q.answer_style = text(c.answer_style);
    q.reference = text(c.reference);
    for (int i = 0; i < answer_slots; ++i) {
        q.answers[i + 1] = text(c.answers[i]);
        q.correct[i + 1] = c.correct[i];
    }
    q.category = static_cast<int16>(c.category + category_offset);
    for (int i = 0; i < attachment_slots; ++i) {
        q.diagrams[i + 1] = text(c.diagrams[i]);
        q.exhibits[i + 1] = text(c.exhibits[i]);
    }
    q.tutor_clip = text(c.tutor_clip);
}

// The slots and category names that a bank fills from 1 upward.
int filled_slots(const compiled_bank& bank) {
    // Capped at question_slots, so a bank with more questions fills only slots 1..1000.
    int count = 0;
    for (int s = 0; s < bank.source_count; ++s) {
        count += bank.sources[s]->question_count;
    }
    return std::min(count, question_slots);
}

// Capped at category_name_slots, so at most 150 names are ever stored.
int filled_category_names(const compiled_bank& bank) {
    int count = 0;
    for (int s = 0; s < bank.source_count; ++s) {
        count += bank.sources[s]->category_count;
    }
    return std::min(count, category_name_slots);
}

} // namespace

void run_bank(const compiled_bank& bank) {
    test_info.author_contact = text(bank.author_contact);
    test_info.description = text(bank.description);
    // With a null part number, product_code and part_number both keep what the previously run bank
    // set; otherwise both get the same text.
    if (bank.part_number) {
        test_info.product_code = text(bank.part_number);
        test_info.part_number = text(bank.part_number);
    }
    test_info.test_title = text(bank.test_title);
    test_info.release = text(bank.release);
    test_info.test_name = text(bank.test_name);

    // The bank reset. Every field that it clears in the slots and names that the bank
    // fills below is assigned again by the fill, so clearing those first would only
    // free texts to allocate them anew: only the slots and names beyond the bank's
    // are cleared. The records end exactly as after a reset of all 1000 slots.
    reset_question_slots(filled_slots(bank) + 1);
    reset_category_names(filled_category_names(bank) + 1);

    // The pre-increment puts the first name in slot 1. Names from all sources run on in one
    // sequence and stop at 150 even mid-source.
    int names = 0;
    for (int s = 0; s < bank.source_count; ++s) {
        const compiled_source& source = *bank.sources[s];
        for (int c = 0; c < source.category_count && names < category_name_slots; ++c) {
            category_table.category_names[++names] = text(source.category_names[c]);
        }
    }
    // -1 is the records' "true"; it is set even when the bank has no names.
    category_table.has_categories = -1;
    category_table.category_count = static_cast<int16>(names);

    // The questions as written, then each slot filled from its written place.
    struct written_question {
        const compiled_question* question;
        int category_offset;
    };
    // Flattens all sources into one list in written order. Each entry carries the uncapped
    // category count of the sources before it, which fill_question adds to its category.
    std::vector<written_question> written;
    int category_offset = 0;
    for (int s = 0; s < bank.source_count; ++s) {
        const compiled_source& source = *bank.sources[s];
        for (int i = 0; i < source.question_count; ++i) {
            written.push_back({&source.questions[i], category_offset});
        }
        category_offset += source.category_count;
    }
    const int filled = filled_slots(bank);
    for (int slot = 1; slot <= filled; ++slot) {
        // written_places maps a slot to a 1-based place in the flattened list; without it slot s
        // takes the s-th written question. For example, written_places[0] == 7 fills slot 1 from
        // the 7th written question and records written_place 7.
        const int place = bank.written_places ? bank.written_places[slot - 1] : slot;
        const written_question& w = written[static_cast<std::size_t>(place - 1)];
        fill_question(question_table[slot], *w.question, w.category_offset);
        question_table[slot].written_place = static_cast<int16>(place);
        // question_keys is indexed by the same slot as question_table, so the two stay paired for
        // every filled slot.
        question_keys[slot] = text(w.question->content_key);
    }

    test_info.question_count = whole_number_value(QString::fromLatin1(bank.question_count_literal));
    exam_pass_percent = bank.pass_percent;
}

// Every lower-case 'a' and 'p' anywhere in the string is removed, not just a prefix, and
// upper-case letters stay. For example, " aaaa123 " gives "123" and "p1a2" gives "12".
QString bank_key_from_argument(const QString& argument) {
    QString key = trim_blanks(argument);
    key.remove(QLatin1Char('a'), Qt::CaseSensitive);
    key.remove(QLatin1Char('p'), Qt::CaseSensitive);
    return key;
}

// The key must equal a row's part number exactly; the first matching row in the table wins.
const compiled_bank* bank_for_argument(const QString& argument) {
    const QString key = bank_key_from_argument(argument);
    for (int i = 0; i < compiled::selection_count; ++i) {
        if (key == QString::fromLatin1(compiled::selection_table[i].part_number)) {
            return compiled::selection_table[i].bank;
        }
    }
    return nullptr;
}

QString data_file_name() {
    return QString::fromLatin1(compiled::data_word) + QStringLiteral(".dat");
}

QString multi_exam_part_number() {
    return QString::fromLatin1(compiled::multi_exam_part_number);
}

// Returns an empty string for any index outside 1..3.
QString exam_option_caption(int index) {
    return index >= 1 && index <= 3 ? QString::fromUtf8(compiled::exam_option_captions[index - 1])
                                    : QString();
}

void select_bank() {
    // The data folder is app_folder, then the data file name without its last four characters
    // (".dat"), then a separator: "word.dat" gives app_folder + "word" + separator.
    const QString data_file = data_file_name();
    program_folders.data_folder =
        program_folders.app_folder + data_file.left(data_file.size() - 4) + QDir::separator();

    // The start-up bank always leaves loaded_exam_option at 0, including for the multi-exam
    // product, until load_exam_option runs.
    if (const compiled_bank* bank = bank_for_argument(startup_argument())) {
        run_bank(*bank);
        loaded_exam_option = 0;
        return;
    }
    // end_program is reached only when no selection row matches; the message is shown first.
    services().dialogs().message(
        QStringLiteral("Please Use the Shortcuts on the Start Menu to run the Practice tests."), buttons::ok);
    services().end_program(0);
}

void load_exam_option(int index) {
    if (test_info.part_number != multi_exam_part_number()) {
        return;
    }
    // Out-of-range indices such as 0 or 4 load option 1. loaded_exam_option is set only after
    // run_bank has replaced the records.
    const int option = index >= 1 && index <= 3 ? index : 1;
    run_bank(*compiled::exam_option_banks[option - 1]);
    loaded_exam_option = option;
}

} // namespace zelto
