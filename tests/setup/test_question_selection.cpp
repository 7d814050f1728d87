/*
 * Checks how the set-up window starts a quiz: which bank slots each quiz choice asks and in what
 * order, how a results file or a retake list narrows them, how the name and minutes boxes are
 * read, how far the ask-count spin may move, and which exam option boxes are restricted. The
 * helpers fill the shared global tables (test_info, question_table, category_table, quiz_state)
 * directly or from a compiled bank, and must run before run_quiz_start. Each test then calls
 * run_quiz_start with its inputs and a hook_log that records the order the callbacks fire in.
 * Afterwards it reads the asked slots back through slot_of_asked. A fresh testing::workspace is
 * made for every test and dropped after it.
 */
#include "content/bank_loader.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/results_file.h"
#include "setup/exam_option_restrictions.h"
#include "setup/question_selection.h"
#include "shell/basic_text.h"
#include "shell/services.h"
#include "shell/settings_store.h"
#include "support/test_support.h"

#include <QtTest>

#include <map>
#include <set>

using namespace zelto;

namespace {

// A loaded bank of `count` questions in `categories` categories, slot s in category
// (s - 1) % categories + 1, with the start-up derivation done.
void load_bank(int count, int categories = 4) {
    test_info.part_number = test_info.product_code = QStringLiteral("61820");
    test_info.question_count = static_cast<int16>(count);
    for (int s = 1; s <= count; ++s) {
        question_table[s].question = QStringLiteral("Question %1").arg(s);
        // Categories are dealt round-robin, so with 4 categories slot 6 gets (6 - 1) % 4 + 1 = 2,
        // and slots 2, 6, 10 and so on share category 2.
        question_table[s].category = static_cast<int16>((s - 1) % categories + 1);
    }
    category_table.has_categories = -1;
    category_table.category_count = static_cast<int16>(categories);
    for (int c = 1; c <= categories; ++c) {
        category_table.category_names[c] = QStringLiteral("Category %1").arg(c);
    }
    // Runs only after every slot and category is filled. The pool and quiz length then follow the
    // set-up window's integer rule: 200 questions give a quiz length of 50, and 205 give 51.
    derive_question_numbers();
    quiz_state.pool_size = static_cast<int16>(count);
    quiz_state.quiz_length = static_cast<int16>(count / 4);
}

// The slots the quiz asks, in asking order.
QList<int> asked_slots() {
    // Slots are 1-based and follow quiz_length, so a quiz of length 0 yields an empty list.
    QList<int> found;
    for (int n = 1; n <= quiz_state.quiz_length; ++n) {
        found << slot_of_asked(n);
    }
    return found;
}

// An arithmetic run: stepped(2, 4, 50) is 2, 6, ..., 198, the slots Quiz B owns in a bank of 200.
QList<int> stepped(int first, int step, int count) {
    QList<int> found;
    for (int i = 0; i < count; ++i) {
        found << first + i * step;
    }
    return found;
}

// A compiled bank as the set-up window loads it: the count as the bank states it.
void load_compiled_bank(const compiled_bank& bank) {
    // Unlike load_bank, the pool size comes from whatever count run_bank left in test_info, so the
    // bank's own stated count drives the quiz length.
    run_bank(bank);
    derive_question_numbers();
    quiz_state.pool_size = test_info.question_count;
    quiz_state.quiz_length = static_cast<int16>(test_info.question_count / 4);
}

// A results file in which exactly the given slots are flagged wrong.
void write_results(const QList<int>& wrong_slots) {
    // One line for every slot up to question_slots, not just the bank's questions. Each line holds
    // a trimmed 0 or 1 flag, then ", ", then the slot and a CRLF. STUDENT in the file name is the
    // upper-cased form of the name inputs_for types, as the name test shows "ann" becoming "ANN".
    QString text;
    for (int k = 1; k <= question_slots; ++k) {
        text += print_number_text(wrong_slots.contains(k) ? 1 : 0).trimmed() + QStringLiteral(", ") +
                QString::number(k) + QStringLiteral("\r\n");
    }
    testing::write_text(test_info.product_code + QStringLiteral(".STUDENT.results"), text);
}

// Defaults to 30 minutes and the name "student". shuffle maps to random_questions 1 or 0, and
// askwrong asks for last time's wrong answers.
quiz_start_inputs inputs_for(int choice, int n, bool shuffle = false, bool askwrong = false) {
    quiz_start_inputs in;
    in.choice = choice;
    in.options.minutes = QStringLiteral("30");
    in.ask_count = QString::number(n);
    in.typed_name = QStringLiteral("student");
    in.askwrong = askwrong;
    in.options.random_questions = shuffle ? 1 : 0;
    return in;
}

// Each hook appends a tag, so a test can compare the exact sequence of callbacks. The lambdas
// capture this, so the log has to stay alive while the hooks can be called.
struct hook_log {
    QStringList calls;
    quiz_start_hooks hooks() {
        quiz_start_hooks h;
        h.show_hourglass = [this] { calls << QStringLiteral("hourglass"); };
        h.open_question_window = [this] { calls << QStringLiteral("open"); };
        h.show_first_question = [this] { calls << QStringLiteral("show_quest"); };
        h.restore_pointer = [this] { calls << QStringLiteral("pointer"); };
        h.hide_setup_window = [this] { calls << QStringLiteral("hide"); };
        return h;
    }
};

} // namespace

class test_question_selection : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<testing::workspace> ws_;

  private slots:
    void init() { ws_ = std::make_unique<testing::workspace>(); }
    void cleanup() {
        // Restores the build's restriction lists before the workspace goes, so a test that
        // replaced them with set_exam_option_restrictions does not leak into the next test.
        restore_build_exam_option_restrictions();
        ws_.reset();
    }

    void selects_the_questions_of_the_quiz_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("shuffle");
        QTest::addColumn<QList<int>>("expected");

        // Choices 1 to 4 ask slots choice, choice + 4, and so on up to the quiz length. Choice 5
        // asks from slot 1 in bank order, and choice 6 on a bank of 8 asks all 8.
        QTest::newRow("Quiz B of 200, 50 asked") << 200 << 2 << 50 << false << stepped(2, 4, 50);
        QTest::newRow("Quiz D of 200, 50 asked") << 200 << 4 << 50 << false << stepped(4, 4, 50);
        QTest::newRow("all questions, 10 asked in bank order")
            << 200 << 5 << 10 << false << stepped(1, 1, 10);
        QTest::newRow("final exam of 8, all asked") << 8 << 6 << 8 << false << stepped(1, 1, 8);
    }
    void selects_the_questions_of_the_quiz() {
        QFETCH(int, bank);
        QFETCH(int, choice);
        QFETCH(int, n);
        QFETCH(bool, shuffle);
        QFETCH(QList<int>, expected);
        load_bank(bank);
        hook_log log;

        // A full start fires all five hooks in this order and leaves position and current_slot at
        // 0, so the question window begins before the first question.
        QCOMPARE(run_quiz_start(inputs_for(choice, n, shuffle), log.hooks()), start_outcome::started);

        QCOMPARE(quiz_state.quiz_choice, choice);
        QCOMPARE(asked_slots(), expected);
        QCOMPARE(log.calls, QStringList({"hourglass", "open", "show_quest", "pointer", "hide"}));
        QCOMPARE(quiz_state.position, 0);
        QCOMPARE(quiz_state.current_slot, 0);
    }

    void a_shuffled_ask_count_draws_from_the_whole_bank() {
        load_bank(200);
        hook_log log;
        run_quiz_start(inputs_for(5, 10, true), log.hooks());

        const QList<int> found = asked_slots();
        QCOMPARE(found.size(), 10);
        const std::set<int> distinct(found.begin(), found.end());
        QCOMPARE(static_cast<int>(distinct.size()), 10);
        QVERIFY(*distinct.begin() >= 1 && *distinct.rbegin() <= 200);
        // A draw from the whole bank must reach above slot 10. Ten distinct slots that all lie in
        // 1..10 would mean the shuffle only took the first ones.
        QVERIFY2(*distinct.rbegin() > 10, "the ten were not drawn beyond the first ten found");
        // Only the questions asked are flagged as not yet answered right.
        for (int k = 1; k <= 200; ++k) {
            QCOMPARE(quiz_state.wrong_last_time[k], QString::fromLatin1(distinct.count(k) ? "1" : "0"));
        }
    }

    void a_shuffled_quarter_quiz_stays_within_the_bank() {
        // A bank of 205 questions: Quiz B to D own 51 found each, the highest being 202 to 204.
        for (unsigned seed = 1; seed <= 40; ++seed) {
            clear_all_records();
            clear_quiz_state();
            load_bank(205);
            services().random().fix_seed(seed);
            hook_log log;
            run_quiz_start(inputs_for(2, 51, true), log.hooks());
            for (int slot : asked_slots()) {
                QVERIFY2(slot <= 205, qPrintable(QStringLiteral("seed %1 asks slot %2").arg(seed).arg(slot)));
            }
        }
    }

    // The banks store their questions so that each quiz and each first N of it holds
    // every category N * share times, rounded down or up (share: the category's part of
    // the bank). Quiz A to D are checked up to their length, a quarter of the bank;
    // "Ask ALL Questions" over the whole bank. A first N is the start of the whole quiz.
    void every_quiz_spreads_the_categories_of_its_bank_data() {
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("choice");
        const char* const quizzes[] = {"Quiz A", "Quiz B", "Quiz C", "Quiz D", "Ask ALL Questions"};
        for (int b = 0; b < compiled::bank_count; ++b) {
            for (int choice = 1; choice <= 5; ++choice) {
                QTest::addRow("%s, %s", compiled::banks[b]->id, quizzes[choice - 1]) << b << choice;
            }
        }
    }
    void every_quiz_spreads_the_categories_of_its_bank() {
        QFETCH(int, bank);
        QFETCH(int, choice);
        load_compiled_bank(*compiled::banks[bank]);
        const long total = test_info.question_count;
        std::map<int, long> bank_size;
        for (int s = 1; s <= total; ++s) {
            // Counts each category's size in the whole bank by effective_category, which is what
            // the spread below is measured against.
            ++bank_size[effective_category(question_table[s])];
        }
        // Quiz A to D are checked over their quarter of the bank, and Ask ALL over every question.
        const int n = choice <= 4 ? int(total / 4) : int(total);
        hook_log log;
        QCOMPARE(run_quiz_start(inputs_for(choice, n), log.hooks()), start_outcome::started);

        const QList<int> asked = asked_slots();
        QCOMPARE(asked.size(), n);
        std::map<int, long> seen;
        for (long first = 1; first <= n; ++first) {
            ++seen[effective_category(question_table[asked[first - 1]])];
            for (const auto& [category, size] : bank_size) {
                // Multiplying through by total keeps this in integers: seen must be within one of
                // first * size / total. Example: total 200, a category of 50, first 10 gives a
                // share of 2.5. Then seen 2 gives |400 - 500| = 100 < 200, which passes, while
                // seen 4 gives 300, which fails.
                QVERIFY2(
                    std::labs(seen[category] * total - first * size) < total,
                    qPrintable(QStringLiteral("first %1: category %2 asked %3 times, its share %4 x %5/%6")
                                   .arg(first)
                                   .arg(category)
                                   .arg(seen[category])
                                   .arg(first)
                                   .arg(size)
                                   .arg(total)));
            }
        }
    }

    // A results file names questions by the place they are written at in the bank, as
    // every earlier release wrote it, not by the slot the bank now stores them in: a file
    // from before the categories were spread asks the questions missed then, and is
    // written back byte for byte.
    void a_results_file_keeps_naming_the_same_questions() {
        const compiled_bank& bank = *compiled::banks[0];
        load_compiled_bank(bank);
        const int total = test_info.question_count;
        // The file flags place 2 and the last place, with " %1, %2" lines written for every slot
        // up to question_slots.
        const QList<int> wrong_places = {2, total};
        QByteArray file;
        for (int k = 1; k <= question_slots; ++k) {
            file += QStringLiteral(" %1, %2\r\n").arg(wrong_places.contains(k) ? 1 : 0).arg(k).toLatin1();
        }
        testing::write_text(test_info.product_code + QStringLiteral(".STUDENT.results"),
                            QString::fromLatin1(file));
        hook_log log;
        QCOMPARE(run_quiz_start(inputs_for(5, total, false, true), log.hooks()), start_outcome::started);

        QSet<QString> asked;
        for (int slot : asked_slots()) {
            asked.insert(question_table[slot].question);
        }
        QSet<QString> missed;
        for (int place : wrong_places) {
            // Expected questions are taken by their written place in the first source, not by
            // their slot. So the two sets match only if the file is read by place.
            missed.insert(QString::fromUtf8(bank.sources[0]->questions[place - 1].question));
        }
        QCOMPARE(asked, missed);
        write_results_file();
        // Writing the file back must give the same bytes that were read in, including the leading
        // blank and the CRLF line ends.
        QCOMPARE(testing::read_text(results_file_name()).toLatin1(), file);
    }

    void asks_only_the_questions_wrong_last_time_in_order() {
        load_bank(200);
        // Quiz A of 200 owns slots 1, 5, 9, ..., so index 2 is slot 9 and index 6 is slot 25.
        write_results({stepped(1, 4, 50)[2], stepped(1, 4, 50)[6]}); // Quiz A ordinals 3 and 7
        hook_log log;
        // Shuffle is on, yet the wrong-only quiz keeps ordinal order, 3 then 7.
        run_quiz_start(inputs_for(1, 50, true, true), log.hooks());

        QCOMPARE(quiz_state.only_wrong_last_time, 1);
        QCOMPARE(quiz_state.quiz_length, 2);
        QCOMPARE(quiz_state.ask_order[1], 3);
        QCOMPARE(quiz_state.ask_order[2], 7);
        QCOMPARE(asked_slots(), QList<int>({9, 25}));
    }

    void falls_back_to_the_whole_quiz_when_nothing_was_wrong() {
        load_bank(200);
        hook_log log;
        // With no results file written, nothing counts as wrong last time. The flag becomes 99 and
        // the whole of Quiz A is asked.
        run_quiz_start(inputs_for(1, 50, false, true), log.hooks());

        QCOMPARE(quiz_state.only_wrong_last_time, 99);
        QCOMPARE(asked_slots(), stepped(1, 4, 50));
    }

    void retakes_the_questions_just_missed_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QList<int>>("expected");
        // Quiz C of 200 owns slots 3, 7, 11, ..., so from the missed list 11, 3, 5, 7, 12 only 11,
        // 3 and 7 stay, in list order. Ask ALL keeps all five.
        QTest::newRow("after Quiz C: its own, in list order") << 3 << QList<int>({11, 3, 7});
        QTest::newRow("after Ask ALL Questions: every one") << 5 << QList<int>({11, 3, 5, 7, 12});
    }
    void retakes_the_questions_just_missed() {
        QFETCH(int, choice);
        QFETCH(QList<int>, expected);
        load_bank(200);
        const QList<int> missed = {11, 3, 5, 7, 12};
        test_info.wrong_count = static_cast<int16>(missed.size());
        for (int i = 0; i < missed.size(); ++i) {
            test_info.wrong_list[i + 1] = static_cast<int16>(missed[i]);
        }
        quiz_state.retake_wrong = 1;
        hook_log log;

        // Shuffle is requested here too, yet the retake keeps the order of the list. It also runs
        // one slot at a time from slot 1.
        run_quiz_start(inputs_for(choice, 50, true, true), log.hooks());

        QCOMPARE(asked_slots(), expected);
        QCOMPARE(quiz_state.first_slot, 1);
        QCOMPARE(quiz_state.slot_step, 1);
        QCOMPARE(test_info.wrong_count, 0); // consumed once the quiz has started
    }

    void a_retake_without_wrong_answers_stops() {
        load_bank(200);
        quiz_state.retake_wrong = 1;
        hook_log log;

        // With retake_wrong set but no wrong list, the start stops after the question window
        // opens. Only the first two hooks fire, and the dialog text is shown.
        QCOMPARE(run_quiz_start(inputs_for(3, 50, false, true), log.hooks()), start_outcome::nothing_wrong);

        QCOMPARE(ws_->dialogs().shown_texts(), QStringList({"You did not get any wrong."}));
        QCOMPARE(log.calls, QStringList({"hourglass", "open"}));
    }

    void a_category_start_asks_the_chosen_categories() {
        load_bank(40, 4);
        category_table.category_selected[51] = -1; // beyond the chooser's 50: left alone
        // Names are matched ignoring case and surrounding blanks. On success category_quiz becomes
        // -1.
        QVERIFY(prepare_category_quiz({QStringLiteral("  category 2 "), QStringLiteral("CATEGORY 4")}));
        QCOMPARE(category_table.category_quiz, -1);
        QCOMPARE(category_table.category_selected[51], -1);
        hook_log log;

        run_quiz_start(inputs_for(5, 40), log.hooks());

        QList<int> expected;
        for (int s = 1; s <= 40; ++s) {
            // With 4 categories, category 2 holds the slots where s % 4 == 2 and category 4 those
            // where s % 4 == 0, all asked in bank order.
            if (s % 4 == 2 || s % 4 == 0) {
                expected << s;
            }
        }
        QCOMPARE(asked_slots(), expected);
    }

    void a_category_start_with_nothing_to_ask_data() {
        QTest::addColumn<QStringList>("to_ask");
        QTest::addColumn<bool>("starts");
        QTest::newRow("no category in the list") << QStringList() << false;
        QTest::newRow("categories that hold no question")
            << QStringList({"Category 5", "Category 6"}) << true;
    }
    void a_category_start_with_nothing_to_ask() {
        QFETCH(QStringList, to_ask);
        QFETCH(bool, starts);
        load_bank(40, 4);
        category_table.category_count = 6;
        category_table.category_names[5] = QStringLiteral("Category 5");
        category_table.category_names[6] = QStringLiteral("Category 6");

        // An empty list is refused with a dialog. Names of existing categories that hold no
        // questions are accepted, and the quiz that follows has length 0.
        QCOMPARE(prepare_category_quiz(to_ask), starts);
        if (!starts) {
            QCOMPARE(ws_->dialogs().shown_texts(), QStringList({"You must select at least one category"}));
            return;
        }
        hook_log log;
        run_quiz_start(inputs_for(5, 40), log.hooks());
        QCOMPARE(quiz_state.quiz_length, 0); // the question window ends it at once
    }

    void normalises_and_stores_the_student_name_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Apostrophes and hyphens each become a blank and letters are upper-cased. A blank or
        // empty name falls back to STUDENT, and each of ".", "." and "/" in "../x" becomes a
        // blank, giving three blanks before X.
        QTest::newRow("apostrophe and hyphen") << "o'neil-2"
                                               << "O NEIL 2";
        QTest::newRow("all blanks") << "   "
                                    << "STUDENT";
        QTest::newRow("empty") << ""
                               << "STUDENT";
        QTest::newRow("path characters") << "../x"
                                         << "   X";
        QTest::newRow("letters beyond A-Z") << "Zoë"
                                            << "ZOË";
    }
    void normalises_and_stores_the_student_name() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        load_bank(8);
        quiz_start_inputs in = inputs_for(1, 2);
        in.typed_name = typed;

        // Empty hooks are passed here, so the start runs without any callbacks.
        run_quiz_start(in, {});

        QCOMPARE(quiz_state.student_name, name);
        // The name is also saved in the settings store under zeltotest, stuff, studentname.
        QCOMPARE(get_setting("zeltotest", "stuff", "studentname", "absent"), name);
    }

    void takes_the_time_limit_from_the_minutes_box_data() {
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("limit");
        // Zero and non-numeric text give 1 minute, and leading blanks and a trailing word are
        // ignored. A half rounds to the even neighbour, and a value too large leaves the earlier
        // limit of 17.
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("text") << "half an hour" << 1;
        QTest::newRow("blank then number then word") << "  45 min" << 45;
        QTest::newRow("a half rounds to even") << "30.5" << 30;
        QTest::newRow("too large: the step fails, the last limit stays") << "99999" << 17;
    }
    void takes_the_time_limit_from_the_minutes_box() {
        QFETCH(QString, minutes);
        QFETCH(int, limit);
        load_bank(8);
        quiz_state.time_limit = 17;
        quiz_start_inputs in = inputs_for(1, 2);
        in.options.minutes = minutes;
        in.options.timed = 1;

        QCOMPARE(run_quiz_start(in, {}), start_outcome::started);

        QCOMPARE(quiz_state.time_limit, limit);
        QCOMPARE(quiz_state.options.timed, 1);
        // The start time is stamped from the workspace clock, so it must equal the clock's current
        // reading.
        QCOMPARE(quiz_state.start_time, ws_->clock().now());
    }

    void the_question_window_finds_the_quiz_set_up_when_it_opens() {
        load_bank(200);
        quiz_state.right_count = 9;
        category_table.quiz_questions[3] = 4;
        question_table[5].typed_answer = QStringLiteral("old");
        quiz_start_inputs in = inputs_for(3, 50);
        in.options.show_when_wrong = 0;
        in.options.show_when_right = 1;
        in.options.show_answer_count = 0;
        in.options.embed_media_player = 1;
        in.options.back_button = 0;
        in.options.live_score = 1;
        in.typed_name = QStringLiteral("ann");
        bool checked = false;
        quiz_start_hooks hooks;
        // The checks run inside open_question_window, so they see the state at the moment the
        // window opens: Quiz C starts at slot 3 with a step of 4, the options are copied, the
        // score and per-category counts are cleared, and old typed answers are gone.
        hooks.open_question_window = [&] {
            QCOMPARE(quiz_state.quiz_choice, 3);
            QCOMPARE(quiz_state.first_slot, 3);
            QCOMPARE(quiz_state.slot_step, 4);
            QCOMPARE(quiz_state.options.show_when_wrong, 0);
            QCOMPARE(quiz_state.options.show_when_right, 1);
            QCOMPARE(quiz_state.options.show_answer_count, 0);
            QCOMPARE(quiz_state.options.embed_media_player, 1);
            QCOMPARE(quiz_state.options.back_button, 0);
            QCOMPARE(quiz_state.options.live_score, 1);
            QCOMPARE(quiz_state.right_count, 0);
            QCOMPARE(quiz_state.student_name, QStringLiteral("ANN"));
            QCOMPARE(category_table.quiz_questions[3], 0);
            QCOMPARE(question_table[5].typed_answer, QString());
            checked = true;
        };
        run_quiz_start(in, hooks);
        QVERIFY(checked);
        // The block the quiz spans is marked as selected.
        QCOMPARE(question_table[200].status, 3);
    }

    void the_ask_count_spin_stays_within_its_bounds_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("expected");
        // quiz_length 51, pool_size 204; the remembered position is 1000.
        QTest::newRow("lower arrow") << 1 << 20 << 1001 << 19;
        QTest::newRow("lower arrow never reaches 0") << 1 << 1 << 1001 << 1;
        QTest::newRow("upper arrow") << 1 << 20 << 999 << 21;
        QTest::newRow("Quiz A stops at its length") << 1 << 51 << 999 << 51;
        QTest::newRow("all questions stop at the total") << 5 << 204 << 999 << 204;
        QTest::newRow("all questions go past a quiz length") << 5 << 51 << 999 << 52;
        QTest::newRow("the same position changes nothing") << 5 << 51 << 1000 << 51;
    }
    void the_ask_count_spin_stays_within_its_bounds() {
        QFETCH(int, choice);
        QFETCH(int, n);
        QFETCH(int, position);
        QFETCH(int, expected);
        load_bank(204);
        QCOMPARE(spin_ask_count(n, position, ask_count_spin_rest, choice), expected);
    }

    void restrictions_follow_their_lists() {
        // The first list restricts the first two boxes and the third list the third box, both at
        // load and at start. The second list restricts the middle box only at load.
        set_exam_option_restrictions({{"11"}, {"22"}, {"33"}});
        QCOMPARE(restricted_at_load("11"), (restricted_boxes{true, true, false}));
        QCOMPARE(restricted_at_load("22"), (restricted_boxes{false, true, false}));
        QCOMPARE(restricted_at_load("33"), (restricted_boxes{false, false, true}));
        QCOMPARE(restricted_at_start("22"), restricted_boxes{}); // the answer count is a load-time rule
        QCOMPARE(restricted_at_start("11"), (restricted_boxes{true, true, false}));

        restore_build_exam_option_restrictions();
        // The build's own lists restrict none of these three product codes.
        for (const char* ours : {"61820", "61830", "61900"}) {
            QCOMPARE(restricted_at_load(ours), restricted_boxes{});
        }
    }
};

// Runs the suite without a GUI application. The moc include supplies the Q_OBJECT code for the
// class defined in this file.
QTEST_GUILESS_MAIN(test_question_selection)
#include "test_question_selection.moc"
