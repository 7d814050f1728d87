#pragma once

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace zelto {

// Every control and menu item of the set-up window, by the name it is known by.
// Arrays are indexed as the controls are numbered (entry 0 unused).
struct pick_a_quiz_controls {
    QTabWidget* tabs = nullptr;
    QWidget* general_tab = nullptr;
    QWidget* advanced_tab = nullptr;
    QWidget* categories_tab = nullptr;
    QWidget* saver_tab = nullptr;

    // General: quiz choice
    QGroupBox* quiz_frame = nullptr;
    std::array<QRadioButton*, 8> quiz_choice_buttons{}; // 7: "Due for Review", shown while offered
    QPushButton* start_quiz_button = nullptr;
    QCheckBox* ask_missed_check = nullptr;
    QLabel* total_questions_label = nullptr;
    QLabel* ask_count_label = nullptr;
    QLabel* questions_label = nullptr;
    QScrollBar* ask_count_bar = nullptr;
    QPushButton* back_to_exam_options_button = nullptr;
    // General: exam options of the multi-exam product
    QGroupBox* exam_option_frame = nullptr;
    std::array<QRadioButton*, 4> exam_option_buttons{};
    QLabel* exam_option_total_label = nullptr;
    QPushButton* exam_option_next_button = nullptr;
    // General: student and history
    QLabel* logo_label = nullptr;
    QLineEdit* student_name_box = nullptr;
    QPushButton* save_settings_button = nullptr;
    QPushButton* reset_history_button = nullptr;

    // Advanced Options
    QCheckBox* answer_when_wrong_check = nullptr;
    QCheckBox* answer_when_right_check = nullptr;
    QCheckBox* timed_quiz_check = nullptr;
    QLineEdit* time_amount_box = nullptr;
    QLabel* minutes_label = nullptr;
    QScrollBar* time_amount_bar = nullptr;
    QCheckBox* random_questions_check = nullptr;
    QCheckBox* random_answers_check = nullptr;
    QCheckBox* live_scoring_check = nullptr;
    QCheckBox* back_button_check = nullptr;
    QCheckBox* show_answer_count_check = nullptr;
    QCheckBox* embed_player_check = nullptr;
    QCheckBox* radio_buttons_check = nullptr;
    QPushButton* advanced_save_settings_button = nullptr;
    QPushButton* restore_defaults_button = nullptr;
    QPushButton* simulator_mode_button = nullptr;
    QPushButton* flash_cards_button = nullptr;

    // Select Categories
    QListWidget* categories_to_ask_list = nullptr;
    QListWidget* categories_not_to_ask_list = nullptr;
    QPushButton* remove_category_button = nullptr;
    QPushButton* remove_all_categories_button = nullptr;
    QPushButton* add_category_button = nullptr;
    QPushButton* add_all_categories_button = nullptr;
    QPushButton* start_category_quiz_button = nullptr;
    QLabel* all_quizzes_note = nullptr;

    // Zelto Study Saver
    QLabel* saver_title_label = nullptr;
    QPushButton* set_default_saver_button = nullptr;
    QGroupBox* saver_config_frame = nullptr;
    QLabel* saver_config_title = nullptr;
    QCheckBox* saver_random_check = nullptr;
    QLabel* answers_delay_label = nullptr;
    QScrollBar* answers_delay_bar = nullptr;
    QLabel* correct_delay_label = nullptr;
    QScrollBar* correct_delay_bar = nullptr;
    QPushButton* save_saver_config_button = nullptr;

    // Menus
    QAction* save_settings_action = nullptr;
    QAction* exit_action = nullptr;
    QAction* view_history_action = nullptr;
    QAction* email_history_action = nullptr;
    QAction* reset_history_action = nullptr;
    QAction* simulator_mode_action = nullptr;
    QAction* learning_mode_action = nullptr;
    QAction* check_for_update_action = nullptr;
    QAction* menu_save_settings_action = nullptr;
    QAction* contents_action = nullptr;
    QAction* about_action = nullptr;
};

// Builds the tabs, their controls and the menu bar into the window, with every
// caption, tooltip, default and grouping; connects nothing.
void build_pick_a_quiz_controls(QMainWindow* window, pick_a_quiz_controls& ui);

// Tab positions in the tab control.
inline constexpr int general_tab_index = 0;
inline constexpr int advanced_tab_index = 1;
inline constexpr int categories_tab_index = 2;
inline constexpr int saver_tab_index = 3;

} // namespace zelto
