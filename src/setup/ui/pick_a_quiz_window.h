#pragma once

#include "setup/option_settings.h"
#include "setup/ui/pick_a_quiz_controls.h"
#include "spaced_review/due_for_review.h"

#include <QMainWindow>

class QListWidget;
class QTimer;

namespace zelto {

struct restricted_boxes;

// The set-up window "Start the QUIZ": quiz choice, options, categories, study saver.
class pick_a_quiz_window : public QMainWindow {
    Q_OBJECT
  public:
    explicit pick_a_quiz_window(QWidget* parent = nullptr);
    ~pick_a_quiz_window() override; // the Unload step: the navigator unloads the start window too

    // The Load step. A pending retake (retake_request) starts its quiz here.
    void load();
    bool loading() const { return loading_; }

    // Public operations.
    void start_the_quiz_from_command1();
    void add_the_cats();
    void remove_the_cats();

    // The Activate step: the category lists refilled, the focus on the start button.
    void activate();

    // The entry points of the menus and buttons.
    void save_settings_click();
    void learning_mode_click();
    void simulator_mode_click();
    void check_for_upgrade();
    void exit_program();
    void show_about();

    const pick_a_quiz_controls& controls() const { return ui_; }

  signals:
    void about_requested();
    // The window was closed: the start window goes, then the program ends.
    void exit_requested();
    // A quiz is being started: a fresh question window is to be loaded and shown,
    // then (once the questions are chosen) its first question shown.
    void question_window_requested();
    void first_question_requested();
    // The start found nothing to retake: the question window goes out of sight.
    void question_window_unneeded();
    // The flash-card button (after its notice): the flash cards are to be opened;
    // this window is unloaded right after.
    void flash_cards_requested();
    // The study saver is to be installed as the desktop's screen saver (its target
    // has been saved).
    void saver_install_requested();
    // Reset User History was confirmed and the history files are gone: the attempt
    // records of the student and exam in use are to be cleared too.
    void student_records_reset();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void connect_controls();
    quiz_options read_options() const;
    void write_options(const quiz_options& options);
    void show_minutes(bool visible);
    void apply_restrictions(const restricted_boxes& boxes);
    int selected_quiz_choice() const;

    void which_quiz_click(int index);
    void select_quiz_choice(int index); // sets the option and runs its Click
    void ask_count_spin(int position);
    void settle_ask_count();
    int within_due(int count, int choice) const;
    bool step_ask_count_by_key(int key);
    void exam_option_click(int index);
    void refill_categories();
    // The "Due for Review" choice for the student now named, on the clock's date.
    void refresh_due_review();
    void move_all(QListWidget* from, QListWidget* to);
    void start_category_quiz();
    void start_flash_cards();
    void install_saver();
    void save_saver_configuration();

    pick_a_quiz_controls ui_;
    int ask_count_position_ = 0; // VScroll2's remembered position
    bool loading_ = false;
    due_review due_;                      // what the "Due for Review" choice asks
    QTimer* due_refresh_timer_ = nullptr; // a pause in typing the name, then refresh
};

} // namespace zelto
