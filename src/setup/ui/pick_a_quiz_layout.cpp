/*
 * Builds the set-up window's four tabs, their controls and the menu bar, giving every widget its
 * object name and storing its pointer in pick_a_quiz_controls so the window can find and connect
 * them afterwards. build_pick_a_quiz_controls creates the tab pages first, then runs one builder
 * per tab, each filling only its own page and its part of the struct; the menus come last. Small
 * helpers create, name, caption and tip each widget. The checked states, positions and hidden
 * controls set here are the defaults the window shows until saved settings are restored into them,
 * and only the Progress menu item gets a connection here.
 */
#include "setup/ui/pick_a_quiz_controls.h"

#include "content/bank_loader.h"
#include "shell/progress_links.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelto {

namespace {

// Setting the object name and returning the same pointer lets creation, naming and storing in the
// struct fit in one expression; the names are the ones the rest of the program knows the controls
// by.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Auto-default is turned off so a push button does not become the default button merely by taking
// the focus; the exam option's Next button is the only one marked default.
QPushButton* button(QWidget* parent, const char* name, const QString& caption,
                    const QString& tip = QString()) {
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QCheckBox* check_box(QWidget* parent, const char* name, const QString& caption,
                     const QString& tip = QString()) {
    auto* box = named(new QCheckBox(caption, parent), name);
    box->setToolTip(tip);
    return box;
}

// Labels are plain text so captions show exactly as written; a name is given only to labels the
// window reads or changes, and unnamed ones are fixed captions.
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (name) {
        l->setObjectName(QString::fromLatin1(name));
    }
    return l;
}

// A vertical scroll bar used as a pair of spin arrows.
QScrollBar* spin_bar(QWidget* parent, const char* name) {
    // The 17 by 34 size shows just the two arrows; single and page step are both 1, so a click on
    // an arrow or on the trough moves the position by exactly one.
    auto* bar = named(new QScrollBar(Qt::Vertical, parent), name);
    bar->setFixedSize(17, 34);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

// The action is created and owned by the menu; the object name is set on the returned action.
QAction* menu_item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void build_general_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.general_tab;
    auto* grid = new QGridLayout(tab);
    // The stretch factors 3 and 2 give the quiz column three fifths of any spare width and the
    // student column two fifths.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    // Quiz choice; the exam-option frame lies over it in the same cell.
    ui.quiz_frame = named(new QGroupBox(QStringLiteral("Select a Quiz"), tab), "Frame1");
    auto* quiz = new QGridLayout(ui.quiz_frame);
    const QString quiz_tip = QStringLiteral("Each Quiz contains 50+ Questions");
    // Entry 0 is empty so that index k matches the control number in the name, as
    // quiz_choice_buttons is indexed.
    const char* const quiz_names[] = {
        "", "which_quiz_1", "which_quiz_2", "which_quiz_3", "which_quiz_4", "which_quiz_5", "which_quiz_6"};
    const QString quiz_captions[] = {QString(),
                                     QStringLiteral("Quiz &A"),
                                     QStringLiteral("Quiz &B"),
                                     QStringLiteral("Quiz &C"),
                                     QStringLiteral("Quiz &D"),
                                     QStringLiteral("Ask ALL Questions"),
                                     QStringLiteral("Final Exam")};
    // Only choices 1 to 6 are created here with captions; choice 7 is created further down without
    // one.
    for (int k = 1; k <= 6; ++k) {
        ui.quiz_choice_buttons[k] = named(new QRadioButton(quiz_captions[k], ui.quiz_frame), quiz_names[k]);
        ui.quiz_choice_buttons[k]->setToolTip(quiz_tip);
    }
    // Quiz A starts selected, which matches the "-A-" in the start button's caption.
    ui.quiz_choice_buttons[1]->setChecked(true);
    quiz->addWidget(ui.quiz_choice_buttons[1], 0, 0);
    quiz->addWidget(ui.quiz_choice_buttons[2], 0, 1);
    quiz->addWidget(ui.quiz_choice_buttons[3], 1, 0);
    quiz->addWidget(ui.quiz_choice_buttons[4], 1, 1);
    // Final Exam spans both columns in row 2, while Ask ALL Questions is placed only after the
    // "OR" label in row 6, so the layout order differs from the numbering.
    quiz->addWidget(ui.quiz_choice_buttons[6], 2, 0, 1, 2);

    auto* total = new QHBoxLayout;
    total->addWidget(label(ui.quiz_frame, QStringLiteral("Total Questions:")));
    // The total is left empty here and filled by the window.
    ui.total_questions_label = label(ui.quiz_frame, QString(), "howmany");
    total->addWidget(ui.total_questions_label);
    total->addStretch();
    quiz->addLayout(total, 3, 0, 1, 2);

    auto* ask = new QHBoxLayout;
    ask->addWidget(label(ui.quiz_frame, QStringLiteral("Ask")));
    ui.ask_count_label = label(ui.quiz_frame, QString(), "howmanyq");
    ui.ask_count_label->setMinimumWidth(28);
    ui.ask_count_label->setAlignment(Qt::AlignCenter);
    ui.ask_count_label->setFrameShape(QFrame::StyledPanel);
    ask->addWidget(ui.ask_count_label);
    ui.ask_count_bar = spin_bar(ui.quiz_frame, "VScroll2");
    // The range 0..2000 brackets ask_count_spin_rest (1000), so a one-step move either way from
    // that remembered position stays inside the bar's range.
    ui.ask_count_bar->setRange(0, 2000);
    ask->addWidget(ui.ask_count_bar);
    ui.questions_label = label(ui.quiz_frame, QStringLiteral("&Questions"), "Label3");
    // AutoText makes the "&" a mnemonic, and the buddy sends Alt+Q to the spin bar, since the
    // count label itself cannot take the focus.
    ui.questions_label->setTextFormat(Qt::AutoText);
    ui.questions_label->setBuddy(ui.ask_count_bar);
    ask->addWidget(ui.questions_label);
    ask->addStretch();
    quiz->addLayout(ask, 4, 0, 1, 2);
    quiz->addWidget(label(ui.quiz_frame, QStringLiteral("OR"), "Label2"), 5, 0);
    quiz->addWidget(ui.quiz_choice_buttons[5], 6, 0, 1, 2);
    // Offered only to a student with questions scheduled for review; hidden, its row
    // takes no room.
    ui.quiz_choice_buttons[7] = named(new QRadioButton(ui.quiz_frame), "which_quiz_7");
    ui.quiz_choice_buttons[7]->setToolTip(
        QStringLiteral("Asks the questions your review schedule has come due, the longest overdue first."));
    ui.quiz_choice_buttons[7]->setVisible(false);
    quiz->addWidget(ui.quiz_choice_buttons[7], 7, 0, 1, 2);

    // The "&e" in the caption gives the box Alt+E.
    ui.ask_missed_check = check_box(
        ui.quiz_frame, "askwrong", QStringLiteral("Only ask qu&estions answered incorrectly last time."),
        QStringLiteral("If you have taken this quiz before, this option will only ask the "
                       "questions you got wrong last time."));
    quiz->addWidget(ui.ask_missed_check, 8, 0, 1, 2);

    auto* start = new QHBoxLayout;
    ui.start_quiz_button = button(ui.quiz_frame, "Command1", QStringLiteral("&Start Quiz -A-"),
                                  QStringLiteral("Starts the actual quiz"));
    // The start button is made bold and at least 150 pixels wide.
    QFont bold = ui.start_quiz_button->font();
    bold.setBold(true);
    ui.start_quiz_button->setFont(bold);
    ui.start_quiz_button->setMinimumWidth(150);
    start->addWidget(ui.start_quiz_button);
    ui.back_to_exam_options_button =
        button(ui.quiz_frame, "cmdbackccna", QStringLiteral("Back to Select Test"));
    // The back-to-select-test button starts hidden.
    ui.back_to_exam_options_button->setVisible(false);
    start->addWidget(ui.back_to_exam_options_button);
    start->addStretch();
    quiz->addLayout(start, 9, 0, 1, 2);
    // The stretch on the empty row 10 keeps the frame's rows packed at the top.
    quiz->setRowStretch(10, 1);
    // The quiz frame spans rows 0 and 1 of column 0; the exam-option frame below is placed in the
    // same cell.
    grid->addWidget(ui.quiz_frame, 0, 0, 2, 1);

    ui.exam_option_frame =
        named(new QGroupBox(QStringLiteral("Select an Exam Option"), tab), "frmCCNASelect");
    // Filling its background makes the exam-option frame, once visible, hide the quiz frame's
    // controls beneath it in the shared cell.
    ui.exam_option_frame->setAutoFillBackground(true);
    auto* options = new QVBoxLayout(ui.exam_option_frame);
    // Three exam options, indexed from 1 like the quiz choices; their captions come from
    // exam_option_caption.
    const char* const option_names[] = {"", "CCNA_Select_1", "CCNA_Select_2", "CCNA_Select_3"};
    for (int k = 1; k <= 3; ++k) {
        ui.exam_option_buttons[k] =
            named(new QRadioButton(exam_option_caption(k), ui.exam_option_frame), option_names[k]);
        options->addWidget(ui.exam_option_buttons[k]);
    }
    ui.exam_option_buttons[1]->setChecked(true);
    auto* option_total = new QHBoxLayout;
    option_total->addWidget(label(ui.exam_option_frame, QStringLiteral("Total Questions:")));
    ui.exam_option_total_label = label(ui.exam_option_frame, QString(), "lblHowMany");
    option_total->addWidget(ui.exam_option_total_label);
    option_total->addStretch();
    options->addLayout(option_total);
    options->addStretch();
    ui.exam_option_next_button = button(ui.exam_option_frame, "cmdNextButton", QStringLiteral("&Next"));
    // Next is marked default and aligned to the right of the frame.
    ui.exam_option_next_button->setDefault(true);
    options->addWidget(ui.exam_option_next_button, 0, Qt::AlignRight);
    // Hidden at build, so the quiz frame is what the cell shows.
    ui.exam_option_frame->setVisible(false);
    grid->addWidget(ui.exam_option_frame, 0, 0, 2, 1);

    // The student.
    auto* side = new QVBoxLayout;
    ui.logo_label = label(tab, QString(), "Picture1");
    ui.logo_label->setAlignment(Qt::AlignCenter);
    ui.logo_label->setMinimumHeight(96);
    // Stretch factor 1 gives the logo all spare height in the side column.
    side->addWidget(ui.logo_label, 1);
    auto* name_label = label(tab, QStringLiteral("Enter Your Name:"), "Label1");
    side->addWidget(name_label);
    ui.student_name_box = named(new QLineEdit(tab), "txtstudentname");
    // "STUDENT" is the same default restore_first_options uses when no name is stored.
    ui.student_name_box->setText(QStringLiteral("STUDENT"));
    ui.student_name_box->setToolTip(QStringLiteral("Type your name here to keep a record of your scores"));
    side->addWidget(ui.student_name_box);
    ui.save_settings_button = button(tab, "savesettings", QStringLiteral("Sa&ve Settings"),
                                     QStringLiteral("This will remember your settings for next time."));
    side->addWidget(ui.save_settings_button);
    ui.reset_history_button = button(tab, "cmd_reset_user_history", QStringLiteral("Reset &User History"),
                                     QStringLiteral("This will clear the students history."));
    side->addWidget(ui.reset_history_button);
    // The side column spans rows 0 and 1 of column 1, beside the quiz frame.
    grid->addLayout(side, 0, 1, 2, 1);
}

void build_advanced_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.advanced_tab;
    // The tab is a two-by-two grid of option frames, then a row for the radio box and a row of
    // buttons.
    auto* grid = new QGridLayout(tab);

    auto* show = named(new QGroupBox(QStringLiteral("Show Correct Answers When I'm"), tab), "Frame2");
    auto* show_layout = new QHBoxLayout(show);
    ui.answer_when_wrong_check =
        check_box(show, "answer_when_wrong", QStringLiteral("&Wrong"),
                  QStringLiteral("Displays answer and explanation when question is answered wrong."));
    ui.answer_when_right_check =
        check_box(show, "answer_when_right", QStringLiteral("&Right"),
                  QStringLiteral("Displays answer and explanation when question is answered right."));
    show_layout->addWidget(ui.answer_when_wrong_check);
    show_layout->addWidget(ui.answer_when_right_check);
    show_layout->addStretch();
    grid->addWidget(show, 0, 0);

    const QString timer_tip = QStringLiteral("Limits the amount of time you have to take the quiz.");
    auto* timer = named(new QGroupBox(QStringLiteral("Timer Options:"), tab), "Frame3");
    auto* timer_layout = new QHBoxLayout(timer);
    // The timer tip is shared by the check box, the minutes box and the bar.
    ui.timed_quiz_check = check_box(timer, "timeron", QStringLiteral("&Timed Quiz"), timer_tip);
    timer_layout->addWidget(ui.timed_quiz_check);
    ui.time_amount_box = named(new QLineEdit(timer), "timeamount");
    ui.time_amount_box->setToolTip(timer_tip);
    ui.time_amount_box->setFixedWidth(44);
    timer_layout->addWidget(ui.time_amount_box);
    ui.minutes_label = label(timer, QStringLiteral("min."), "lblmin");
    timer_layout->addWidget(ui.minutes_label);
    ui.time_amount_bar = spin_bar(timer, "VScroll1");
    // With this range minutes_for_scroll_position gives 200 down to 1, never 0 or a negative
    // count.
    ui.time_amount_bar->setRange(0, 199);
    ui.time_amount_bar->setToolTip(timer_tip);
    timer_layout->addWidget(ui.time_amount_bar);
    timer_layout->addStretch();
    grid->addWidget(timer, 0, 1);

    auto* random = named(new QGroupBox(QStringLiteral("Randomization Options"), tab), "Frame4");
    auto* random_layout = new QVBoxLayout(random);
    ui.random_questions_check =
        check_box(random, "random_questions", QStringLiteral("Q&uestions"),
                  QStringLiteral("Randomizes the order in which the questions are asked."));
    ui.random_answers_check =
        check_box(random, "random_answers", QStringLiteral("A&nswers"),
                  QStringLiteral("Randomizes the order that the answers are displayed."));
    random_layout->addWidget(ui.random_questions_check);
    random_layout->addWidget(ui.random_answers_check);
    random_layout->addStretch();
    grid->addWidget(random, 1, 0);

    auto* other = named(new QGroupBox(QStringLiteral("Other Options"), tab), "Frame5");
    // The answer-count and embed boxes each span both columns of the frame.
    auto* other_layout = new QGridLayout(other);
    ui.live_scoring_check =
        check_box(other, "scoregraph", QStringLiteral("L&ive Scoring"),
                  QStringLiteral("Shows you your percentage correct as you take the quiz."));
    ui.back_button_check = check_box(other, "backb", QStringLiteral("Bac&k Button"),
                                     QStringLiteral("Allows you to review previously asked questions."));
    ui.show_answer_count_check =
        check_box(other, "showhowmanyanswers", QStringLiteral("Show &# of Answers"),
                  QStringLiteral("Tells you the number of correct answers for a question."));
    ui.embed_player_check =
        check_box(other, "chkEmbed", QStringLiteral("&Embed Media Player for Online Tutor Files"));
    other_layout->addWidget(ui.live_scoring_check, 0, 0);
    other_layout->addWidget(ui.back_button_check, 0, 1);
    other_layout->addWidget(ui.show_answer_count_check, 1, 0, 1, 2);
    other_layout->addWidget(ui.embed_player_check, 2, 0, 1, 2);
    grid->addWidget(other, 1, 1);

    auto* radio = new QHBoxLayout;
    radio->addWidget(label(tab, QStringLiteral("Use Radio Buttons for Single Answer Questions"), "Label5"));
    ui.radio_buttons_check = check_box(tab, "chkRadio", QStringLiteral("Yes"));
    radio->addWidget(ui.radio_buttons_check);
    radio->addStretch();
    grid->addLayout(radio, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    // A second Save Settings button; the window has four triggers for saving settings in all: two
    // buttons, the File menu item and the menu-bar action.
    ui.advanced_save_settings_button = button(tab, "cmdSaveSet", QStringLiteral("Sa&ve Settings"));
    ui.restore_defaults_button =
        button(tab, "restore_defaults", QStringLiteral("&Learning Mode (default)"),
               QStringLiteral("Shows full answer, allows back button and is not timed."));
    ui.simulator_mode_button = button(tab, "Command2", QStringLiteral("Simulator &Mode"),
                                      QStringLiteral("Simulates the real exam environment."));
    ui.flash_cards_button = button(
        tab, "cmd_flashcards", QStringLiteral("Flash Cards"),
        QStringLiteral("This presents the question in a flash card format, without displaying the answers."));
    // The flash-card button is bold and placed after the stretch, so it sits at the right end of
    // the row.
    QFont bold = ui.flash_cards_button->font();
    bold.setBold(true);
    ui.flash_cards_button->setFont(bold);
    buttons->addWidget(ui.advanced_save_settings_button);
    buttons->addWidget(ui.restore_defaults_button);
    buttons->addWidget(ui.simulator_mode_button);
    buttons->addStretch();
    buttons->addWidget(ui.flash_cards_button);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // The stretch on the empty row 4 keeps the rows above packed at the top.
    grid->setRowStretch(4, 1);

    // The designed values, in force until saved settings are restored.
    ui.answer_when_wrong_check->setChecked(true);
    // These checked states match every default of quiz_options, so copying the boxes before any
    // restore gives a default quiz_options.
    ui.random_answers_check->setChecked(true);
    ui.live_scoring_check->setChecked(true);
    ui.back_button_check->setChecked(true);
    ui.show_answer_count_check->setChecked(true);
    ui.radio_buttons_check->setChecked(true);
    ui.time_amount_box->setText(QStringLiteral("30"));
    // Position 170 is the one minutes_for_scroll_position turns into "30", so box and bar agree
    // before any restore.
    ui.time_amount_bar->setValue(170);
    // The minutes box, its label and its bar start hidden, with Timed Quiz clear.
    ui.time_amount_box->setVisible(false);
    ui.minutes_label->setVisible(false);
    ui.time_amount_bar->setVisible(false);
}

void build_categories_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.categories_tab;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(label(tab, QStringLiteral("Categories to Ask:"), "Label6"), 0, 0);
    grid->addWidget(label(tab, QStringLiteral("Categories NOT to Ask:"), "Label7"), 0, 2);
    ui.categories_to_ask_list = named(new QListWidget(tab), "lst_cats_to_ask");
    ui.categories_not_to_ask_list = named(new QListWidget(tab), "lst_cats_not_to_ask");
    for (QListWidget* list : {ui.categories_to_ask_list, ui.categories_not_to_ask_list}) {
        // Extended selection lets several categories be picked with Shift and Ctrl and moved
        // together; sorting stays off so entries keep the order in which they were appended.
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSortingEnabled(false);
    }
    grid->addWidget(ui.categories_to_ask_list, 1, 0);
    grid->addWidget(ui.categories_not_to_ask_list, 1, 2);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    // The ">" and ">>" captions point from the left list (to ask) toward the right one, and "<"
    // and "<<" back.
    ui.remove_category_button = button(tab, "cmd_remove_cat", QStringLiteral(">"));
    ui.remove_all_categories_button = button(tab, "cmd_remove_all_cat", QStringLiteral(">>"));
    ui.add_category_button = button(tab, "cmd_add_cat", QStringLiteral("<"));
    ui.add_all_categories_button = button(tab, "cmd_add_all_cat", QStringLiteral("<<"));
    for (QPushButton* b : {ui.remove_category_button, ui.remove_all_categories_button, ui.add_category_button,
                           ui.add_all_categories_button}) {
        // The four move buttons share a fixed width of 44 and sit between stretches, centred in
        // the middle column.
        b->setFixedWidth(44);
        moves->addWidget(b);
    }
    moves->addStretch();
    grid->addLayout(moves, 1, 1);

    ui.start_category_quiz_button =
        button(tab, "cmd_start_cat_quiz",
               QStringLiteral("Start Quiz, Asking Only Questions in Selected Categories"));
    // The category start button is bold and spans all three columns below the lists.
    QFont bold = ui.start_category_quiz_button->font();
    bold.setBold(true);
    ui.start_category_quiz_button->setFont(bold);
    grid->addWidget(ui.start_category_quiz_button, 2, 0, 1, 3);
    ui.all_quizzes_note =
        label(tab, QStringLiteral("Note:  Questions will be asked from all quizzes."), "Label4");
    grid->addWidget(ui.all_quizzes_note, 3, 0, 1, 3);
}

void build_saver_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.saver_tab;
    auto* column = new QVBoxLayout(tab);
    ui.saver_title_label = label(tab, QStringLiteral("Make This Test Your Screensaver"), "Label12");
    QFont big = ui.saver_title_label->font();
    big.setPointSize(24);
    big.setBold(true);
    ui.saver_title_label->setFont(big);
    // The title shows a pointing-hand cursor; any click handling is not set up here.
    ui.saver_title_label->setCursor(Qt::PointingHandCursor);
    column->addWidget(ui.saver_title_label, 0, Qt::AlignHCenter);
    ui.set_default_saver_button = button(tab, "cmdSet", QStringLiteral(" Set as &DEFAULT Screen Saver "));
    column->addWidget(ui.set_default_saver_button, 0, Qt::AlignHCenter);

    ui.saver_config_frame = named(new QGroupBox(tab), "Frame6");
    auto* config = new QGridLayout(ui.saver_config_frame);
    ui.saver_config_title =
        label(ui.saver_config_frame, QStringLiteral("Configure Your Zelto Study Saver"), "Label14");
    QFont heading = ui.saver_config_title->font();
    heading.setBold(true);
    ui.saver_config_title->setFont(heading);
    config->addWidget(ui.saver_config_title, 0, 0, 1, 3);
    ui.saver_random_check =
        check_box(ui.saver_config_frame, "chkRandom", QStringLiteral("Randomize Questions"));
    config->addWidget(ui.saver_random_check, 1, 0, 1, 3);

    // delay_row builds one row of the saver frame: a framed number label, a spin bar and a
    // caption, handing the label and bar back through references into ui.
    const auto delay_row = [&](int row, QLabel*& number, const char* number_name, QScrollBar*& bar,
                               const char* bar_name, const QString& text) {
        number = label(ui.saver_config_frame, QString(), number_name);
        number->setMinimumWidth(28);
        number->setAlignment(Qt::AlignCenter);
        number->setFrameShape(QFrame::StyledPanel);
        config->addWidget(number, row, 0);
        bar = spin_bar(ui.saver_config_frame, bar_name);
        // The upper arrow counts up; the number never goes below 1.
        bar->setInvertedAppearance(true);
        bar->setInvertedControls(true);
        // The range starts at 1, the lowest number either delay can show.
        bar->setRange(1, 32767);
        config->addWidget(bar, row, 1);
        config->addWidget(label(ui.saver_config_frame, text), row, 2);
    };
    // Row 2 takes VScroll4 for the answers delay and row 3 VScroll3 for the correct-answer delay;
    // the bar numbers run opposite to the rows.
    delay_row(2, ui.answers_delay_label, "lbldisplayans", ui.answers_delay_bar, "VScroll4",
              QStringLiteral("seconds before displaying answers"));
    delay_row(3, ui.correct_delay_label, "lbldisplaycorr", ui.correct_delay_bar, "VScroll3",
              QStringLiteral("seconds before displaying correct answer(s)"));
    config->setColumnStretch(2, 1);

    // The save box is nested inside the config frame, in row 4 under the two delay rows.
    auto* save =
        named(new QGroupBox(QStringLiteral("Click Here to Save Your Configuration"), ui.saver_config_frame),
              "Frame7");
    auto* save_layout = new QHBoxLayout(save);
    ui.save_saver_config_button = button(save, "cmdok", QStringLiteral("Save Configuration"));
    save_layout->addWidget(ui.save_saver_config_button);
    save_layout->addStretch();
    config->addWidget(save, 4, 0, 1, 3);
    column->addWidget(ui.saver_config_frame);
    column->addStretch();
}

void build_menus(QMainWindow* window, pick_a_quiz_controls& ui) {
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_file"));
    ui.save_settings_action = menu_item(file, "mnu_savesettings", QStringLiteral("Save Settings"));
    ui.exit_action = menu_item(file, "menu_exit", QStringLiteral("E&xit Program"));

    QMenu* history = bar->addMenu(QStringLiteral("Histor&y"));
    history->setObjectName(QStringLiteral("mnu_history"));
    ui.view_history_action =
        menu_item(history, "mnu_viewtestscorehistory", QStringLiteral("View Test Score History"));
    ui.email_history_action =
        menu_item(history, "mnu_emailtestscorehistory", QStringLiteral("Email Test Score History"));
    ui.reset_history_action =
        menu_item(history, "mnu_resetuserhistory", QStringLiteral("Reset User History"));
    // Progress is not stored in ui and is connected here; it opens the progress window only when
    // progress_window_link is set, passing the window the menu belongs to.
    QAction* progress = menu_item(history, "mnu_progress", QStringLiteral("&Progress..."));
    progress->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // Using the history menu as the context object ends the connection when the menu is destroyed.
    QObject::connect(progress, &QAction::triggered, history, [history] {
        if (progress_window_link()) {
            progress_window_link()(history->window());
        }
    });

    QMenu* mode = bar->addMenu(QStringLiteral("Testing M&ode"));
    mode->setObjectName(QStringLiteral("mnu_testingmode"));
    ui.simulator_mode_action = menu_item(mode, "mnu_simulatormode", QStringLiteral("Simulator Mode"));
    ui.learning_mode_action = menu_item(mode, "mnu_learningmode", QStringLiteral("Learning Mode (default)"));

    QMenu* update = bar->addMenu(QStringLiteral("&Update"));
    update->setObjectName(QStringLiteral("mnu_update"));
    ui.check_for_update_action =
        menu_item(update, "mnu_check_for_upgrade123", QStringLiteral("Check for Upgrade"));

    // This Save Settings sits directly on the menu bar as an action, not inside a menu.
    ui.menu_save_settings_action = bar->addAction(QStringLiteral("&Save Settings"));
    ui.menu_save_settings_action->setObjectName(QStringLiteral("cmd_save_settings"));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_help"));
    ui.contents_action = menu_item(help, "menu_contents", QStringLiteral("&Contents"));
    ui.about_action = menu_item(help, "menu_about", QStringLiteral("&About"));
}

} // namespace

void build_pick_a_quiz_controls(QMainWindow* window, pick_a_quiz_controls& ui) {
    // The tab pages are created without a parent; addTab reparents them into the tab control.
    ui.tabs = named(new QTabWidget(window), "SSTab1");
    ui.general_tab = named(new QWidget, "tab_general");
    ui.advanced_tab = named(new QWidget, "tab_advanced");
    ui.categories_tab = named(new QWidget, "tab_categories");
    ui.saver_tab = named(new QWidget, "tab_study_saver");
    ui.tabs->addTab(ui.general_tab, QStringLiteral("General"));
    ui.tabs->addTab(ui.advanced_tab, QStringLiteral("Advanced Options"));
    ui.tabs->addTab(ui.categories_tab, QStringLiteral("Select Categories"));
    ui.tabs->addTab(ui.saver_tab, QStringLiteral("Zelto Study Saver"));
    // Each builder only needs its own page, which exists by now, and fills the fields of ui for
    // that tab.
    build_general_tab(ui);
    build_advanced_tab(ui);
    build_categories_tab(ui);
    build_saver_tab(ui);

    auto* central = new QWidget(window);
    auto* frame = new QVBoxLayout(central);
    // The tab control sits in a central widget with 8-pixel margins on every side.
    frame->setContentsMargins(8, 8, 8, 8);
    frame->addWidget(ui.tabs);
    window->setCentralWidget(central);
    // The menus are built last, into the window's own menu bar.
    build_menus(window, ui);
}

} // namespace zelto
