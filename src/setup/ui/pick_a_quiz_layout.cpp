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

template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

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
    auto* bar = named(new QScrollBar(Qt::Vertical, parent), name);
    bar->setFixedSize(17, 34);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    return bar;
}

QAction* menu_item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void build_general_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.general_tab;
    auto* grid = new QGridLayout(tab);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);

    // Quiz choice; the exam-option frame lies over it in the same cell.
    ui.quiz_frame = named(new QGroupBox(QStringLiteral("Select a Quiz"), tab), "Frame1");
    auto* quiz = new QGridLayout(ui.quiz_frame);
    const QString quiz_tip = QStringLiteral("Each Quiz contains 50+ Questions");
    const char* const quiz_names[] = {
        "", "which_quiz_1", "which_quiz_2", "which_quiz_3", "which_quiz_4", "which_quiz_5", "which_quiz_6"};
    const QString quiz_captions[] = {QString(),
                                     QStringLiteral("Quiz &A"),
                                     QStringLiteral("Quiz &B"),
                                     QStringLiteral("Quiz &C"),
                                     QStringLiteral("Quiz &D"),
                                     QStringLiteral("Ask ALL Questions"),
                                     QStringLiteral("Final Exam")};
    for (int k = 1; k <= 6; ++k) {
        ui.which_quiz[k] = named(new QRadioButton(quiz_captions[k], ui.quiz_frame), quiz_names[k]);
        ui.which_quiz[k]->setToolTip(quiz_tip);
    }
    ui.which_quiz[1]->setChecked(true);
    quiz->addWidget(ui.which_quiz[1], 0, 0);
    quiz->addWidget(ui.which_quiz[2], 0, 1);
    quiz->addWidget(ui.which_quiz[3], 1, 0);
    quiz->addWidget(ui.which_quiz[4], 1, 1);
    quiz->addWidget(ui.which_quiz[6], 2, 0, 1, 2);

    auto* total = new QHBoxLayout;
    total->addWidget(label(ui.quiz_frame, QStringLiteral("Total Questions:")));
    ui.howmany = label(ui.quiz_frame, QString(), "howmany");
    total->addWidget(ui.howmany);
    total->addStretch();
    quiz->addLayout(total, 3, 0, 1, 2);

    auto* ask = new QHBoxLayout;
    ask->addWidget(label(ui.quiz_frame, QStringLiteral("Ask")));
    ui.howmanyq = label(ui.quiz_frame, QString(), "howmanyq");
    ui.howmanyq->setMinimumWidth(28);
    ui.howmanyq->setAlignment(Qt::AlignCenter);
    ui.howmanyq->setFrameShape(QFrame::StyledPanel);
    ask->addWidget(ui.howmanyq);
    ui.VScroll2 = spin_bar(ui.quiz_frame, "VScroll2");
    ui.VScroll2->setRange(0, 2000);
    ask->addWidget(ui.VScroll2);
    ui.questions_label = label(ui.quiz_frame, QStringLiteral("&Questions"), "Label3");
    ui.questions_label->setTextFormat(Qt::AutoText);
    ui.questions_label->setBuddy(ui.VScroll2);
    ask->addWidget(ui.questions_label);
    ask->addStretch();
    quiz->addLayout(ask, 4, 0, 1, 2);
    quiz->addWidget(label(ui.quiz_frame, QStringLiteral("OR"), "Label2"), 5, 0);
    quiz->addWidget(ui.which_quiz[5], 6, 0, 1, 2);

    ui.askwrong = check_box(
        ui.quiz_frame, "askwrong", QStringLiteral("Only ask qu&estions answered incorrectly last time."),
        QStringLiteral("If you have taken this quiz before, this option will only ask the "
                       "questions you got wrong last time."));
    quiz->addWidget(ui.askwrong, 7, 0, 1, 2);

    auto* start = new QHBoxLayout;
    ui.Command1 = button(ui.quiz_frame, "Command1", QStringLiteral("&Start Quiz -A-"),
                         QStringLiteral("Starts the actual quiz"));
    QFont bold = ui.Command1->font();
    bold.setBold(true);
    ui.Command1->setFont(bold);
    ui.Command1->setMinimumWidth(150);
    start->addWidget(ui.Command1);
    ui.cmdbackccna = button(ui.quiz_frame, "cmdbackccna", QStringLiteral("Back to Select Test"));
    ui.cmdbackccna->setVisible(false);
    start->addWidget(ui.cmdbackccna);
    start->addStretch();
    quiz->addLayout(start, 8, 0, 1, 2);
    quiz->setRowStretch(9, 1);
    grid->addWidget(ui.quiz_frame, 0, 0, 2, 1);

    ui.frmCCNASelect = named(new QGroupBox(QStringLiteral("Select an Exam Option"), tab), "frmCCNASelect");
    ui.frmCCNASelect->setAutoFillBackground(true);
    auto* options = new QVBoxLayout(ui.frmCCNASelect);
    const char* const option_names[] = {"", "CCNA_Select_1", "CCNA_Select_2", "CCNA_Select_3"};
    for (int k = 1; k <= 3; ++k) {
        ui.CCNA_Select[k] =
            named(new QRadioButton(exam_option_caption(k), ui.frmCCNASelect), option_names[k]);
        options->addWidget(ui.CCNA_Select[k]);
    }
    ui.CCNA_Select[1]->setChecked(true);
    auto* option_total = new QHBoxLayout;
    option_total->addWidget(label(ui.frmCCNASelect, QStringLiteral("Total Questions:")));
    ui.lblHowMany = label(ui.frmCCNASelect, QString(), "lblHowMany");
    option_total->addWidget(ui.lblHowMany);
    option_total->addStretch();
    options->addLayout(option_total);
    options->addStretch();
    ui.cmdNextButton = button(ui.frmCCNASelect, "cmdNextButton", QStringLiteral("&Next"));
    ui.cmdNextButton->setDefault(true);
    options->addWidget(ui.cmdNextButton, 0, Qt::AlignRight);
    ui.frmCCNASelect->setVisible(false);
    grid->addWidget(ui.frmCCNASelect, 0, 0, 2, 1);

    // The student.
    auto* side = new QVBoxLayout;
    ui.Picture1 = label(tab, QString(), "Picture1");
    ui.Picture1->setAlignment(Qt::AlignCenter);
    ui.Picture1->setMinimumHeight(96);
    side->addWidget(ui.Picture1, 1);
    auto* name_label = label(tab, QStringLiteral("Enter Your Name:"), "Label1");
    side->addWidget(name_label);
    ui.txtstudentname = named(new QLineEdit(tab), "txtstudentname");
    ui.txtstudentname->setText(QStringLiteral("STUDENT"));
    ui.txtstudentname->setToolTip(QStringLiteral("Type your name here to keep a record of your scores"));
    side->addWidget(ui.txtstudentname);
    ui.savesettings = button(tab, "savesettings", QStringLiteral("Sa&ve Settings"),
                             QStringLiteral("This will remember your settings for next time."));
    side->addWidget(ui.savesettings);
    ui.cmd_reset_user_history = button(tab, "cmd_reset_user_history", QStringLiteral("Reset &User History"),
                                       QStringLiteral("This will clear the students history."));
    side->addWidget(ui.cmd_reset_user_history);
    grid->addLayout(side, 0, 1, 2, 1);
}

void build_advanced_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.advanced_tab;
    auto* grid = new QGridLayout(tab);

    auto* show = named(new QGroupBox(QStringLiteral("Show Correct Answers When I'm"), tab), "Frame2");
    auto* show_layout = new QHBoxLayout(show);
    ui.answer_when_wrong =
        check_box(show, "answer_when_wrong", QStringLiteral("&Wrong"),
                  QStringLiteral("Displays answer and explanation when question is answered wrong."));
    ui.answer_when_right =
        check_box(show, "answer_when_right", QStringLiteral("&Right"),
                  QStringLiteral("Displays answer and explanation when question is answered right."));
    show_layout->addWidget(ui.answer_when_wrong);
    show_layout->addWidget(ui.answer_when_right);
    show_layout->addStretch();
    grid->addWidget(show, 0, 0);

    const QString timer_tip = QStringLiteral("Limits the amount of time you have to take the quiz.");
    auto* timer = named(new QGroupBox(QStringLiteral("Timer Options:"), tab), "Frame3");
    auto* timer_layout = new QHBoxLayout(timer);
    ui.timeron = check_box(timer, "timeron", QStringLiteral("&Timed Quiz"), timer_tip);
    timer_layout->addWidget(ui.timeron);
    ui.timeamount = named(new QLineEdit(timer), "timeamount");
    ui.timeamount->setToolTip(timer_tip);
    ui.timeamount->setFixedWidth(44);
    timer_layout->addWidget(ui.timeamount);
    ui.lblmin = label(timer, QStringLiteral("min."), "lblmin");
    timer_layout->addWidget(ui.lblmin);
    ui.VScroll1 = spin_bar(timer, "VScroll1");
    ui.VScroll1->setRange(0, 199);
    ui.VScroll1->setToolTip(timer_tip);
    timer_layout->addWidget(ui.VScroll1);
    timer_layout->addStretch();
    grid->addWidget(timer, 0, 1);

    auto* random = named(new QGroupBox(QStringLiteral("Randomization Options"), tab), "Frame4");
    auto* random_layout = new QVBoxLayout(random);
    ui.random_questions = check_box(random, "random_questions", QStringLiteral("Q&uestions"),
                                    QStringLiteral("Randomizes the order in which the questions are asked."));
    ui.random_answers = check_box(random, "random_answers", QStringLiteral("A&nswers"),
                                  QStringLiteral("Randomizes the order that the answers are displayed."));
    random_layout->addWidget(ui.random_questions);
    random_layout->addWidget(ui.random_answers);
    random_layout->addStretch();
    grid->addWidget(random, 1, 0);

    auto* other = named(new QGroupBox(QStringLiteral("Other Options"), tab), "Frame5");
    auto* other_layout = new QGridLayout(other);
    ui.scoregraph = check_box(other, "scoregraph", QStringLiteral("L&ive Scoring"),
                              QStringLiteral("Shows you your percentage correct as you take the quiz."));
    ui.backb = check_box(other, "backb", QStringLiteral("Bac&k Button"),
                         QStringLiteral("Allows you to review previously asked questions."));
    ui.showhowmanyanswers =
        check_box(other, "showhowmanyanswers", QStringLiteral("Show &# of Answers"),
                  QStringLiteral("Tells you the number of correct answers for a question."));
    ui.chkEmbed = check_box(other, "chkEmbed", QStringLiteral("&Embed Media Player for Online Tutor Files"));
    other_layout->addWidget(ui.scoregraph, 0, 0);
    other_layout->addWidget(ui.backb, 0, 1);
    other_layout->addWidget(ui.showhowmanyanswers, 1, 0, 1, 2);
    other_layout->addWidget(ui.chkEmbed, 2, 0, 1, 2);
    grid->addWidget(other, 1, 1);

    auto* radio = new QHBoxLayout;
    radio->addWidget(label(tab, QStringLiteral("Use Radio Buttons for Single Answer Questions"), "Label5"));
    ui.chkRadio = check_box(tab, "chkRadio", QStringLiteral("Yes"));
    radio->addWidget(ui.chkRadio);
    radio->addStretch();
    grid->addLayout(radio, 2, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    ui.cmdSaveSet = button(tab, "cmdSaveSet", QStringLiteral("Sa&ve Settings"));
    ui.restore_defaults = button(tab, "restore_defaults", QStringLiteral("&Learning Mode (default)"),
                                 QStringLiteral("Shows full answer, allows back button and is not timed."));
    ui.Command2 = button(tab, "Command2", QStringLiteral("Simulator &Mode"),
                         QStringLiteral("Simulates the real exam environment."));
    ui.cmd_flashcards = button(
        tab, "cmd_flashcards", QStringLiteral("Flash Cards"),
        QStringLiteral("This presents the question in a flash card format, without displaying the answers."));
    QFont bold = ui.cmd_flashcards->font();
    bold.setBold(true);
    ui.cmd_flashcards->setFont(bold);
    buttons->addWidget(ui.cmdSaveSet);
    buttons->addWidget(ui.restore_defaults);
    buttons->addWidget(ui.Command2);
    buttons->addStretch();
    buttons->addWidget(ui.cmd_flashcards);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);

    // The designed values, in force until saved settings are restored.
    ui.answer_when_wrong->setChecked(true);
    ui.random_answers->setChecked(true);
    ui.scoregraph->setChecked(true);
    ui.backb->setChecked(true);
    ui.showhowmanyanswers->setChecked(true);
    ui.chkRadio->setChecked(true);
    ui.timeamount->setText(QStringLiteral("30"));
    ui.VScroll1->setValue(170);
    ui.timeamount->setVisible(false);
    ui.lblmin->setVisible(false);
    ui.VScroll1->setVisible(false);
}

void build_categories_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.categories_tab;
    auto* grid = new QGridLayout(tab);
    grid->addWidget(label(tab, QStringLiteral("Categories to Ask:"), "Label6"), 0, 0);
    grid->addWidget(label(tab, QStringLiteral("Categories NOT to Ask:"), "Label7"), 0, 2);
    ui.lst_cats_to_ask = named(new QListWidget(tab), "lst_cats_to_ask");
    ui.lst_cats_not_to_ask = named(new QListWidget(tab), "lst_cats_not_to_ask");
    for (QListWidget* list : {ui.lst_cats_to_ask, ui.lst_cats_not_to_ask}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setSortingEnabled(false);
    }
    grid->addWidget(ui.lst_cats_to_ask, 1, 0);
    grid->addWidget(ui.lst_cats_not_to_ask, 1, 2);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    ui.cmd_remove_cat = button(tab, "cmd_remove_cat", QStringLiteral(">"));
    ui.cmd_remove_all_cat = button(tab, "cmd_remove_all_cat", QStringLiteral(">>"));
    ui.cmd_add_cat = button(tab, "cmd_add_cat", QStringLiteral("<"));
    ui.cmd_add_all_cat = button(tab, "cmd_add_all_cat", QStringLiteral("<<"));
    for (QPushButton* b : {ui.cmd_remove_cat, ui.cmd_remove_all_cat, ui.cmd_add_cat, ui.cmd_add_all_cat}) {
        b->setFixedWidth(44);
        moves->addWidget(b);
    }
    moves->addStretch();
    grid->addLayout(moves, 1, 1);

    ui.cmd_start_cat_quiz =
        button(tab, "cmd_start_cat_quiz",
               QStringLiteral("Start Quiz, Asking Only Questions in Selected Categories"));
    QFont bold = ui.cmd_start_cat_quiz->font();
    bold.setBold(true);
    ui.cmd_start_cat_quiz->setFont(bold);
    grid->addWidget(ui.cmd_start_cat_quiz, 2, 0, 1, 3);
    ui.Label4 = label(tab, QStringLiteral("Note:  Questions will be asked from all quizzes."), "Label4");
    grid->addWidget(ui.Label4, 3, 0, 1, 3);
}

void build_saver_tab(pick_a_quiz_controls& ui) {
    QWidget* tab = ui.saver_tab;
    auto* column = new QVBoxLayout(tab);
    ui.Label12 = label(tab, QStringLiteral("Make This Test Your Screensaver"), "Label12");
    QFont big = ui.Label12->font();
    big.setPointSize(24);
    big.setBold(true);
    ui.Label12->setFont(big);
    ui.Label12->setCursor(Qt::PointingHandCursor);
    column->addWidget(ui.Label12, 0, Qt::AlignHCenter);
    ui.cmdSet = button(tab, "cmdSet", QStringLiteral(" Set as &DEFAULT Screen Saver "));
    column->addWidget(ui.cmdSet, 0, Qt::AlignHCenter);

    ui.saver_config_frame = named(new QGroupBox(tab), "Frame6");
    auto* config = new QGridLayout(ui.saver_config_frame);
    ui.Label14 = label(ui.saver_config_frame, QStringLiteral("Configure Your Zelto Study Saver"), "Label14");
    QFont heading = ui.Label14->font();
    heading.setBold(true);
    ui.Label14->setFont(heading);
    config->addWidget(ui.Label14, 0, 0, 1, 3);
    ui.chkRandom = check_box(ui.saver_config_frame, "chkRandom", QStringLiteral("Randomize Questions"));
    config->addWidget(ui.chkRandom, 1, 0, 1, 3);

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
        bar->setRange(1, 32767);
        config->addWidget(bar, row, 1);
        config->addWidget(label(ui.saver_config_frame, text), row, 2);
    };
    delay_row(2, ui.lbldisplayans, "lbldisplayans", ui.VScroll4, "VScroll4",
              QStringLiteral("seconds before displaying answers"));
    delay_row(3, ui.lbldisplaycorr, "lbldisplaycorr", ui.VScroll3, "VScroll3",
              QStringLiteral("seconds before displaying correct answer(s)"));
    config->setColumnStretch(2, 1);

    auto* save =
        named(new QGroupBox(QStringLiteral("Click Here to Save Your Configuration"), ui.saver_config_frame),
              "Frame7");
    auto* save_layout = new QHBoxLayout(save);
    ui.cmdok = button(save, "cmdok", QStringLiteral("Save Configuration"));
    save_layout->addWidget(ui.cmdok);
    save_layout->addStretch();
    config->addWidget(save, 4, 0, 1, 3);
    column->addWidget(ui.saver_config_frame);
    column->addStretch();
}

void build_menus(QMainWindow* window, pick_a_quiz_controls& ui) {
    QMenuBar* bar = window->menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_file"));
    ui.mnu_savesettings = menu_item(file, "mnu_savesettings", QStringLiteral("Save Settings"));
    ui.menu_exit = menu_item(file, "menu_exit", QStringLiteral("E&xit Program"));

    QMenu* history = bar->addMenu(QStringLiteral("Histor&y"));
    history->setObjectName(QStringLiteral("mnu_history"));
    ui.mnu_viewtestscorehistory =
        menu_item(history, "mnu_viewtestscorehistory", QStringLiteral("View Test Score History"));
    ui.mnu_emailtestscorehistory =
        menu_item(history, "mnu_emailtestscorehistory", QStringLiteral("Email Test Score History"));
    ui.mnu_resetuserhistory =
        menu_item(history, "mnu_resetuserhistory", QStringLiteral("Reset User History"));
    QAction* progress = menu_item(history, "mnu_progress", QStringLiteral("&Progress..."));
    progress->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    QObject::connect(progress, &QAction::triggered, history, [history] {
        if (progress_window_link()) {
            progress_window_link()(history->window());
        }
    });

    QMenu* mode = bar->addMenu(QStringLiteral("Testing M&ode"));
    mode->setObjectName(QStringLiteral("mnu_testingmode"));
    ui.mnu_simulatormode = menu_item(mode, "mnu_simulatormode", QStringLiteral("Simulator Mode"));
    ui.mnu_learningmode = menu_item(mode, "mnu_learningmode", QStringLiteral("Learning Mode (default)"));

    QMenu* update = bar->addMenu(QStringLiteral("&Update"));
    update->setObjectName(QStringLiteral("mnu_update"));
    ui.mnu_check_for_upgrade123 =
        menu_item(update, "mnu_check_for_upgrade123", QStringLiteral("Check for Upgrade"));

    ui.cmd_save_settings = bar->addAction(QStringLiteral("&Save Settings"));
    ui.cmd_save_settings->setObjectName(QStringLiteral("cmd_save_settings"));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnu_help"));
    ui.menu_contents = menu_item(help, "menu_contents", QStringLiteral("&Contents"));
    ui.menu_about = menu_item(help, "menu_about", QStringLiteral("&About"));
}

} // namespace

void build_pick_a_quiz_controls(QMainWindow* window, pick_a_quiz_controls& ui) {
    ui.tabs = named(new QTabWidget(window), "SSTab1");
    ui.general_tab = named(new QWidget, "tab_general");
    ui.advanced_tab = named(new QWidget, "tab_advanced");
    ui.categories_tab = named(new QWidget, "tab_categories");
    ui.saver_tab = named(new QWidget, "tab_study_saver");
    ui.tabs->addTab(ui.general_tab, QStringLiteral("General"));
    ui.tabs->addTab(ui.advanced_tab, QStringLiteral("Advanced Options"));
    ui.tabs->addTab(ui.categories_tab, QStringLiteral("Select Categories"));
    ui.tabs->addTab(ui.saver_tab, QStringLiteral("Zelto Study Saver"));
    build_general_tab(ui);
    build_advanced_tab(ui);
    build_categories_tab(ui);
    build_saver_tab(ui);

    auto* central = new QWidget(window);
    auto* frame = new QVBoxLayout(central);
    frame->setContentsMargins(8, 8, 8, 8);
    frame->addWidget(ui.tabs);
    window->setCentralWidget(central);
    build_menus(window, ui);
}

} // namespace zelto
