#pragma once

#include "quiz/quiz_options.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Which questions a quiz asks and in which order, and the start of a quiz: the
// set-up window's quiz choice, ask count, category start and retake all end here.
// Works on the shared records (test_info, question_table, category_table) and
// quiz_state; the window supplies its controls' values and its window parts.
namespace zelto {

// The quiz choices 1..7: Quiz A..D, "Ask ALL Questions", "Final Exam", "Due for Review".
QString start_button_caption(int choice);
// The ask count a choice puts into howmanyq: quiz_length for Quiz A..D, the total
// for choices 5 and 6.
int ask_count_for_choice(int choice, int total_questions);

// The ask-count spin (VScroll2): a position above the remembered one lowers n by 1,
// not below 1; one below raises it by 1, up to pool_size for choices 5 and 6 and
// quiz_length otherwise.
int spin_ask_count(int n, int position, int remembered_position, int choice);
inline constexpr int ask_count_spin_rest = 1000; // the remembered position at load

// The set-up window's load: typed_answer, shuffled, status and marks of every slot.
void reset_quiz_bookkeeping();
// A start: the per-category counters and every typed_answer.
void clear_quiz_counters();

// The category start before the quiz: marks the chosen categories by name (trimmed,
// any letter case). False, with its message, when no category is to be asked.
bool prepare_category_quiz(const QStringList& categories_to_ask);

enum class selection_mode { all, categories, saved_wrong, immediate_wrong };
selection_mode current_selection_mode();

// The selection loop: fills ask_order, sets quiz_length and n. False, with its
// message, when a retake finds nothing answered wrong.
bool select_questions(int& n);
// Status 3 over the block of slots the quiz spans.
void mark_quiz_block(int n);
// The asking order shuffled (R from the quiz kind).
double shuffle_range(int n);
void shuffle_ask_order(int n);
// The questions due for review (slots, most overdue first), at most n of them, in
// that order: fills ask_order over slots 1.., sets quiz_length and n, and marks exactly
// those slots as in the quiz.
void select_due_questions(const std::vector<int>& due_slots, int& n);
// wrong_last_time of every question the quiz asks := "1".
void flag_asked_questions(int n);

// What a start reads from the set-up window.
struct quiz_start_inputs {
    int choice = 1;    // the selected which_quiz option, 0 when none is
    QString ask_count; // howmanyq
    QString typed_name;
    bool askwrong = false;
    std::vector<int> due_slots; // the questions due, for the "Due for Review" choice
    quiz_options options;       // the boxes; the start hands them to quiz_state.options
};

// The window parts of a start, in the order they run.
struct quiz_start_hooks {
    // What keeps the questions from being shown (the browser module), checked first.
    std::function<std::optional<QString>()> browser_problem;
    std::function<void()> show_hourglass;
    std::function<void()> open_question_window; // shown, not modal; its load runs
    std::function<void()> show_first_question;  // show_quest of the question window
    std::function<void()> restore_pointer;
    std::function<void()> hide_setup_window;
};

enum class start_outcome { started, nothing_wrong, no_browser };

// start_the_quiz_from_command1 after its first step (the restrictions, which the
// window applies to its boxes). A failing step is skipped.
start_outcome run_quiz_start(const quiz_start_inputs& inputs, const quiz_start_hooks& hooks);

} // namespace zelto
