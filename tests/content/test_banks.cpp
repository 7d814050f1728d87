/*
 * Checks how a compiled question bank reaches the program's shared tables. The start-up argument
 * is reduced to a key and matched to a bank. run_bank copies a bank into test_info, category_table
 * and question_table, and the start-up steps then derive counts and quiz numbers from those
 * tables. The tests build small banks with test_bank and load them one after another into the same
 * global tables, so a later load shows which fields it replaces, which it resets and which it
 * keeps. The last test checks the banks compiled into this build.
 */
#include "content/bank_loader.h"
#include "content/progress_facts.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/program_folders.h"
#include "shell/startup_arguments.h"
#include "support/test_support.h"

#include <QDir>
#include <QSet>
#include <QTest>

#include <deque>
#include <string>

using namespace zelto;

namespace {

// A bank built in the test: n questions in the given number of categories.
struct test_bank {
    // A deque, so later push_back calls leave earlier strings where they are; every pointer that
    // keep() handed out stays valid for the bank's lifetime.
    std::deque<std::string> texts;
    std::vector<compiled_question> questions;
    std::vector<const char*> categories;
    compiled_source source{};
    // sources points at this object's own source member, and source, bank and the questions point
    // into the containers above, so a test_bank must stay where it was built while its bank is in
    // use.
    const compiled_source* sources[1] = {&source};
    compiled_bank bank{};
    // Holds the question count as text, kept as a member because the bank stores only
    // count.c_str().
    std::string count;

    // Fills categories and questions first and only then takes categories.data() and
    // questions.data(), since push_back may move a vector's elements.
    test_bank(int n, int category_count, const char* part_number, const char* prefix = "Q") {
        for (int c = 1; c <= category_count; ++c) {
            categories.push_back(keep("Category " + std::to_string(c)));
        }
        for (int i = 1; i <= n; ++i) {
            compiled_question q{};
            q.question = keep(std::string(prefix) + " stem " + std::to_string(i));
            q.explanation = keep("Why " + std::to_string(i));
            q.clue = "";
            q.answer_style = "single_answer";
            q.reference = "";
            q.answers[0] = "Right";
            q.answers[1] = "Wrong";
            for (int a = 2; a < 6; ++a) {
                q.answers[a] = "";
            }
            q.correct[0] = 1;
            // Spreads questions over the categories in turn, numbered from 1: with 3 categories,
            // questions 1, 2, 3 and 4 get categories 1, 2, 3 and 1.
            q.category = static_cast<std::int16_t>((i - 1) % category_count + 1);
            for (int d = 0; d < 3; ++d) {
                q.diagrams[d] = "";
                q.exhibits[d] = "";
            }
            q.tutor_clip = "";
            questions.push_back(q);
        }
        source = {categories.data(), category_count, questions.data(), n};
        count = std::to_string(n);
        bank = {"test", "author@example.com", "Description", part_number, "Title", "1.00", "Name", sources,
                1,      count.c_str()};
    }
    // Stores the string in texts and returns a pointer that stays valid for as long as this
    // test_bank lives.
    const char* keep(std::string s) {
        texts.push_back(std::move(s));
        return texts.back().c_str();
    }
};

} // namespace

class test_banks : public QObject {
    Q_OBJECT
  private slots:
    // The rows show that the key drops a leading lower-case aaaa and every lower-case p and trims
    // outer blanks, while upper-case letters and inner blanks stay, so such keys match no part
    // number.
    void argument_to_bank_key_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("key");
        QTest::newRow("bare") << "61820"
                              << "61820";
        QTest::newRow("study saver") << "aaaa61820"
                                     << "61820";
        QTest::newRow("p letters anywhere") << "p618p20p"
                                            << "61820";
        QTest::newRow("upper-case A stays") << "AAAA61820"
                                            << "AAAA61820";
        QTest::newRow("blanks around") << "  61820  "
                                       << "61820";
        QTest::newRow("blank inside") << "618 20"
                                      << "618 20";
        QTest::newRow("none") << ""
                              << "";
    }
    void argument_to_bank_key() {
        QFETCH(QString, argument);
        QFETCH(QString, key);
        QCOMPARE(bank_key_from_argument(argument), key);
    }

    // Three spellings of the first part number in the selection table must each select that bank
    // and set the data folder to the application folder plus the data word and a separator.
    void select_bank_matches_the_selection_table() {
        testing::workspace ws;
        const QString known = QString::fromLatin1(compiled::selection_table[0].part_number);
        for (const QString& argument :
             {known, QStringLiteral("aaaa") + known, QStringLiteral(" p") + known + " "}) {
            // Cleared on each pass, so values left by the previous spelling cannot satisfy the
            // comparisons.
            clear_all_records();
            program_folders.app_folder = QStringLiteral("/opt/zelto/");
            set_startup_argument(argument);
            select_bank();
            QCOMPARE(test_info.part_number, known);
            QVERIFY(test_info.question_count > 0);
            QCOMPARE(program_folders.data_folder, QStringLiteral("/opt/zelto/") +
                                                      QString::fromLatin1(compiled::data_word) +
                                                      QDir::separator());
        }
        // A matching argument shows no dialog at all.
        QVERIFY(ws.dialogs().shown().empty());
    }

    // The four arguments are ones whose keys match no bank: empty, upper-case, with an inner
    // blank, and an unknown number.
    void unmatched_argument_shows_the_message_and_ends_without_writing() {
        for (const QString& argument :
             {QString(), QStringLiteral("AAAA61820"), QStringLiteral("618 20"), QStringLiteral("00000")}) {
            // A fresh workspace for each argument, so the dialog list and the file count below
            // belong to that argument alone.
            testing::workspace ws;
            set_startup_argument(argument);
            bool ended = false;
            // select_bank ends the program by throwing program_ended, and the exit code it carries
            // must be 0.
            try {
                select_bank();
            } catch (const program_ended& e) {
                ended = true;
                QCOMPARE(e.code, 0);
            }
            QVERIFY(ended);
            QCOMPARE(ws.dialogs().shown_texts(),
                     QStringList{"Please Use the Shortcuts on the Start Menu to run the Practice tests."});
            QCOMPARE(ws.dialogs().shown().front().kind, buttons::ok);
            QVERIFY(ws.dialogs().shown().front().title.isEmpty()); // the application's title
            // Nothing was written into the workspace folder before the program ended.
            QCOMPARE(QDir(ws.path()).entryList(QDir::Files).size(), 0);
        }
    }

    // Loads a larger bank, marks up slot 3, then loads a smaller one to show which fields a load
    // replaces, which it clears and which it leaves.
    void bank_load_order_and_reset() {
        testing::workspace ws;
        test_bank large(12, 3, "1111", "Large");
        test_bank small(5, 2, "2222", "Small");
        run_bank(large.bank);
        // Quiz fields written between the loads: status and marks must survive the second load,
        // while exhibits[1] is cleared.
        question_table[3].status = 2;
        question_table[3].marks[1] = 1;
        question_table[3].exhibits[1] = QStringLiteral("old.txt");
        run_bank(small.bank);
        QCOMPARE(test_info.part_number, QStringLiteral("2222"));
        QCOMPARE(test_info.product_code, QStringLiteral("2222"));
        QCOMPARE(int(test_info.question_count), 5);
        QCOMPARE(int(category_table.category_count), 2);
        QCOMPARE(int(category_table.has_categories), -1);
        QCOMPARE(category_table.category_names[3], QString()); // cleared by the reset
        QCOMPARE(question_table[3].question, QStringLiteral("Small stem 3"));
        QCOMPARE(question_table[3].exhibits[1], QString());
        QCOMPARE(int(question_table[3].status), 2); // quiz bookkeeping is not the bank's
        QCOMPARE(int(question_table[3].marks[1]), 1);
        // slots above the new count keep the larger bank's stems, with the reset fields cleared
        QCOMPARE(question_table[9].question, QStringLiteral("Large stem 9"));
        QCOMPARE(question_table[9].answers[1], QString());
        // Category 1 here is the reset value, since the large bank gave question 9 category (9 -
        // 1) % 3 + 1 = 3.
        QCOMPARE(int(question_table[9].category), 1);
    }

    // Every field of every slot after a load, over a table whose every field holds
    // something: the bank's questions in its slots, the reset values in the fields the
    // reset clears beyond them, everything else kept, slot 0 untouched.
    void a_load_leaves_every_field_as_a_reset_of_all_slots_does_data() {
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("categories");
        QTest::newRow("small bank") << 5 << 2;
        QTest::newRow("every slot and name") << question_slots << category_name_slots;
        // Asks for more questions and names than the tables hold, so the load must stop at the
        // last slot and leave no slot to reset.
        QTest::newRow("more than the table holds") << question_slots + 3 << category_name_slots + 2;
    }
    void a_load_leaves_every_field_as_a_reset_of_all_slots_does() {
        QFETCH(int, questions);
        QFETCH(int, categories);
        testing::workspace ws;
        const QString old = QStringLiteral("old");
        // Every field of every slot, slot 0 included, starts as old or 7, so any field the load
        // touches shows up.
        for (question_rec& q : question_table) {
            q.question = q.explanation = q.answer_style = q.clue = q.reference = old;
            q.typed_answer = q.tutor_clip = old;
            q.answers.fill(old);
            q.diagrams.fill(old);
            q.exhibits.fill(old);
            q.correct.fill(7);
            q.marks.fill(7);
            q.question_id = q.status = q.shuffled = q.category = q.quiz_number = q.written_place = 7;
        }
        category_table.category_names.fill(old);

        test_bank bank(questions, categories, "2222", "New");
        run_bank(bank.bank);

        // Each slot from 1 is either loaded (1 to filled) or reset (above filled), so the old
        // branches below apply to slot 0 and to the fields a reset does not clear.
        const int filled = std::min(questions, question_slots);
        for (int s = 0; s <= question_slots; ++s) {
            const question_rec& q = question_table[s];
            const bool in_bank = s >= 1 && s <= filled;
            const bool reset = s > filled;
            // Stem, explanation and answer style are replaced in loaded slots and kept everywhere
            // else, reset slots included.
            QVERIFY2(q.question == (in_bank ? QStringLiteral("New stem %1").arg(s) : old),
                     qPrintable(QString::number(s)));
            QCOMPARE(q.explanation, in_bank ? QStringLiteral("Why %1").arg(s) : old);
            QCOMPARE(q.answer_style, in_bank ? QStringLiteral("single_answer") : old);
            QCOMPARE(q.typed_answer, old);
            // Index 0 of each array is left alone by the load; the bank's answers[0] lands in the
            // slot's answers[1].
            QCOMPARE(q.answers[0], old);
            QCOMPARE(q.diagrams[0], old);
            QCOMPARE(q.exhibits[0], old);
            QCOMPARE(int(q.correct[0]), 7);
            QCOMPARE(int(q.correct[7]), 7);
            for (int i = 1; i <= answer_slots; ++i) {
                const QString answer = i == 1   ? QStringLiteral("Right")
                                       : i == 2 ? QStringLiteral("Wrong")
                                                : QString("");
                // Loaded slots hold the bank's text, so its blank answers are empty but not null,
                // while a reset leaves null strings; isNull tells the two apart. With 5 questions,
                // slot 5's answers[3] is an empty string and slot 6's is null.
                QCOMPARE(q.answers[i], in_bank ? answer : reset ? QString() : old);
                QCOMPARE(q.answers[i].isNull(), reset);
                // Only answer 1 is marked correct, from the bank's correct[0] = 1; a reset zeroes
                // the flags, and marks are never touched.
                QCOMPARE(int(q.correct[i]), in_bank ? int(i == 1) : reset ? 0 : 7);
                QCOMPARE(int(q.marks[i]), 7);
            }
            for (int i = 1; i <= attachment_slots; ++i) {
                // Attachments come out empty in every slot from 1, and diagrams are null only
                // where the slot was reset, because the bank's attachment strings are blank.
                QCOMPARE(q.diagrams[i], s == 0 ? old : QString());
                QCOMPARE(q.exhibits[i], s == 0 ? old : QString());
                QCOMPARE(q.diagrams[i].isNull(), reset);
            }
            // The same holds for clue, reference and tutor clip: the bank's blank strings load as
            // empty, and a reset leaves them null.
            for (const QString* field : {&q.clue, &q.reference, &q.tutor_clip}) {
                QCOMPARE(*field, s == 0 ? old : QString());
                QCOMPARE(field->isNull(), reset);
            }
            // For 5 questions in 2 categories, slot 4 gets (4 - 1) % 2 + 1 = 2, while reset slot 6
            // gets 1.
            QCOMPARE(int(q.category), in_bank ? (s - 1) % categories + 1 : reset ? 1 : 7);
            QCOMPARE(int(q.question_id), 7);
            QCOMPARE(int(q.status), 7);
            QCOMPARE(int(q.shuffled), 7);
            QCOMPARE(int(q.quiz_number), 7);
            // A loaded slot records its place in the bank, so slot s holds place s for this
            // single-source bank; a reset puts 0.
            QCOMPARE(int(q.written_place), in_bank ? s : reset ? 0 : 7);
        }
        // Category names are capped at the table's size in the same way, and names above the count
        // become null.
        const int names = std::min(categories, category_name_slots);
        QCOMPARE(int(category_table.category_count), names);
        QCOMPARE(category_table.category_names[0], old);
        for (int c = 1; c <= category_name_slots; ++c) {
            QCOMPARE(category_table.category_names[c],
                     c <= names ? QStringLiteral("Category %1").arg(c) : QString());
            QCOMPARE(category_table.category_names[c].isNull(), c > names);
        }
    }

    // A bank with a null part number still replaces the questions but keeps the part number of the
    // bank loaded before it.
    void a_bank_without_part_number_keeps_the_loaded_one() {
        testing::workspace ws;
        test_bank first(4, 1, "9900");
        test_bank second(8, 2, nullptr);
        run_bank(first.bank);
        run_bank(second.bank);
        QCOMPARE(test_info.part_number, QStringLiteral("9900"));
        QCOMPARE(int(test_info.question_count), 8);
    }

    void start_up_derivation() {
        testing::workspace ws;
        test_bank bank(205, 4, "1234");
        run_bank(bank.bank);
        // With 205 questions the rounding leaves 204, which divides into four parts of 51.
        round_question_count();
        // Quiz numbers and ids reach slot 900 although only 204 questions were loaded: slot 900
        // gets quiz 4, while slot 901 stays 0.
        derive_question_numbers();
        QCOMPARE(int(test_info.question_count), 204);
        QCOMPARE(int(test_info.question_count / 4), 51);
        QCOMPARE(int(question_table[1].quiz_number), 1);
        QCOMPARE(int(question_table[6].quiz_number), 2);
        QCOMPARE(int(question_table[8].quiz_number), 4);
        QCOMPARE(int(question_table[900].question_id), 900);
        QCOMPARE(int(question_table[900].quiz_number), 4);
        QCOMPARE(int(question_table[901].question_id), 0);
        QCOMPARE(int(question_table[901].quiz_number), 0);
        // A category of 0 counts as category 1.
        question_table[1].category = 0;
        QCOMPARE(int(effective_category(question_table[1])), 1);
    }

    // load_exam_option changes nothing while a single-exam bank is loaded. Once the first
    // exam-option bank is loaded, it swaps in the chosen option's bank but keeps the multi-exam
    // part number.
    void exam_options_only_for_the_multi_exam_product() {
        testing::workspace ws;
        test_bank single(8, 2, "1234");
        run_bank(single.bank);
        load_exam_option(3);
        QCOMPARE(test_info.part_number, QStringLiteral("1234"));
        QCOMPARE(int(test_info.question_count), 8);

        run_bank(*compiled::exam_option_banks[0]);
        const QString multi = multi_exam_part_number();
        QCOMPARE(test_info.part_number, multi);
        load_exam_option(3);
        QCOMPARE(test_info.part_number, multi);
        QCOMPARE(test_info.test_title, QString::fromUtf8(compiled::exam_option_banks[2]->test_title));
        load_exam_option(7); // anything else: option 1
        QCOMPARE(test_info.test_title, QString::fromUtf8(compiled::exam_option_banks[0]->test_title));
    }

    void the_banks_of_this_build() {
        // The shipped banks (skipped when the tests are built against fixture banks).
        if (multi_exam_part_number() != QLatin1String("61900")) {
            QSKIP("built with fixture banks");
        }
        struct expected {
            const char* id;
            const char* part_number;
            int questions;
            int categories;
            int pass_percent;
        };
        // Expected figures for each shipped bank, in the order of compiled::banks; the two later
        // options carry no part number of their own.
        const expected table[] = {{"single_exam_1", "61820", 204, 4, 80},
                                  {"single_exam_2", "61830", 219, 4, 80},
                                  {"multi_option_1", "61900", 204, 4, 80},
                                  {"multi_option_2", nullptr, 188, 5, 85},
                                  {"multi_option_3", nullptr, 392, 9, 85}};
        QCOMPARE(compiled::bank_count, 5);
        for (int i = 0; i < 5; ++i) {
            const compiled_bank& bank = *compiled::banks[i];
            QCOMPARE(QString::fromLatin1(bank.id), QString::fromLatin1(table[i].id));
            QCOMPARE(QString::fromLatin1(bank.part_number ? bank.part_number : ""),
                     QString::fromLatin1(table[i].part_number ? table[i].part_number : ""));
            run_bank(bank);
            QCOMPARE(int(test_info.question_count), table[i].questions);
            QCOMPARE(int(category_table.category_count), table[i].categories);
            QCOMPARE(exam_pass_percent, table[i].pass_percent);
            QVERIFY(!test_info.test_title.isEmpty());
            QVERIFY(!test_info.description.isEmpty());
            QVERIFY(test_info.author_contact.contains(QLatin1Char('@')));
            QCOMPARE(test_info.test_name, test_info.test_title);
            // Every question carries its own content key into the records.
            QSet<QString> keys;
            for (int slot = 1; slot <= test_info.question_count; ++slot) {
                // Each question key is 16 characters, and the set must end as large as the count,
                // so no two questions of a bank share a key.
                QCOMPARE(question_keys[slot].size(), 16);
                keys.insert(question_keys[slot]);
            }
            QCOMPARE(int(keys.size()), int(test_info.question_count));
            // Each slot holds the question written at its place, every one once, with its
            // category; a later source's categories are numbered after the earlier ones'
            // (the complete track: option 1's 1 to 4, option 2's 5 to 9).
            QHash<int, QPair<QString, int>> written; // place -> stem and category
            // Walks the sources in order, numbering places from 1 across all of them and adding
            // the category counts of earlier sources. In option 3, a second-source question of
            // category 2 is expected as 4 + 2 = 6.
            for (int s = 0, offset = 0; s < bank.source_count; offset += bank.sources[s++]->category_count) {
                for (int q = 0; q < bank.sources[s]->question_count; ++q) {
                    const compiled_question& c = bank.sources[s]->questions[q];
                    written.insert(int(written.size()) + 1,
                                   {QString::fromUtf8(c.question), c.category + offset});
                }
            }
            QCOMPARE(int(written.size()), int(test_info.question_count));
            QSet<int> places;
            for (int slot = 1; slot <= test_info.question_count; ++slot) {
                const question_rec& q = question_table[slot];
                // Every slot's written place must exist, and since the distinct places must number
                // as many as the written questions, each place fills exactly one slot.
                QVERIFY(written.contains(q.written_place));
                places.insert(q.written_place);
                QCOMPARE(q.question, written[q.written_place].first);
                QCOMPARE(int(q.category), written[q.written_place].second);
            }
            QCOMPARE(int(places.size()), int(written.size()));
        }
        // The multi-exam product is reachable from start-up.
        set_startup_argument(QStringLiteral("61900"));
        // The start-up lookup for the multi-exam part number yields the first exam-option bank.
        QVERIFY(bank_for_argument(QStringLiteral("61900")) == compiled::exam_option_banks[0]);
    }
};

// Runs the tests with a core application object and no GUI.
QTEST_GUILESS_MAIN(test_banks)
#include "test_banks.moc"
