/*
 * The Test Results window of a finished quiz. load fills it in a fixed order of logged steps: it
 * writes the first part of the run log, shows the score, the bar and the pass line, builds the
 * question list (which sets missed_) and the category list, then rebuilds wrong_list and appends
 * the other two log parts. The radio buttons rerun calc_list. A double-click on a question line
 * makes that question quiz_state.current and emits answer_requested. Retake, menu, exit and answer
 * requests leave through signals. The category score texts and names gathered in load are what
 * save_history passes on.
 */
#include "review/ui/finalscore_window.h"

#include "content/progress_facts.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "review/pass_mark.h"
#include "review/results_summary.h"
#include "review/run_log.h"
#include "shell/basic_text.h"
#include "shell/error_log.h"
#include "shell/progress_links.h"
#include "shell/services.h"
#include "shell/ui/forms.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_lifetime.h"
#include "shell/ui/window_placement.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

namespace zelto {

namespace {

// The step name and unit that logged_steps receives for each step of load.
const QString load_text = QStringLiteral("finalscore form Load()");
const QString unit = QStringLiteral("finalscore ");

QRect twips_rect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

// Plain text, so question or category text is never read as rich text.
QLabel* make_label(QWidget* parent, const QString& name, const QString& text, double point_size, QRect rect,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(point_size);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(alignment);
    label->setGeometry(rect);
    return label;
}

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption, QRect rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(rect);
    return button;
}

QFrame* make_bar(QWidget* parent, const QString& name, const QColor& colour, QRect rect) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, colour);
    bar->setPalette(pal);
    bar->setGeometry(rect);
    return bar;
}

} // namespace

finalscore_window::finalscore_window(QWidget* parent) : QWidget(parent) {
    setObjectName(forms::finalscore);
    setWindowTitle(QStringLiteral("Test Results"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    setFont(font);
    // Fixed size; nothing is repositioned on resize.
    setFixedSize(twips(9255), twips(6180));

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    make_label(this, QStringLiteral("Label1"), QStringLiteral("Total Right:"), 12,
               twips_rect(120, 600, 1665, 300), right);
    rig_ = make_label(this, QStringLiteral("rig"), QString(), 13.5, twips_rect(1800, 570, 975, 375));
    make_label(this, QStringLiteral("Label2"), QStringLiteral("Total Questions:"), 12,
               twips_rect(2880, 600, 2025, 300), right);
    tot_ = make_label(this, QStringLiteral("tot"), QString(), 13.5, twips_rect(4920, 570, 975, 375));
    make_label(this, QStringLiteral("Label3"), QStringLiteral("Your Score:"), 12,
               twips_rect(600, 960, 2505, 300), right);
    percent_label_ =
        make_label(this, QStringLiteral("per"), QString(), 13.5, twips_rect(3360, 930, 975, 375));

    // A red bar across the full width with a blue child bar over it. load sets the blue width to
    // the percentage of the red width, so the red part left over is the missed share.
    total_bar_ =
        make_bar(this, QStringLiteral("total_score"), QColor(255, 0, 0), twips_rect(120, 0, 9015, 495));
    // The design width of 7095 twips is only a start; load replaces it.
    right_bar_ =
        make_bar(total_bar_, QStringLiteral("right_score"), QColor(0, 0, 192), twips_rect(0, 0, 7095, 495));

    email_results_button_ =
        make_button(this, QStringLiteral("cmdEmailResults"), QStringLiteral("Email Your Score History"),
                    twips_rect(6000, 855, 3015, 495));
    history_button_ =
        make_button(this, QStringLiteral("Command2"), QStringLiteral("View/Print Your Score History"),
                    twips_rect(6000, 1440, 3015, 495));
    retake_button_ =
        make_button(this, QStringLiteral("cmd_retake"), QStringLiteral("Retake Quiz Using Incorrect Answers"),
                    twips_rect(6000, 2040, 3015, 495));
    quit_to_menu_button_ = make_button(this, QStringLiteral("Command1"), QStringLiteral("&Quit to Menu"),
                                       twips_rect(6000, 2640, 3015, 495));
    quit_to_menu_button_->setDefault(true);

    category_list_ = new QListWidget(this);
    category_list_->setObjectName(QStringLiteral("list_cat"));
    category_list_->setGeometry(twips_rect(240, 1440, 5415, 1950));
    // A fixed-pitch font keeps the percentage column lined up.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    fixed.setPointSizeF(8.25);
    category_list_->setFont(fixed);

    missed_count_label_ =
        make_label(this, QStringLiteral("Label4"), QString(), 9.75, twips_rect(480, 3600, 5415, 495));

    // Index 0 is Missed, 1 is All and 2 is Correct. This order differs from the question_filter
    // values, so calc_list maps the checked button to a filter instead of using the id.
    const std::array<QString, 3> filter_captions{QStringLiteral("Show &Missed Questions"),
                                                 QStringLiteral("Show &All Questions"),
                                                 QStringLiteral("Show &Correct Questions")};
    const std::array<int, 3> filter_lefts{240, 3480, 6600};
    auto* filters = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        filter_buttons_[i] = new QRadioButton(filter_captions[i], this);
        filter_buttons_[i]->setObjectName(QStringLiteral("whichq_%1").arg(i));
        filter_buttons_[i]->move(twips(filter_lefts[i]), twips(4160));
        filter_buttons_[i]->adjustSize();
        filters->addButton(filter_buttons_[i], i);
    }
    // All questions are shown at first.
    filter_buttons_[1]->setChecked(true);
    // The clicked id is ignored; calc_list reads which button is checked.
    connect(filters, &QButtonGroup::idClicked, this,
            [this](int) { ignore_failure([this] { calc_list(); }); });

    question_list_ = new QListWidget(this);
    question_list_->setObjectName(QStringLiteral("List1"));
    question_list_->setGeometry(twips_rect(120, 4440, 9015, 1425));
    // Double-clicks arrive at the list's viewport, not the list itself, so the filter watches the
    // viewport.
    question_list_->viewport()->installEventFilter(this);

    auto* label5 = new QLabel(QStringLiteral("Double-click a line above to view question details."), this);
    label5->setObjectName(QStringLiteral("Label5"));
    label5->move(twips(2760), twips(5900));
    label5->adjustSize();

    // Beside the score: "Passed" or the points missing to the exam's pass mark.
    auto* pass_line =
        make_label(this, QStringLiteral("pass_mark"), QString(), 9, twips_rect(4380, 900, 1590, 540));
    pass_line->setWordWrap(true);
    auto* progress = make_button(this, QStringLiteral("cmd_progress"), QStringLiteral("&Progress..."),
                                 twips_rect(6000, 3240, 3015, 495));
    // The button is shown only when progress_window_link was set at construction; the click tests
    // it again before calling it.
    connect(progress, &QPushButton::clicked, this, [this] {
        if (progress_window_link()) {
            ignore_failure([this] { progress_window_link()(this); });
        }
    });
    progress->setVisible(bool(progress_window_link()));

    connect(history_button_, &QPushButton::clicked, this,
            [this] { ignore_failure([this] { view_history(this); }); });
    connect(retake_button_, &QPushButton::clicked, this, [this] { retake(); });
    connect(quit_to_menu_button_, &QPushButton::clicked, this, [this] { quit_to_menu(); });
}

void finalscore_window::load() {
    const logged_steps step(load_text, unit);
    step([] { quiz_state.options.timed = 99; });
    step([this] { email_results_button_->hide(); });
    // This call truncates testing.log, so it must run before the two appends at the end of load.
    step([] { write_run_log_start(); });
    // Shown here so a reloaded window brings the button back; the calc_list step hides it again
    // when nothing was missed.
    step([this] { retake_button_->show(); });
    step([this] { setWindowTitle(QStringLiteral("Practice Test Results for: ") + test_info.test_title); });
    step([this] { emit question_window_finished(); });
    step([this] { place_window(this, setting::place_results_window, test_info.part_number); });
    int percent = 0;
    step([&] {
        // Rounded down, and 0 for a quiz of length 0. Right 29 of 50 shows "58%".
        percent = whole_percent(quiz_state.right_count, quiz_state.quiz_length);
        rig_->setText(number_text(quiz_state.right_count));
        tot_->setText(number_text(quiz_state.quiz_length));
        percent_label_->setText(number_text(percent) + QLatin1Char('%'));
    });
    step([&] {
        // The label is found by its object name "pass_mark" because no member keeps it.
        findChild<QLabel*>(QStringLiteral("pass_mark"))->setText(pass_mark_line(percent, exam_pass_percent));
    });
    // Integer math: a red bar 601 pixels wide at 58% gives a blue bar of 601 * 58 / 100 = 348
    // pixels.
    step([&] { right_bar_->resize(total_bar_->width() * percent / 100, right_bar_->height()); });
    step([&] { missed_count_label_->setText(encouragement_line(percent)); });
    step([this] {
        // At load the All filter is checked, and missed_ counts the misses whatever the filter, so
        // the retake button depends only on the quiz.
        calc_list();
        if (missed_ == 0) {
            retake_button_->hide();
        }
    });
    step([this] {
        // Categories are listed only when has_categories is -1; any other value hides the list.
        if (category_table.has_categories != -1) {
            category_list_->hide();
            return;
        }
        category_list_->show();
        category_list_->clear();
        for (const category_line& line : category_lines()) {
            category_list_->addItem(line.line());
            // Score text and name are kept apart for save_history.
            category_score_texts << line.score_text;
            category_score_names << line.name;
        }
    });
    // Must come before append_run_log_wrong_list, which logs the list this step rebuilds.
    step([] { rebuild_wrong_list(); });
    step([] { append_run_log_wrong_list(); });
    step([] { write_correct_list(); });
}

void finalscore_window::save_history() {
    zelto::save_history(category_score_texts, category_score_names);
}

void finalscore_window::calc_list() {
    question_filter filter = question_filter::all;
    if (filter_buttons_[0]->isChecked()) {
        filter = question_filter::missed;
    } else if (filter_buttons_[2]->isChecked()) {
        filter = question_filter::correct;
    }
    question_list_->clear();
    const question_list list = list_questions(filter);
    question_list_->addItems(list.lines);
    // Misses are counted over all asked questions, not only the lines shown.
    missed_ = list.missed;
}

void finalscore_window::show_question_details() {
    const window_in_use in_use(this);
    const QList<QListWidgetItem*> selected = question_list_->selectedItems();
    if (selected.isEmpty()) {
        services().dialogs().message(QStringLiteral("You must select a question"), buttons::ok);
        return;
    }
    // The line's leading number is its asking position k, which is mapped back to a slot the same
    // way list_questions did.
    const int k = asked_position_of_line(selected.first()->text());
    const int slot = slot_of_asked(k);
    // The bounds admit slot 0, although list_questions only lists slots from 1.
    if (slot < 0 || slot > question_slots) {
        return;
    }
    quiz_state.current_slot = static_cast<int16>(slot);
    // Copies the record into current, which the answer window's exhibit links read, before asking
    // for the answer window.
    quiz_state.current = question_table[slot];
    emit answer_requested();
}

void finalscore_window::retake() {
    const window_in_use in_use(this);
    // The retake reuses the quiz choice of the finished quiz.
    quiz_state.retake_request = quiz_state.quiz_choice;
    ignore_failure([this] { emit retake_requested(); });
    hide();
    // Unlike quit_to_menu, the retake also unloads the form after hiding it.
    forms::unload(forms::finalscore);
}

void finalscore_window::quit_to_menu() {
    emit start_window_requested();
    hide();
}

bool finalscore_window::eventFilter(QObject* watched, QEvent* event) {
    if (watched == question_list_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        ignore_failure([this] { show_question_details(); });
        // Returning true consumes the double-click so the list does not handle it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void finalscore_window::closeEvent(QCloseEvent* event) {
    // Closing the results window ends the program, as its release at the end of a
    // run does; the other ways out are "Quit to Menu" and the retake.
    event->accept();
    emit exit_requested();
}

} // namespace zelto
