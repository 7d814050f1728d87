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
    std::array<QRadioButton*, 7> which_quiz{};
    QPushButton* Command1 = nullptr;
    QCheckBox* askwrong = nullptr;
    QLabel* howmany = nullptr;
    QLabel* howmanyq = nullptr;
    QLabel* questions_label = nullptr;
    QScrollBar* VScroll2 = nullptr;
    QPushButton* cmdbackccna = nullptr;
    // General: exam options of the multi-exam product
    QGroupBox* frmCCNASelect = nullptr;
    std::array<QRadioButton*, 4> CCNA_Select{};
    QLabel* lblHowMany = nullptr;
    QPushButton* cmdNextButton = nullptr;
    // General: student and history
    QLabel* Picture1 = nullptr;
    QLineEdit* txtstudentname = nullptr;
    QPushButton* savesettings = nullptr;
    QPushButton* cmd_reset_user_history = nullptr;

    // Advanced Options
    QCheckBox* answer_when_wrong = nullptr;
    QCheckBox* answer_when_right = nullptr;
    QCheckBox* timeron = nullptr;
    QLineEdit* timeamount = nullptr;
    QLabel* lblmin = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QCheckBox* random_questions = nullptr;
    QCheckBox* random_answers = nullptr;
    QCheckBox* scoregraph = nullptr;
    QCheckBox* backb = nullptr;
    QCheckBox* showhowmanyanswers = nullptr;
    QCheckBox* chkEmbed = nullptr;
    QCheckBox* chkRadio = nullptr;
    QPushButton* cmdSaveSet = nullptr;
    QPushButton* restore_defaults = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* cmd_flashcards = nullptr;

    // Select Categories
    QListWidget* lst_cats_to_ask = nullptr;
    QListWidget* lst_cats_not_to_ask = nullptr;
    QPushButton* cmd_remove_cat = nullptr;
    QPushButton* cmd_remove_all_cat = nullptr;
    QPushButton* cmd_add_cat = nullptr;
    QPushButton* cmd_add_all_cat = nullptr;
    QPushButton* cmd_start_cat_quiz = nullptr;
    QLabel* Label4 = nullptr;

    // Zelto Study Saver
    QLabel* Label12 = nullptr;
    QPushButton* cmdSet = nullptr;
    QGroupBox* saver_config_frame = nullptr;
    QLabel* Label14 = nullptr;
    QCheckBox* chkRandom = nullptr;
    QLabel* lbldisplayans = nullptr;
    QScrollBar* VScroll4 = nullptr;
    QLabel* lbldisplaycorr = nullptr;
    QScrollBar* VScroll3 = nullptr;
    QPushButton* cmdok = nullptr;

    // Menus
    QAction* mnu_savesettings = nullptr;
    QAction* menu_exit = nullptr;
    QAction* mnu_viewtestscorehistory = nullptr;
    QAction* mnu_emailtestscorehistory = nullptr;
    QAction* mnu_resetuserhistory = nullptr;
    QAction* mnu_simulatormode = nullptr;
    QAction* mnu_learningmode = nullptr;
    QAction* mnu_check_for_upgrade123 = nullptr;
    QAction* cmd_save_settings = nullptr;
    QAction* menu_contents = nullptr;
    QAction* menu_about = nullptr;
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
