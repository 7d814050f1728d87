/*
 * Runs the set-up window where a student picks a quiz type, an ask count, options and categories,
 * configures the study saver, and starts a quiz. The constructor builds `ui_` and wires every
 * control in `connect_controls`. `load` then fills the form through a series of logged steps,
 * using the bank, the saved options and the student's due review. Options move between the check
 * boxes and a `quiz_options` value through `read_options` and `write_options`. A start gathers the
 * form into `quiz_start_inputs` and hands it to `run_quiz_start`, with hooks that emit signals to
 * other windows. State is shared with the global `quiz_state`, `test_info` and `category_table`,
 * and across methods through `loading_`, `due_` and `ask_count_position_`.
 */
#include "setup/ui/pick_a_quiz_window.h"

#include "content/bank_loader.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "setup/due_review_choice.h"
#include "setup/exam_option_restrictions.h"
#include "setup/question_selection.h"
#include "setup/study_saver_config.h"
#include "setup/ui/activation_source.h"
#include "setup/ui/list_moves.h"
#include "setup/ui/progress_paused_notice.h"
#include "setup/ui/release_fetch.h"
#include "setup/update_check.h"
#include "shell/basic_text.h"
#include "shell/browser_module.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/program_folders.h"
#include "shell/program_module.h"
#include "shell/run_error.h"
#include "shell/services.h"
#include "shell/site_address.h"
#include "shell/ui/forms.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>

namespace zelto {

namespace {

// Names the unit under which the logged steps of load() and activate() are recorded.
const QString unit = QStringLiteral("pick_a_quiz");

// Maps a check box to the 1 or 0 held in the integer fields of quiz_options.
int box_value(const QCheckBox* box) {
    return box->isChecked() ? 1 : 0;
}
// Any nonzero value checks the box, so the -1 that read_options stores for radio_for_single checks
// it too.
void set_box(QCheckBox* box, int value) {
    box->setChecked(value != 0);
}

// A palette whose window colour is the ordinary one, for the parts that sit on the
// blue window (tab pages, menu bar).
QPalette ordinary_palette(const QWidget* widget) {
    // Copies the widget's own palette and replaces only the Window role, so every other colour the
    // widget had is kept.
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    return palette;
}

} // namespace

// The blue palette is set before the controls are built, so they inherit it; the tabs and menu bar
// then get the ordinary Window colour back. The window opens at the larger of the minimum size and
// its size hint. connect_controls comes last because it needs every widget in ui_.
pick_a_quiz_window::pick_a_quiz_window(QWidget* parent) : QMainWindow(parent) {
    track_window_activation();
    setObjectName(forms::pick_a_quiz);
    setWindowTitle(QStringLiteral("Start the QUIZ"));
    // With CustomizeWindowHint only the listed hints apply, so the frame has a title and a close
    // button but no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette blue = palette();
    blue.setColor(QPalette::Window, QColor(46, 118, 171));
    setPalette(blue);
    build_pick_a_quiz_controls(this, ui_);
    ui_.tabs->setPalette(ordinary_palette(ui_.tabs));
    menuBar()->setPalette(ordinary_palette(menuBar()));
    setMinimumSize(twips(9780), twips(6795));
    resize(minimumSize().expandedTo(sizeHint()));
    connect_controls();
}

pick_a_quiz_window::~pick_a_quiz_window() = default;

void pick_a_quiz_window::connect_controls() {
    // The quiz choice buttons are indexed from 1 to due_review_choice; the last one is the
    // due-review quiz.
    for (int k = 1; k <= due_review_choice; ++k) {
        connect(ui_.quiz_choice_buttons[k], &QRadioButton::clicked, this, [this, k] { which_quiz_click(k); });
    }
    for (int k = 1; k <= 3; ++k) {
        connect(ui_.exam_option_buttons[k], &QRadioButton::clicked, this,
                [this, k] { exam_option_click(k); });
    }
    connect(ui_.exam_option_next_button, &QPushButton::clicked, this,
            [this] { ui_.exam_option_frame->setVisible(false); });
    connect(ui_.back_to_exam_options_button, &QPushButton::clicked, this, [this] {
        ui_.exam_option_frame->setVisible(true);
        ui_.exam_option_frame->raise();
    });
    // cmdNextButton is the exam-option frame's default button.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        // Return and keypad Enter each get a shortcut parented to this window. A press first
        // bounds any typed count, and only then moves past the exam-option frame if that frame is
        // showing.
        auto* enter = new QShortcut(key, this);
        connect(enter, &QShortcut::activated, this, [this] {
            settle_ask_count(); // Enter takes a typed count
            if (ui_.exam_option_frame->isVisible()) {
                ui_.exam_option_next_button->click();
            }
        });
    }
    // The scroll bar serves as a spin control: ask_count_spin compares the new position with
    // ask_count_position_ to decide which way the count moves.
    connect(ui_.ask_count_bar, &QScrollBar::valueChanged, this,
            [this](int position) { ask_count_spin(position); });
    connect(ui_.ask_count_box, &QLineEdit::editingFinished, this, [this] { settle_ask_count(); });
    connect(ui_.start_quiz_button, &QPushButton::clicked, this, [this] {
        // The plain Start button clears the category flag first, so this path starts with
        // category_quiz at 0.
        category_table.category_quiz = 0;
        start_the_quiz_from_command1();
    });
    // Single-shot 300 ms timer. Each keystroke in the name box restarts it, so typing a name
    // quickly triggers one refresh once typing pauses. refresh_due_review stops the timer itself,
    // so a direct call cancels any refresh still pending.
    due_refresh_timer_ = new QTimer(this);
    due_refresh_timer_->setSingleShot(true);
    due_refresh_timer_->setInterval(300);
    connect(due_refresh_timer_, &QTimer::timeout, this, [this] { refresh_due_review(); });
    connect(ui_.student_name_box, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The name reaches quiz_state at once; only the due-review refresh waits for the timer.
        quiz_state.student_name = text;
        due_refresh_timer_->start();
    });
    connect(ui_.reset_history_button, &QPushButton::clicked, this,
            [this] { ignore_failure([this] { reset_history([this] { emit student_records_reset(); }); }); });

    connect(ui_.timed_quiz_check, &QCheckBox::toggled, this, [this](bool on) { show_minutes(on); });
    connect(ui_.time_amount_bar, &QScrollBar::valueChanged, this,
            [this](int position) { ui_.time_amount_box->setText(minutes_for_scroll_position(position)); });
    connect(ui_.radio_buttons_check, &QCheckBox::toggled, this,
            [](bool on) { quiz_state.options.radio_for_single = static_cast<int16>(on ? -1 : 0); });
    connect(ui_.save_settings_button, &QPushButton::clicked, this, [this] { save_settings_click(); });
    connect(ui_.advanced_save_settings_button, &QPushButton::clicked, this,
            [this] { save_settings_click(); });
    // Restore Defaults applies the learning-mode settings.
    connect(ui_.restore_defaults_button, &QPushButton::clicked, this, [this] { learning_mode_click(); });
    connect(ui_.simulator_mode_button, &QPushButton::clicked, this, [this] { simulator_mode_click(); });
    connect(ui_.flash_cards_button, &QPushButton::clicked, this, [this] { start_flash_cards(); });

    connect(ui_.add_category_button, &QPushButton::clicked, this, [this] { add_the_cats(); });
    connect(ui_.remove_category_button, &QPushButton::clicked, this, [this] { remove_the_cats(); });
    connect(ui_.remove_all_categories_button, &QPushButton::clicked, this, [this] {
        move_all(ui_.categories_to_ask_list, ui_.categories_not_to_ask_list);
        ui_.categories_not_to_ask_list->setFocus();
    });
    connect(ui_.add_all_categories_button, &QPushButton::clicked, this, [this] {
        move_all(ui_.categories_not_to_ask_list, ui_.categories_to_ask_list);
        ui_.categories_to_ask_list->setFocus();
    });
    // Double-clicks on a list land on its viewport, not on the QListWidget, so the filter watches
    // the viewports.
    ui_.categories_to_ask_list->viewport()->installEventFilter(this);
    ui_.categories_not_to_ask_list->viewport()->installEventFilter(this);
    connect(ui_.start_category_quiz_button, &QPushButton::clicked, this, [this] { start_category_quiz(); });

    // The label takes a click to install the saver, and the count box takes arrow and page keys;
    // both are handled in eventFilter.
    ui_.saver_title_label->installEventFilter(this);
    ui_.ask_count_box->installEventFilter(this);
    connect(ui_.set_default_saver_button, &QPushButton::clicked, this, [this] { install_saver(); });
    // The labels echo the bar values; save_saver_configuration reads the label texts, not the
    // bars.
    connect(ui_.answers_delay_bar, &QScrollBar::valueChanged, this,
            [this](int seconds) { ui_.answers_delay_label->setText(QString::number(seconds)); });
    connect(ui_.correct_delay_bar, &QScrollBar::valueChanged, this,
            [this](int seconds) { ui_.correct_delay_label->setText(QString::number(seconds)); });
    connect(ui_.save_saver_config_button, &QPushButton::clicked, this,
            [this] { save_saver_configuration(); });

    connect(ui_.save_settings_action, &QAction::triggered, this, [this] { save_settings_click(); });
    connect(ui_.menu_save_settings_action, &QAction::triggered, this, [this] { save_settings_click(); });
    connect(ui_.exit_action, &QAction::triggered, this, [this] { exit_program(); });
    connect(ui_.view_history_action, &QAction::triggered, this,
            [this] { ignore_failure([this] { view_history(this); }); });
    connect(ui_.reset_history_action, &QAction::triggered, this,
            [this] { ignore_failure([this] { reset_history([this] { emit student_records_reset(); }); }); });
    connect(ui_.simulator_mode_action, &QAction::triggered, this, [this] { simulator_mode_click(); });
    connect(ui_.learning_mode_action, &QAction::triggered, this, [this] { learning_mode_click(); });
    connect(ui_.check_for_update_action, &QAction::triggered, this, [this] { check_for_upgrade(); });
    connect(ui_.contents_action, &QAction::triggered, this, [this] {
        ignore_failure([this] { open_document(this, QStringLiteral("zelto.chm"), show_normal); });
    });
    connect(ui_.about_action, &QAction::triggered, this, [this] { show_about(); });
}

// --- Load -------------------------------------------------------------------

void pick_a_quiz_window::load() {
    // loading_ stays true for the whole load, and the guard clears it even if a step throws. While
    // it is set, exam_option_click skips the due-review refresh, which load does once at the end.
    loading_ = true;
    const auto loaded = qScopeGuard([this] { loading_ = false; });
    const logged_steps step(QStringLiteral("pick_a_quiz form load()"), unit);
    ui_.email_history_action->setVisible(false);

    // The study saver's configuration starts at 3 and 6 seconds, in bank order.
    step([this] { ui_.answers_delay_bar->setValue(3); });
    step([this] { ui_.answers_delay_label->setText(QStringLiteral("3")); });
    step([this] { ui_.correct_delay_bar->setValue(6); });
    step([this] { ui_.correct_delay_label->setText(QStringLiteral("6")); });
    step([this] { ui_.saver_random_check->setChecked(false); });
    step([this] { ui_.saver_config_frame->setTitle(QStringLiteral("50+ Questions per Quiz")); });

    // The splash picture of the General tab.
    step([this] {
        // The path is built by plain concatenation, so app_folder has to end with a separator.
        const QString file = program_folders.app_folder + QStringLiteral("oemsplash.gif");
        // A missing file and an unreadable picture throw different error numbers.
        if (!QFile::exists(file)) {
            throw run_error(error_number::file_not_found);
        }
        QImageReader reader(file);
        const QImage picture = reader.read();
        if (picture.isNull()) {
            throw run_error(error_number::invalid_picture);
        }
        ui_.logo_label->setPixmap(QPixmap::fromImage(picture));
    });

    // The multi-exam product offers its exam options first.
    if (test_info.part_number == multi_exam_part_number()) {
        step([this] {
            ui_.exam_option_frame->setVisible(true);
            ui_.exam_option_frame->raise();
        });
        step([this] {
            ui_.exam_option_buttons[1]->setChecked(true);
            exam_option_click(1);
        });
        step([this] { ui_.exam_option_total_label->setText(QString::number(test_info.question_count)); });
        step([this] { ui_.back_to_exam_options_button->setVisible(true); });
    }

    // The bank.
    step([] { quiz_state.slot_step = 4; });
    step([] { select_bank(); });
    // Read after select_bank has run.
    step([] { quiz_state.pool_size = test_info.question_count; });

    // The Categories tab only for a bank that has categories.
    step([this] {
        // The tab is only ever hidden here, never shown again.
        if (category_table.has_categories == 0) {
            ui_.tabs->setTabVisible(categories_tab_index, false);
        }
    });

    // The per-quiz fields of every question, and a new random sequence.
    step([] { reset_quiz_bookkeeping(); });
    // A fresh clock seed on each load gives a different random sequence each time.
    step([] { services().random().reseed_from_clock(); });

    // The options, the ask count and the total.
    quiz_options options = read_options();
    // The options pass through two restore rounds. The boxes are written after each round, so the
    // ask count and total are set while the first-round values are showing.
    const restored_values restored = restore_first_options(options, step);
    if (restored.student_name) {
        // Setting the text fires textChanged, which starts the due timer; the refresh at the end
        // of load stops it again.
        step([&] { ui_.student_name_box->setText(*restored.student_name); });
    }
    write_options(options);
    step([this] {
        // Signals are blocked so that parking the bar at rest does not run ask_count_spin.
        // ask_count_position_ is matched, so the next arrow move counts from the rest position.
        ask_count_position_ = ask_count_spin_rest;
        const QSignalBlocker quiet(ui_.ask_count_bar);
        ui_.ask_count_bar->setValue(ask_count_spin_rest);
    });
    step([this] { ui_.ask_count_box->setText(QString::number(quiz_state.quiz_length)); });
    step([this] { ui_.total_questions_label->setText(QString::number(quiz_state.pool_size)); });
    restore_saved_options(options, restored.saved_flag, step);
    write_options(options);
    // toggled fires only when a box actually changes state, so the minutes controls are matched to
    // the timed box explicitly.
    step([this] { show_minutes(ui_.timed_quiz_check->isChecked()); });

    // The questions the student's review schedule has come due.
    step([this] { refresh_due_review(); });

    // A retake of the questions just missed starts at once.
    step([] { quiz_state.retake_wrong = 0; });
    // retake_request holds a quiz choice index, and select_quiz_choice throws for one outside
    // 1..due_review_choice. The request is cleared after the start, so a later load does not
    // retake again.
    if (quiz_state.retake_request > 0) {
        step([] { quiz_state.retake_wrong = 1; });
        step([this] { select_quiz_choice(quiz_state.retake_request); });
        step([this] { ui_.ask_missed_check->setChecked(true); });
        step([this] { start_the_quiz_from_command1(); });
        step([] { quiz_state.retake_request = 0; });
    }

    // Exams that fix their answers or their question order.
    step([this] { apply_restrictions(restricted_at_load(test_info.part_number)); });

    // A quiz that could not be recorded last time: say so, without stopping anything.
    step([this] { show_progress_paused_notice(this); });
}

// --- Options ----------------------------------------------------------------

quiz_options pick_a_quiz_window::read_options() const {
    // Each box becomes 1 or 0. The minutes stay as the raw text in the box.
    quiz_options o;
    o.show_when_wrong = box_value(ui_.answer_when_wrong_check);
    o.show_when_right = box_value(ui_.answer_when_right_check);
    o.timed = box_value(ui_.timed_quiz_check);
    o.minutes = ui_.time_amount_box->text();
    o.random_questions = box_value(ui_.random_questions_check);
    o.random_answers = box_value(ui_.random_answers_check);
    o.live_score = box_value(ui_.live_scoring_check);
    o.back_button = box_value(ui_.back_button_check);
    o.show_answer_count = box_value(ui_.show_answer_count_check);
    o.embed_media_player = box_value(ui_.embed_player_check);
    o.radio_for_single = ui_.radio_buttons_check->isChecked() ? -1 : 0;
    return o;
}

void pick_a_quiz_window::write_options(const quiz_options& o) {
    set_box(ui_.answer_when_wrong_check, o.show_when_wrong);
    set_box(ui_.answer_when_right_check, o.show_when_right);
    set_box(ui_.timed_quiz_check, o.timed);
    // Writing only when the text differs leaves an unchanged box with its editing state intact.
    if (ui_.time_amount_box->text() != o.minutes) {
        ui_.time_amount_box->setText(o.minutes);
    }
    set_box(ui_.random_questions_check, o.random_questions);
    set_box(ui_.random_answers_check, o.random_answers);
    set_box(ui_.live_scoring_check, o.live_score);
    set_box(ui_.back_button_check, o.back_button);
    set_box(ui_.show_answer_count_check, o.show_answer_count);
    set_box(ui_.embed_player_check, o.embed_media_player);
    set_box(ui_.radio_buttons_check, o.radio_for_single);
}

void pick_a_quiz_window::show_minutes(bool visible) {
    ui_.time_amount_box->setVisible(visible);
    ui_.minutes_label->setVisible(visible);
    ui_.time_amount_bar->setVisible(visible);
}

void pick_a_quiz_window::apply_restrictions(const restricted_boxes& boxes) {
    // A restricted box is unchecked and disabled. A false flag leaves the box as it is, and no
    // code in this window enables these boxes again.
    const auto restrict_box = [](QCheckBox* box, bool restricted) {
        if (restricted) {
            box->setChecked(false);
            box->setEnabled(false);
        }
    };
    restrict_box(ui_.random_answers_check, boxes.random_answers);
    restrict_box(ui_.show_answer_count_check, boxes.showhowmanyanswers);
    restrict_box(ui_.random_questions_check, boxes.random_questions);
}

void pick_a_quiz_window::save_settings_click() {
    save_settings(read_options());
}

void pick_a_quiz_window::learning_mode_click() {
    // Reads the current boxes, lets apply_learning_mode adjust them, and writes them back before
    // telling the student.
    quiz_options options = read_options();
    apply_learning_mode(options);
    write_options(options);
    services().dialogs().message(QStringLiteral("User Settings have been changed to enhance learning."),
                                 buttons::ok, QStringLiteral("User Settings"));
}

void pick_a_quiz_window::simulator_mode_click() {
    quiz_options options = read_options();
    apply_simulator_mode(options);
    write_options(options);
    services().dialogs().message(
        QStringLiteral("User Settings have been changed to simulate the actual exam."), buttons::ok);
}

// --- Quiz choice and start --------------------------------------------------

int pick_a_quiz_window::selected_quiz_choice() const {
    // Returns the first checked choice, or 0 when none is checked.
    for (int k = 1; k <= due_review_choice; ++k) {
        if (ui_.quiz_choice_buttons[k]->isChecked()) {
            return k;
        }
    }
    return 0;
}

void pick_a_quiz_window::which_quiz_click(int index) {
    // The caption and the count sit in separate failure guards, so a failed caption still lets the
    // count update. The due-review choice asks exactly as many questions as are due. Every other
    // choice derives its count from the total shown in the label.
    ignore_failure([&] { ui_.start_quiz_button->setText(start_button_caption(index)); });
    ignore_failure([&] {
        const int count =
            index == due_review_choice
                ? static_cast<int>(due_.question_slots.size())
                : ask_count_for_choice(index, whole_number_value(ui_.total_questions_label->text()));
        ui_.ask_count_box->setText(QString::number(count));
    });
}

void pick_a_quiz_window::select_quiz_choice(int index) {
    // setChecked does not emit clicked, so which_quiz_click is called directly to update the
    // caption and the count.
    if (index < 1 || index > due_review_choice) {
        throw run_error(error_number::subscript_out_of_range);
    }
    ui_.quiz_choice_buttons[index]->setChecked(true);
    which_quiz_click(index);
}

void pick_a_quiz_window::ask_count_spin(int position) {
    // A typed count is bounded first, so the spin steps from a valid number. The new position is
    // recorded even when the count could not be worked out.
    settle_ask_count();
    ignore_failure([&] {
        const int n = whole_number_value(ui_.ask_count_box->text());
        const int choice = selected_quiz_choice();
        const int count = within_due(spin_ask_count(n, position, ask_count_position_, choice), choice);
        ui_.ask_count_box->setText(QString::number(count));
    });
    ask_count_position_ = position;
}

// The review of due questions never asks more than are due.
int pick_a_quiz_window::within_due(int count, int choice) const {
    // For example, a count of 50 with 12 due slots gives 12, but only for the due-review choice.
    return choice == due_review_choice ? std::min(count, static_cast<int>(due_.question_slots.size()))
                                       : count;
}

// A typed count goes within the arrows' bounds once the student moves on.
void pick_a_quiz_window::settle_ask_count() {
    // An untouched box is left alone. The flag is cleared afterwards even if the guarded work
    // failed before setText, so one typed count is settled only once.
    if (!ui_.ask_count_box->isModified()) {
        return;
    }
    ignore_failure([this] {
        const int typed = whole_number_value(ui_.ask_count_box->text());
        const int choice = selected_quiz_choice();
        ui_.ask_count_box->setText(QString::number(within_due(bounded_ask_count(typed, choice), choice)));
    });
    ui_.ask_count_box->setModified(false);
}

// Up and Down in the count step it as the arrows do, Page Up and Page Down by ten.
bool pick_a_quiz_window::step_ask_count_by_key(int key) {
    // Page Up runs ten single steps of the bar, and each step goes through valueChanged to
    // ask_count_spin. Any key other than the four listed returns false, so eventFilter lets the
    // box handle it normally.
    const int steps = key == Qt::Key_PageUp || key == Qt::Key_PageDown ? 10 : 1;
    const bool raise = key == Qt::Key_Up || key == Qt::Key_PageUp;
    if (!raise && key != Qt::Key_Down && key != Qt::Key_PageDown) {
        return false;
    }
    for (int i = 0; i < steps; ++i) {
        // The upper arrow raises the count.
        ui_.ask_count_bar->triggerAction(raise ? QAbstractSlider::SliderSingleStepSub
                                               : QAbstractSlider::SliderSingleStepAdd);
    }
    // The keys never wear the spin out: it rests in its middle again.
    const QSignalBlocker quiet(ui_.ask_count_bar);
    ui_.ask_count_bar->setValue(ask_count_spin_rest);
    ask_count_position_ = ask_count_spin_rest;
    return true;
}

void pick_a_quiz_window::exam_option_click(int index) {
    // Each step has its own failure guard, so a failed load of the exam option still refreshes the
    // totals and the category list.
    ignore_failure([&] { load_exam_option(index); });
    ignore_failure([] { quiz_state.pool_size = test_info.question_count; });
    ignore_failure(
        [this] { ui_.exam_option_total_label->setText(QString::number(test_info.question_count)); });
    ignore_failure([this] { ui_.total_questions_label->setText(QString::number(test_info.question_count)); });
    ignore_failure([this] { refill_categories(); });
    if (!loading_) {
        ignore_failure([this] { refresh_due_review(); });
    }
}

void pick_a_quiz_window::refresh_due_review() {
    // due_ starts empty and keeps that value if the link is unset or throws. The due choice is
    // enabled only when questions are due, and hidden when the caption is empty.
    due_refresh_timer_->stop();
    due_ = due_review();
    if (due_review_link()) {
        ignore_failure([this] {
            due_ = due_review_link()(ui_.student_name_box->text(), services().clock().now().date());
        });
    }
    QRadioButton* choice = ui_.quiz_choice_buttons[due_review_choice];
    const QString caption = due_review_caption(due_);
    const bool offered = !due_.question_slots.empty();
    choice->setText(caption);
    choice->setEnabled(offered);
    choice->setVisible(!caption.isEmpty());
    // A checked due choice that still has questions is selected again, so its count follows the
    // new number due.
    if (choice->isChecked()) {
        // Nothing left to review for this name: back to the first quiz.
        select_quiz_choice(offered ? due_review_choice : 1);
    }
}

void pick_a_quiz_window::start_the_quiz_from_command1() {
    // First, exams that fix their answers or their question order.
    ignore_failure([this] { apply_restrictions(restricted_at_start(test_info.product_code)); });

    // The count is settled before it is read, so a count still being typed reaches the start
    // already bounded.
    quiz_start_inputs inputs;
    inputs.choice = selected_quiz_choice();
    settle_ask_count();
    inputs.ask_count = ui_.ask_count_box->text();
    inputs.typed_name = ui_.student_name_box->text();
    inputs.askwrong = ui_.ask_missed_check->isChecked();
    inputs.due_slots = due_.question_slots;
    inputs.options = read_options();

    quiz_start_hooks hooks;
    // The hooks let run_quiz_start change the cursor, hide this window and ask other windows to
    // open, without seeing this class.
    hooks.browser_problem = [] { return browser_module_problem(); };
    hooks.show_hourglass = [this] { setCursor(Qt::WaitCursor); };
    hooks.open_question_window = [this] { emit question_window_requested(); };
    hooks.show_first_question = [this] { emit first_question_requested(); };
    hooks.restore_pointer = [this] { unsetCursor(); };
    hooks.hide_setup_window = [this] { hide(); };

    if (run_quiz_start(inputs, hooks) == start_outcome::nothing_wrong) {
        // Nothing to retake: the question window goes out of sight and the student
        // is back in the set-up window.
        emit question_window_unneeded();
        // If the window was hidden during the start, it is placed by the saved set-up placement
        // before it is shown again.
        unsetCursor();
        if (!isVisible()) {
            place_window(this, setting::place_setup_window, test_info.part_number);
            show();
        }
    }
}

void pick_a_quiz_window::start_category_quiz() {
    // Selects quiz choice 5 and clears Ask Missed. The names go out in the order of the to-ask
    // list, and the quiz starts only when prepare_category_quiz returns true.
    ignore_failure([this] { select_quiz_choice(5); });
    ignore_failure([this] { ui_.ask_missed_check->setChecked(false); });
    QStringList to_ask;
    for (int i = 0; i < ui_.categories_to_ask_list->count(); ++i) {
        to_ask << ui_.categories_to_ask_list->item(i)->text();
    }
    if (prepare_category_quiz(to_ask)) {
        start_the_quiz_from_command1();
    }
}

// --- Categories -------------------------------------------------------------

void pick_a_quiz_window::refill_categories() {
    // Every category goes back into the to-ask list, up to category_name_slots names, indexed from
    // 1. activate calls this, so category moves are undone on each activation from the program
    // window.
    ignore_failure([this] { ui_.categories_to_ask_list->clear(); });
    ignore_failure([this] { ui_.categories_not_to_ask_list->clear(); });
    const int count = std::min<int>(category_table.category_count, category_name_slots);
    for (int c = 1; c <= count; ++c) {
        ignore_failure([&] { ui_.categories_to_ask_list->addItem(category_table.category_names[c]); });
    }
}

void pick_a_quiz_window::add_the_cats() {
    // Focus stays on the source list so the student can keep moving entries from it.
    move_selected_entries(ui_.categories_not_to_ask_list, ui_.categories_to_ask_list);
    ui_.categories_not_to_ask_list->setFocus();
}

void pick_a_quiz_window::remove_the_cats() {
    move_selected_entries(ui_.categories_to_ask_list, ui_.categories_not_to_ask_list);
    ui_.categories_to_ask_list->setFocus();
}

void pick_a_quiz_window::move_all(QListWidget* from, QListWidget* to) {
    ignore_failure([&] { move_all_entries(from, to); });
}

// --- Flash cards and study saver ----------------------------------------------

void pick_a_quiz_window::start_flash_cards() {
    services().dialogs().message(
        QStringLiteral(
            "Flash Cards are an additional study tool included free with Zelto Tests.  Flash Cards show "
            "you ONLY the question (no possible answers, exhibits, or diagrams).  NOTE:  Some questions "
            "may not make sense in this mode, which may require the use of regular testing mode."),
        buttons::ok, QStringLiteral("Zelto Flash Cards"));
    // After the notice, the flash-card request is emitted and this form is unloaded.
    ignore_failure([this] { emit flash_cards_requested(); });
    forms::unload(forms::pick_a_quiz);
}

void pick_a_quiz_window::install_saver() {
    // The emit runs even if saving the target fails, since each step has its own guard.
    ignore_failure([] {
        save_study_saver_target(test_info.part_number, program_folders.app_folder,
                                QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    });
    ignore_failure([this] { emit saver_install_requested(); });
}

void pick_a_quiz_window::save_saver_configuration() {
    // Passes the label texts, which the bars keep in step.
    save_study_saver_configuration(ui_.answers_delay_label->text(), ui_.correct_delay_label->text(),
                                   ui_.saver_random_check->isChecked());
}

// --- Menus and frame ----------------------------------------------------------

void pick_a_quiz_window::exit_program() {
    // Only Yes ends the program, with exit code 0.
    if (services().dialogs().message(QStringLiteral("Are you sure you want to exit the program?"),
                                     buttons::yes_no, QStringLiteral("Exit Program?")) == answer::no) {
        return;
    }
    services().end_program(0);
}

void pick_a_quiz_window::show_about() {
    ignore_failure([this] { emit about_requested(); });
    // Runs the activation steps after asking for the About box.
    activate();
}

void pick_a_quiz_window::check_for_upgrade() {
    // The action is disabled and the wait cursor is shown while the fetch runs, and both are
    // restored before any result is looked at.
    ui_.check_for_update_action->setEnabled(false);
    setCursor(Qt::WaitCursor);
    QString module_failure;
    const QString fetched =
        fetch_release_text(QUrl(site_url() + QStringLiteral("/Version.txt")), 5000, &module_failure);
    unsetCursor();
    ui_.check_for_update_action->setEnabled(true);
    // A non-empty module failure means the fetch could not run at all, so the student is told why
    // and nothing is judged.
    if (!module_failure.isEmpty()) {
        services().dialogs().message(
            program_module_message(QStringLiteral("The check for updates cannot run"), module_failure),
            buttons::ok);
        return;
    }

    // The local copy is kept for reference; the verdict comes from the same text, so
    // a program folder that cannot be written does not pass for a lost connection.
    ignore_failure([&] { write_release_copy(release_copy_path(program_folders.app_folder), fetched); });
    const update_verdict verdict =
        judge_release(newest_release_line(release_copy_text(fetched)), test_info.release);
    // Only an available update offers OK and Cancel; OK opens the download page for this part
    // number. Every other verdict shows a plain message.
    if (verdict == update_verdict::update_available) {
        if (services().dialogs().message(update_message(verdict), buttons::ok_cancel, update_title) ==
            answer::ok) {
            ignore_failure(
                [this] { open_document(this, download_page(test_info.part_number), show_normal); });
        }
        return;
    }
    services().dialogs().message(update_message(verdict), buttons::ok);
}

void pick_a_quiz_window::activate() {
    // Refills the category lists and puts focus on Start, each as a logged step.
    const logged_steps step(QStringLiteral("pick_a_quiz form Activate()"), unit);
    step([this] { refill_categories(); });
    step([this] { ui_.start_quiz_button->setFocus(); });
}

bool pick_a_quiz_window::event(QEvent* event) {
    // The base class handles the event first. activate runs only for an activation that came from
    // the program window.
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && activation_from_program_window(this)) {
        activate();
    }
    return handled;
}

bool pick_a_quiz_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_.ask_count_box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only unmodified Up, Down, Page Up and Page Down are consumed; everything else reaches
        // the box.
        if (key->modifiers() == Qt::NoModifier && step_ask_count_by_key(key->key())) {
            return true;
        }
    }
    // A double-click moves the selected entries to the other list, just as the buttons do.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == ui_.categories_to_ask_list->viewport()) {
            remove_the_cats();
            return true;
        }
        if (watched == ui_.categories_not_to_ask_list->viewport()) {
            add_the_cats();
            return true;
        }
    }
    // Clicking the saver title installs the study saver.
    if (watched == ui_.saver_title_label && event->type() == QEvent::MouseButtonRelease) {
        install_saver();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void pick_a_quiz_window::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Grows the window back to the constructor's minimum whenever either side falls below it.
    const QSize smallest(twips(9780), twips(6795));
    if (width() < smallest.width() || height() < smallest.height()) {
        resize(size().expandedTo(smallest));
    }
}

void pick_a_quiz_window::closeEvent(QCloseEvent* event) {
    // Closing the set-up window ends the program: Unload, then Terminate.
    event->accept();
    emit exit_requested();
}

} // namespace zelto
