#include "setup/question_selection.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/results_file.h"
#include "shell/basic_text.h"
#include "shell/browser_module.h"
#include "shell/error_log.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "shell/student_name.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelto {

namespace {

bool is_quarter_quiz(int choice) {
    return choice >= 1 && choice <= 4;
}

bool valid_slot(long long slot) {
    return slot >= 1 && slot <= question_slots;
}

// ask_order entries outside 1..1000 do not exist: writing one does nothing and
// reading one gives 0, so an oversized quiz never reaches past the table.
void set_asked(long long position, long long value) {
    if (valid_slot(position)) {
        quiz_state.ask_order[position] = static_cast<int16>(value);
    }
}
int asked(long long position) {
    return valid_slot(position) ? quiz_state.ask_order[position] : 0;
}

long long slot_of_ordinal(long long ordinal) {
    return quiz_state.first_slot + (ordinal - 1) * static_cast<long long>(quiz_state.slot_step);
}

void run_hook(const std::function<void()>& hook) {
    if (hook) {
        ignore_failure(hook);
    }
}

} // namespace

QString start_button_caption(int choice) {
    switch (choice) {
    case 1:
        return QStringLiteral("Start Quiz -A-");
    case 2:
        return QStringLiteral("Start Quiz -B-");
    case 3:
        return QStringLiteral("Start Quiz -C-");
    case 4:
        return QStringLiteral("Start Quiz -D-");
    case 5:
    case 6:
        return QStringLiteral("Final Exam");
    case due_review_choice:
        return QStringLiteral("Start Review");
    default:
        return QString();
    }
}

int ask_count_for_choice(int choice, int total_questions) {
    return is_quarter_quiz(choice) ? quiz_state.quiz_length : total_questions;
}

int spin_ask_count(int n, int position, int remembered_position, int choice) {
    if (position > remembered_position) {
        return n > 1 ? n - 1 : n;
    }
    if (position < remembered_position) {
        return n < ask_count_ceiling(choice) ? n + 1 : n;
    }
    return n;
}

int ask_count_ceiling(int choice) {
    return is_quarter_quiz(choice) ? quiz_state.quiz_length : quiz_state.pool_size;
}

int bounded_ask_count(int n, int choice) {
    const int ceiling = ask_count_ceiling(choice);
    return std::max(std::min(n, ceiling), std::min(1, ceiling));
}

void reset_quiz_bookkeeping() {
    for (int s = 1; s <= question_slots; ++s) {
        question_rec& q = question_table[s];
        q.typed_answer.clear();
        q.shuffled = 0;
        q.status = 0;
        for (int k = 1; k <= answer_slots; ++k) {
            q.marks[k] = 0;
        }
    }
}

void clear_quiz_counters() {
    for (int c = 1; c <= 100; ++c) {
        category_table.quiz_questions[c] = 0;
        category_table.quiz_right[c] = 0;
    }
    for (int s = 1; s <= question_slots; ++s) {
        question_table[s].typed_answer.clear();
    }
}

bool prepare_category_quiz(const QStringList& categories_to_ask) {
    category_table.category_quiz = -1;
    for (int c = 1; c <= 50; ++c) {
        category_table.category_selected[c] = 0;
    }
    if (categories_to_ask.isEmpty()) {
        services().dialogs().message(QStringLiteral("You must select at least one category"), buttons::ok);
        return false;
    }
    const int count = std::min<int>(category_table.category_count, category_name_slots);
    for (const QString& entry : categories_to_ask) {
        const QString wanted = trim_blanks(entry).toLower();
        for (int c = 1; c <= count; ++c) {
            if (trim_blanks(category_table.category_names[c]).toLower() == wanted) {
                category_table.category_selected[c] = -1;
            }
        }
    }
    return true;
}

selection_mode current_selection_mode() {
    selection_mode mode = selection_mode::all;
    if (category_table.category_quiz == -1) {
        mode = selection_mode::categories;
    }
    if (quiz_state.only_wrong_last_time == 1) {
        mode = selection_mode::saved_wrong;
    }
    if (quiz_state.retake_wrong == 1) {
        mode = selection_mode::immediate_wrong;
    }
    return mode;
}

bool select_questions(int& n) {
    for (;;) {
        if (quiz_state.only_wrong_last_time != 1) {
            for (int i = 1; i <= quiz_state.pool_size; ++i) {
                set_asked(i, i);
            }
        }
        int c = 0;
        switch (current_selection_mode()) {
        case selection_mode::all:
            quiz_state.quiz_length = static_cast<int16>(n);
            return true;

        case selection_mode::categories:
            // Ordinal and slot coincide here (choice 5).
            for (int i = 1; i <= n; ++i) {
                const int slot = asked(i);
                if (!valid_slot(slot)) {
                    continue;
                }
                const int category = effective_category(question_table[slot]);
                if (category >= 0 && category <= category_name_slots &&
                    category_table.category_selected[category] == -1) {
                    set_asked(++c, slot);
                }
            }
            n = c;
            quiz_state.quiz_length = static_cast<int16>(n);
            return true;

        case selection_mode::saved_wrong:
            for (int i = 1; i <= n; ++i) {
                const long long slot = slot_of_ordinal(i);
                if (valid_slot(slot) && numeric_value(quiz_state.wrong_last_time[slot]) == 1) {
                    set_asked(++c, i);
                }
            }
            if (c > 0) {
                n = c;
                quiz_state.quiz_length = static_cast<int16>(n);
                return true;
            }
            // Nothing was wrong last time: the quiz runs as if the box were clear.
            quiz_state.only_wrong_last_time = 99;
            continue;

        case selection_mode::immediate_wrong: {
            if (test_info.wrong_count == 0) {
                services().dialogs().message(QStringLiteral("You did not get any wrong."), buttons::ok);
                return false;
            }
            quiz_state.slot_step = 1;
            quiz_state.first_slot = 1;
            const int wrong = std::min<int>(test_info.wrong_count, question_slots);
            for (int i = 1; i <= wrong; ++i) {
                const int question = test_info.wrong_list[i];
                set_asked(++c, question);
                const int quiz = valid_slot(question) ? question_table[question].quiz_number : 0;
                if (is_quarter_quiz(quiz_state.quiz_choice) && quiz != quiz_state.quiz_choice) {
                    --c;
                }
            }
            test_info.wrong_count = static_cast<int16>(c);
            n = c;
            quiz_state.quiz_length = static_cast<int16>(n);
            return true;
        }
        }
    }
}

void mark_quiz_block(int n) {
    const long long last =
        std::min<long long>(static_cast<long long>(quiz_state.slot_step) * n, question_slots);
    for (long long s = 1; s <= last; ++s) {
        question_table[s].status = 3;
    }
}

double shuffle_range(int n) {
    const bool quarter = is_quarter_quiz(quiz_state.quiz_choice);
    if (category_table.category_quiz == -1) {
        return quarter ? n / 4.0 : n;
    }
    if (!quarter) {
        return quiz_state.pool_size;
    }
    // A quarter of the pool, but never an ordinal whose slot lies past the bank: with
    // a bank that is not a multiple of 4 the quarter would reach one slot too far.
    const double quarter_of_pool = quiz_state.pool_size / 4.0;
    const int step = std::max<int>(quiz_state.slot_step, 1);
    const int own = quiz_state.first_slot <= quiz_state.pool_size
                        ? (quiz_state.pool_size - quiz_state.first_slot) / step + 1
                        : 0;
    return std::min(quarter_of_pool, static_cast<double>(own));
}

void shuffle_ask_order(int n) {
    const double range = shuffle_range(n);
    for (int i = 1; i <= n; ++i) {
        const double r = services().random().next();
        const long long j = static_cast<long long>(std::floor(range * r)) + 1;
        if (valid_slot(i) && valid_slot(j)) {
            std::swap(quiz_state.ask_order[i], quiz_state.ask_order[j]);
        }
    }
}

void select_due_questions(const std::vector<int>& due_slots, int& n) {
    n = std::clamp<int>(n, 0, static_cast<int>(std::min<size_t>(due_slots.size(), question_slots)));
    for (int i = 1; i <= n; ++i) {
        const int slot = due_slots[static_cast<size_t>(i - 1)];
        set_asked(i, slot);
        if (valid_slot(slot)) {
            question_table[slot].status = 3;
        }
    }
    quiz_state.quiz_length = static_cast<int16>(n);
}

void flag_asked_questions(int n) {
    for (int i = 1; i <= n; ++i) {
        const long long slot = slot_of_ordinal(asked(i));
        if (valid_slot(i) && valid_slot(slot)) {
            quiz_state.wrong_last_time[slot] = QStringLiteral("1");
        }
    }
}

start_outcome run_quiz_start(const quiz_start_inputs& in, const quiz_start_hooks& hooks) {
    int n = 0;

    // A quiz whose questions cannot be shown does not start: its blank pages would be
    // graded and recorded as answered.
    std::optional<QString> browser_problem;
    if (hooks.browser_problem) {
        ignore_failure([&] { browser_problem = hooks.browser_problem(); });
    }
    if (browser_problem) {
        const QString message = browser_module_message(*browser_problem);
        log_error(QStringLiteral("start_the_quiz_from_command1()"), QStringLiteral("pick_a_quiz"),
                  run_error(error_number::file_not_found, message));
        services().dialogs().message(message, buttons::ok);
        return start_outcome::no_browser;
    }

    // The counters of the last quiz.
    ignore_failure([] { clear_quiz_counters(); });
    // A new random sequence.
    ignore_failure([] { services().random().reseed_from_clock(); });
    // The options, the time limit and the ask count. An overflowing number fails its
    // own step only.
    ignore_failure([&] { quiz_state.options = in.options; });
    run_hook(hooks.show_hourglass);
    ignore_failure([&] { quiz_state.time_limit = whole_number_value(in.options.minutes); });
    ignore_failure([&] { n = whole_number_value(in.ask_count); });
    ignore_failure([] {
        if (quiz_state.time_limit < 1) {
            quiz_state.time_limit = 1;
        }
    });
    ignore_failure([] { quiz_state.start_time = services().clock().now(); });
    // The student.
    ignore_failure([&] {
        quiz_state.student_name = normalised_student_name(in.typed_name);
        // Kept at once; the settings file is written once the first question is on
        // the screen, so that the student does not wait for its flush.
        save_setting_later(setting::student_name, quiz_state.student_name);
    });
    // What the student missed last time.
    ignore_failure([] { read_results_file(); });
    // The quiz and its slots.
    ignore_failure([&] {
        if (in.choice < 1 || in.choice > due_review_choice) {
            return;
        }
        quiz_state.quiz_choice = static_cast<int16>(in.choice);
        const bool quarter = is_quarter_quiz(in.choice);
        quiz_state.first_slot = static_cast<int16>(quarter ? in.choice : 1);
        quiz_state.slot_step = static_cast<int16>(quarter ? 4 : 1);
    });
    // The score of the last quiz.
    ignore_failure([] { quiz_state.right_count = 0; });
    // The question window opens.
    run_hook(hooks.open_question_window);
    // The questions due for review are asked as they are, most overdue first (a
    // retake of such a quiz asks what it missed, as any retake).
    const bool due_review = in.choice == due_review_choice && quiz_state.retake_wrong != 1;
    // Only the questions missed last time?
    ignore_failure([&] { quiz_state.only_wrong_last_time = in.askwrong && !due_review ? 1 : 99; });
    // The questions to ask.
    if (due_review) {
        ignore_failure([&] { select_due_questions(in.due_slots, n); });
    } else {
        bool selected = true;
        ignore_failure([&] { selected = select_questions(n); });
        if (!selected) {
            return start_outcome::nothing_wrong;
        }
        // The block of slots the quiz spans.
        ignore_failure([&] { mark_quiz_block(n); });
        // The asking order, shuffled when asked for, unless only the questions missed
        // last time are asked.
        ignore_failure([&] {
            if (quiz_state.options.random_questions == 1 && quiz_state.only_wrong_last_time != 1) {
                shuffle_ask_order(n);
            }
        });
    }
    // Once the order is final: the questions this quiz asks count as wrong until
    // they are answered right.
    ignore_failure([&] { flag_asked_questions(n); });
    // Hand over to the question window.
    ignore_failure([] {
        quiz_state.current_slot = 0;
        quiz_state.position = 0;
        quiz_state.right_count = 0;
    });
    run_hook(hooks.show_first_question);
    ignore_failure([] { test_info.wrong_count = 0; });
    run_hook(hooks.restore_pointer);
    run_hook(hooks.hide_setup_window);
    return start_outcome::started;
}

} // namespace zelto
