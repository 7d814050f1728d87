/*
 * Builds and runs the question window: a browser view showing the question page, a score panel at
 * its right and a button bar below. show_quest moves quiz_state.position on, picks the table slot,
 * prepares any simulator, sets the buttons and writes the page. next_click and back_click read the
 * marks from the page, and next_click grades through check_answer; both then call show_quest
 * again. showing_ and answering_ keep these paths from overlapping, and still_loaded is checked
 * after each step that can run the event loop, since the quiz may end meanwhile.
 */
#include "quiz/ui/quest_window.h"

#include "content/records.h"
#include "quiz/grading.h"
#include "quiz/live_score.h"
#include "quiz/question_display.h"
#include "quiz/question_page.h"
#include "quiz/question_timing.h"
#include "quiz/quiz_state.h"
#include "quiz/simulator.h"
#include "quiz/simulator_commands.h"
#include "quiz/simulator_markers.h"
#include "quiz/simulator_start.h"
#include "shell/basic_text.h"
#include "shell/branding.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/program_folders.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_lifetime.h"
#include "shell/ui/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <vector>

namespace zelto {

namespace {

// The unit and procedure texts are what logged_steps writes into error-log lines, so a failure can
// be traced to the window and the procedure.
const QString unit = QStringLiteral("quest3");
const QString load_text = QStringLiteral("quest form Load()");
const QString activate_text = QStringLiteral("quest form Activate()");
const QString show_text = QStringLiteral("show_quest()");

// Arrangement in pixels (15 twips each). The browser fills the top left, the score
// panel stands at its right edge, the button bar is centred at the bottom.
constexpr int design_width = 672;
constexpr int design_height = 458;
constexpr int panel_width = 49;    // Frame1
constexpr int browser_margin = 73; // window height minus browser height
constexpr int bar_offset = 66;     // window height minus the top of the button bar
constexpr int bar_width = 636;     // Frame2
constexpr int bar_height = 65;
// At 15 twips a pixel, the minimum width is 636 pixels, the button bar's full width, so the bar is
// never clipped sideways.
constexpr int min_width = twips(9540);
constexpr int min_height = twips(6960);

const QColor window_colour(46, 118, 171);

// Plain text keeps a number or question id from being read as markup. Every panel label is bold
// Arial.
QLabel* panel_label(QWidget* parent, const QString& name, const QString& text, QRect where,
                    double points = 8.25, Qt::Alignment align = Qt::AlignHCenter | Qt::AlignVCenter) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(align);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(where);
    return label;
}

// The line is inset 4 pixels on each side of the 49-pixel panel.
QFrame* panel_line(QWidget* parent, const QString& name, int top) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #7f8fa0;"));
    line->setGeometry(4, top, panel_width - 8, 2);
    return line;
}

QPushButton* bar_button(QWidget* parent, const QString& name, const QString& caption, QRect where) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(where);
    return button;
}

// The kinds whose answer is held in the page's own inputs and read by capture_answer. The
// simulator kinds are graded by other means, except WinSim, which grade_question_on_display also
// reads from the page.
bool is_choice_kind(const QString& kind) {
    return kind == QLatin1String("Radio_Button") || kind == QLatin1String("Check_Box") ||
           kind == QLatin1String("Fill_In");
}

} // namespace

// build_controls must run before build_menus, because build_review_menu puts its marked flag on
// score_panel_. The start size adds the menu bar's height so the client area keeps the 458-pixel
// design height.
quest_window::quest_window(QWidget* parent) : QMainWindow(parent) {
    setObjectName(forms::quest);
    setWindowTitle(QStringLiteral("Practice Test"));
    build_controls();
    build_menus();
    setMinimumSize(min_width, min_height);
    resize(design_width, design_height + menuBar()->sizeHint().height());

    countdown_timer_ = new QTimer(this);
    countdown_timer_->setObjectName(QStringLiteral("Timer1"));
    // Timer1 ticks every 2 seconds from construction onward. timer_tick returns at once unless the
    // quiz is timed.
    countdown_timer_->setInterval(2000);
    connect(countdown_timer_, &QTimer::timeout, this, &quest_window::timer_tick);
    countdown_timer_->start();
    idle_timer_ = new QTimer(this); // designed at 100 ms; it has no action
    idle_timer_->setObjectName(QStringLiteral("Timer2"));
    idle_timer_->setInterval(100);

    // Filters every application event, so an Alt press on any widget passes through eventFilter
    // first.
    qApp->installEventFilter(this);
}

// Unload: the navigator unloads the set-up window with the question window.
quest_window::~quest_window() = default;

void quest_window::build_controls() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("quest_client"));
    // The window's blue is behind the controls; the menu bar keeps the desktop's colours.
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, window_colour);
    central->setPalette(pal);
    setCentralWidget(central);

    page_view_ = new html_view(central, html_view::engine_choice::prepared_if_any);
    page_view_->setObjectName(QStringLiteral("WebBrowser1"));
    // set_wow_question_html sets browser_done to 0 before it navigates, and this sets it to -1
    // when the page has loaded.
    connect(page_view_, &html_view::navigation_complete, this, [] { quiz_state.browser_done = -1; });
    connect(page_view_, &html_view::element_clicked, this, &quest_window::HTML_Click);
    // Next is the window's default button: Enter in the question page presses it.
    connect(page_view_, &html_view::key_pressed, this, [this](const QString& key) {
        // Enter acts only while Next is shown and enabled. When set_next_enabled has disabled
        // Next, Enter in the page does nothing.
        if (key == QLatin1String("Enter") && next_button_->isVisible() && next_button_->isEnabled()) {
            next_button_->click();
        }
    });

    build_score_panel();
    build_button_bar();
}

void quest_window::build_score_panel() {
    score_panel_ = new QFrame(centralWidget());
    score_panel_->setObjectName(QStringLiteral("Frame1"));
    score_panel_->setAutoFillBackground(true);
    QPalette white = score_panel_->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    score_panel_->setPalette(white);

    const int w = panel_width;
    panel_label(score_panel_, QStringLiteral("Label3"), QStringLiteral("QUEST #"), QRect(0, 4, w, 14));
    question_number_label_ =
        panel_label(score_panel_, QStringLiteral("question_number"), QString(), QRect(0, 18, w, 26), 13.5);

    gauge_track_ = new QLabel(score_panel_);
    gauge_track_->setObjectName(QStringLiteral("Gauge1"));
    gauge_track_->setStyleSheet(QStringLiteral("background: rgb(0, 0, 128);"));
    // The track's height of 2175 twips is the gauge height that calculate_score divides into. The
    // track starts hidden, and show_quest shows it when the live score is on.
    gauge_track_->setGeometry(twips(120), twips(960), twips(495), twips(2175));
    gauge_track_->hide();
    red_bar_ = new QLabel(score_panel_);
    red_bar_->setObjectName(QStringLiteral("the_gauge"));
    red_bar_->setStyleSheet(QStringLiteral("background: rgb(255, 0, 0);"));
    // The red bar starts with the track's full geometry. calculate_score then sets its height from
    // the wrong answers.
    red_bar_->setGeometry(gauge_track_->geometry());
    red_bar_->raise();

    percent_right_label_ = panel_label(score_panel_, QStringLiteral("Percent_Right"), QStringLiteral("0%"),
                                       QRect(0, 212, w, 16));
    panel_line(score_panel_, QStringLiteral("Line2"), 232);
    score_caption_ = panel_label(score_panel_, QStringLiteral("Label2"), QStringLiteral("SCORE:"),
                                 QRect(2, 238, w - 2, 14), 8.25, Qt::AlignLeft | Qt::AlignVCenter);
    score_label_ =
        panel_label(score_panel_, QStringLiteral("score"), QStringLiteral("0/0"), QRect(0, 254, w, 16));
    panel_line(score_panel_, QStringLiteral("Line1"), 274);
    panel_label(score_panel_, QStringLiteral("Label4"), QStringLiteral("QID:"), QRect(0, 280, w, 14));
    qid_label_ = panel_label(score_panel_, QStringLiteral("qid"), QString(), QRect(0, 296, w, 16));
    // The third line, the "TIME LEFT:" caption and the time label all start hidden. timer_tick
    // updates the time label's text.
    panel_line(score_panel_, QStringLiteral("Line3"), 316)->hide();
    panel_label(score_panel_, QStringLiteral("lbltimeleft"), QStringLiteral("TIME LEFT:"),
                QRect(0, 320, w, 14))
        ->hide();
    time_left_label_ = panel_label(score_panel_, QStringLiteral("lbltime"), QString(), QRect(0, 336, w, 14));
    time_left_label_->hide();
}

void quest_window::build_button_bar() {
    button_bar_ = new QFrame(centralWidget());
    button_bar_->setObjectName(QStringLiteral("Frame2"));
    button_bar_->resize(bar_width, bar_height);

    status_line_ = new QLabel(button_bar_);
    status_line_->setObjectName(QStringLiteral("whatdoin"));
    status_line_->setGeometry(8, 0, 620, 16);
    status_line_->setAlignment(Qt::AlignCenter);
    status_line_->setTextFormat(Qt::PlainText);
    status_line_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    clue_button_ =
        bar_button(button_bar_, QStringLiteral("cluebutton"), QStringLiteral("CLUE"), QRect(8, 16, 44, 24));
    tutor_button_ = bar_button(button_bar_, QStringLiteral("cmdtutor"), QStringLiteral("Online Tutor"),
                               QRect(56, 16, 80, 24));
    tutor_button_->setToolTip(QStringLiteral("Launches a web browser for a brief presentation."));
    // launch_buttons_[0] is launch button 2 and [1] is button 3. show_quest converts
    // simulator_launch_button's number with button - 2.
    launch_buttons_[0] = bar_button(button_bar_, QStringLiteral("cmd_buttons_2"),
                                    QStringLiteral("Launch Simulator"), QRect(140, 16, 124, 24));
    launch_buttons_[1] = bar_button(button_bar_, QStringLiteral("cmd_buttons_3"),
                                    QStringLiteral("Launch Drag and Drop"), QRect(268, 16, 144, 24));
    back_button_ = bar_button(button_bar_, QStringLiteral("cmd_buttons_1"), QStringLiteral("<- Bac&k"),
                              QRect(496, 22, 64, 26));
    next_button_ = bar_button(button_bar_, QStringLiteral("cmd_buttons_0"), QStringLiteral("&Next ->"),
                              QRect(564, 22, 64, 26));
    // Being the default button, Next is also pressed by Enter outside the page.
    next_button_->setDefault(true);
    // Button i opens attachment slot i + 1: open_exhibit and open_diagram add one, so the first
    // button reads exhibits[1].
    for (int i = 0; i < 3; ++i) {
        exhibit_buttons_[i] =
            bar_button(button_bar_, QStringLiteral("exhibitbutton_%1").arg(i),
                       QStringLiteral("Exhibit %1").arg(i + 1), QRect(8 + 64 * i, 41, 62, 23));
        diagram_buttons_[i] =
            bar_button(button_bar_, QStringLiteral("diagrambutton_%1").arg(i),
                       QStringLiteral("Diagram %1").arg(i + 1), QRect(200 + 64 * i, 41, 62, 23));
        QFont bold(QStringLiteral("Arial"));
        bold.setPointSizeF(8.25);
        bold.setBold(true);
        exhibit_buttons_[i]->setFont(bold);
        diagram_buttons_[i]->setFont(bold);
        exhibit_buttons_[i]->hide();
        diagram_buttons_[i]->hide();
        connect(exhibit_buttons_[i], &QPushButton::clicked, this, [this, i] { open_exhibit(i); });
        connect(diagram_buttons_[i], &QPushButton::clicked, this, [this, i] { open_diagram(i); });
    }

    connect(next_button_, &QPushButton::clicked, this, &quest_window::next_click);
    connect(back_button_, &QPushButton::clicked, this, &quest_window::back_click);
    // Both launch buttons send the same signal. Which program starts is not decided in this
    // window.
    for (QPushButton* launch : launch_buttons_) {
        connect(launch, &QPushButton::clicked, this, [this] {
            const window_in_use in_use(this);
            ignore_failure([this] { emit simulator_launch_requested(); });
        });
    }
    connect(clue_button_, &QPushButton::clicked, this, &quest_window::show_clue);
}

// Each block runs as its own logged step, and a failure is written to the log with load_text and
// unit.
void quest_window::load() {
    const logged_steps step(load_text, unit);
    step([] {
        // Any value other than 123 makes the first set_wow_question_html call navigate to
        // blank.htm before it writes.
        quiz_state.question_page_ready = 1;
        for (int i = 1; i <= answer_slots; ++i) {
            // Slot 1 gets "A.\t", slot 2 gets "B.\t", and so on for every answer slot.
            quiz_state.letter_labels[i] = QString(QChar(u'A' + (i - 1))) + QStringLiteral(".\t");
        }
    });
    step([this] { arrange(); });
    step([this] { place_window(this, setting::place_question_window, test_info.part_number); });
    step([this] { restore_font_marks(); });
    step([this] {
        embed_player_action_->setChecked(quiz_state.options.embed_media_player == 1);
        // The retake request, the timed-out flag and the per-question times start fresh for each
        // quiz this window loads.
        quiz_state.retake_request = 0;
        quiz_state.time_ran_out = false;
        clear_question_times();
    });
    step([this] {
        show_right_action_->setChecked(quiz_state.options.show_when_right == 1);
        show_wrong_action_->setChecked(quiz_state.options.show_when_wrong == 1);
        show_count_action_->setChecked(quiz_state.options.show_answer_count == 1);
        back_button_action_->setChecked(quiz_state.options.back_button == 1);
    });
    step([this] { restore_mail_marks(); });
    step([this] {
        status_line_->setText(QStringLiteral("Answer, then press Next.   -Quiz ") + quiz_letter() +
                              QStringLiteral("-   ") + test_info.test_title + QStringLiteral(" v") +
                              test_info.release);
    });
}

// quiz_choice 1 to 4 gives "A" to "D", so 3 gives "C". Any other value gives an empty text.
QString quest_window::quiz_letter() const {
    const int choice = quiz_state.quiz_choice;
    return choice >= 1 && choice <= 4 ? QString(QChar(u'A' + (choice - 1))) : QString();
}

// A minimized window is skipped, so its tiny client size is never applied. For a 672 x 458 client,
// the browser is 623 x 385, the panel sits at x = 623, and the bar moves to (18, 392).
void quest_window::arrange() {
    if (isMinimized()) {
        return;
    }
    const QSize client = centralWidget()->size();
    const int browser_width = client.width() - panel_width;
    const int browser_height = client.height() - browser_margin;
    page_view_->setGeometry(0, 0, browser_width, browser_height);
    score_panel_->setGeometry(browser_width, 0, panel_width, browser_height);
    button_bar_->move((client.width() - bar_width) / 2, client.height() - bar_offset);
}

void quest_window::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    ignore_failure([this] { arrange(); });
}

void quest_window::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Reacts only when the window becomes active, not when it loses activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        activate();
    }
}

void quest_window::activate() {
    const logged_steps step(activate_text, unit);
    step([this] { emit activated(); });
}

void quest_window::closeEvent(QCloseEvent* event) {
    event->accept();
    // Only a close from the window system ends the program; forms::unload closing the window does
    // not. The exit signal is queued so that the close finishes first.
    if (event->spontaneous()) {
        // The student closed the question window: the program ends.
        QTimer::singleShot(0, this, &quest_window::exit_requested);
    }
}

bool quest_window::eventFilter(QObject* watched, QEvent* event) {
    // The window sees keys before its controls: Alt moves the focus into the page, so
    // that Alt + letter reaches the access keys of its answers.
    // Only Alt presses look at the receiver: other keys also reach objects the
    // browser engine is taking down (a Tab it sends while its view is deleted).
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->modifiers() == Qt::AltModifier) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Only widgets of this window that lie outside the page move the focus. An Alt press
        // already inside the page is left alone.
        if (widget != nullptr && widget->window() == this && !page_view_->isAncestorOf(widget) &&
            widget != page_view_) {
            page_view_->setFocus(Qt::ShortcutFocusReason);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// True while the forms registry still holds this window as the question window. It turns false
// once end_the_test unloads it.
bool quest_window::still_loaded() const {
    return forms::get(forms::quest) == this;
}

// showing_ stays set while the page is built, so Next, Back and the question map refuse to act
// until the last step.
void quest_window::show_quest() {
    const window_in_use in_use(this);
    const logged_steps step(show_text, unit);
    showing_ = true;
    step([this] {
        quiz_state.answer_submitted = 0;
        next_button_->setEnabled(true);
        for (QPushButton* launch : launch_buttons_) {
            launch->hide();
        }
        for (int i = 0; i < 3; ++i) {
            exhibit_buttons_[i]->hide();
            diagram_buttons_[i]->hide();
        }
        next_button_->setFocus();
        single_answer_ = true;
        quiz_state.page_building = -1;
        // The random generator is reseeded from the clock before each question is built.
        services().random().reseed_from_clock();
    });
    // The position is advanced before anything else. Any caller that wants a given question sets
    // the position one below it first.
    step([] { ++quiz_state.position; });
    step([this] {
        setWindowTitle(caption_prefix() + QStringLiteral("Zelto Practice Test for ") + test_info.test_title +
                       QStringLiteral(" - Question ") + number_text(quiz_state.position) +
                       QStringLiteral(" of") + number_text(quiz_state.quiz_length));
    });
    step([this] {
        const bool live = quiz_state.options.live_score != 0;
        for (QWidget* w : std::initializer_list<QWidget*>{gauge_track_, percent_right_label_, score_label_,
                                                          score_caption_}) {
            w->setVisible(live);
        }
        // A red bar too low to see stays hidden from one question to the next.
        red_bar_->setVisible(live && red_bar_twips_ >= smallest_shown_bar_twips);
        if (quiz_state.options.back_button == 0) {
            back_button_->hide();
        }
    });
    // Past the last question. showing_ is cleared before the review offer because go_to_question
    // refuses to act while it is set.
    if (quiz_state.position > quiz_state.quiz_length) {
        showing_ = false;
        if (review_marked_first(quiz_state.position)) {
            return;
        }
        end_the_test();
        return;
    }
    step([this] {
        const int slot = slot_of_asked(quiz_state.position);
        // An invalid slot throws inside the step, so this step is logged as a subscript error and
        // the slot, QID and number stay as they were.
        if (slot < 1 || slot > question_slots) {
            throw run_error(error_number::subscript_out_of_range);
        }
        quiz_state.current_slot = static_cast<int16>(slot);
        qid_label_->setText(number_text(question_table[slot].question_id));
        question_number_label_->setText(number_text(quiz_state.position));
    });
    // Also records whether the question takes a single answer.
    step([this] { single_answer_ = take_question_for_display(quiz_state.current_slot); });
    step([this] { next_button_->setFocus(); });
    step([this] {
        // Runs before the page is written, so the simulator's input files exist and stale result
        // files are gone. Button 2 shows launch_buttons_[0], and button 3 shows
        // launch_buttons_[1].
        prepare_simulator();
        const int button = simulator_launch_button(quiz_state.display_kind);
        if (button != 0) {
            launch_buttons_[button - 2]->show();
        }
    });
    step([this] {
        const question_rec& q = quiz_state.current;
        // The clue button is hidden for the device simulator even when a clue exists; for that
        // kind prepare_simulator writes the clue to a file instead. A clue of blanks only also
        // hides it.
        clue_button_->setVisible(!trim_blanks(q.clue).isEmpty() &&
                                 simulator_kind_of_display(quiz_state.display_kind) !=
                                     simulator_kind::device_simulator);
        // Attachment slot l is shown on button l - 1, the same mapping open_exhibit and
        // open_diagram reverse.
        for (int l = 1; l <= attachment_slots; ++l) {
            exhibit_buttons_[l - 1]->setVisible(offers_exhibit_button(q, l));
            diagram_buttons_[l - 1]->setVisible(offers_diagram_button(q, l));
        }
        tutor_button_->hide();
    });
    QString prefix;
    step([&] { prefix = read_page_prefix(); });
    step([&] { set_wow_question_html(prefix + build_question_page(quiz_state.current)); });
    step([this] {
        // Writing the page waits on the view and runs the event loop, so the window may have been
        // unloaded in the meantime.
        quiz_state.page_building = 0;
        if (!still_loaded()) {
            return;
        }
        // The page has put the caret into its text box; a fill-in answer is typed at once.
        if (quiz_state.display_kind == QLatin1String("Fill_In")) {
            page_view_->setFocus(Qt::OtherFocusReason);
        } else {
            next_button_->setFocus();
        }
    });
    // Called after the page is in place, and paired with question_left in Next and Back.
    step([] { question_shown(); });
    step([this] { show_review_mark(); });
    showing_ = false;
}

// The first call after load navigates to blank.htm, waits up to 2 seconds and builds the page
// script. Later calls skip this, because 123 marks it done. Each page is the script, then the
// text, then closing tags, with the data folder as its base URL so relative file names resolve
// there.
void quest_window::set_wow_question_html(const QString& text) {
    ignore_failure([this] {
        if (quiz_state.question_page_ready == 123) {
            return;
        }
        // The first page since the window loaded: give the view a document first.
        quiz_state.question_page_ready = 123;
        quiz_state.page_script = build_page_script();
        quiz_state.browser_done = 0;
        page_view_->navigate(QStringLiteral("FILE://") + program_folders.data_folder +
                             QStringLiteral("blank.htm"));
        page_view_->wait_until_idle(2000);
    });
    ignore_failure([&] {
        page_view_->write_document(quiz_state.page_script + text + QStringLiteral("</body></html>"),
                                   QUrl::fromLocalFile(program_folders.data_folder));
    });
    // Keeps only the question text, without the script or closing tags.
    quiz_state.last_page_html = text;
    ignore_failure([this] { page_view_->wait_until_idle(5000); });
    // The bindings are made again after each write: clicks on numbered Exhibit elements arrive as
    // element_clicked, and Enter and Escape arrive as key_pressed.
    ignore_failure([this] { page_view_->bind_numbered_clicks(QStringLiteral("Exhibit")); });
    ignore_failure([this] { page_view_->report_enter_and_escape(); });
}

void quest_window::capture_answer(bool for_back) {
    const QString& kind = quiz_state.display_kind;
    question_rec& record = question_table[quiz_state.current_slot];
    // Never more than answer_slots inputs are read, even if option_count is larger.
    const int options = std::min<int>(quiz_state.option_count, answer_slots);
    // The marks of all answers are read from the page in one trip.
    const auto read_marks = [&](const std::function<html_view::input_ref(int)>& input_of) {
        std::vector<html_view::input_ref> inputs;
        for (int i = 1; i <= options; ++i) {
            inputs.push_back(input_of(i));
        }
        const std::vector<std::optional<bool>> checked = page_view_->inputs_checked(inputs);
        for (int i = 1; i <= options; ++i) {
            record.marks[i] = checked[std::size_t(i - 1)].value_or(false) ? int16{1} : int16{0};
        }
    };
    // WinSim answers are read from the same "radio1" group, but only when grading from Next, not
    // on Back.
    if (kind == QLatin1String("Radio_Button") ||
        (simulator_kind_of_display(kind) == simulator_kind::windows_task && !for_back)) {
        ignore_failure([&] {
            read_marks([](int i) { return html_view::input_ref{QStringLiteral("radio1"), i - 1}; });
        });
    } else if (kind == QLatin1String("Check_Box")) {
        // Every check-box slot is cleared first, so a slot above the current options cannot keep
        // an earlier mark.
        for (int k = 1; k <= answer_slots; ++k) {
            record.marks[k] = 0;
        }
        ignore_failure([&] {
            read_marks([](int k) {
                return html_view::input_ref{QStringLiteral("ans") + QString::number(k), 0};
            });
        });
    } else if (kind == QLatin1String("Fill_In")) {
        ignore_failure([&] {
            // When the page has no txt_fill box, the typed answer stays as it was.
            if (const std::optional<QString> typed = page_view_->input_value(QStringLiteral("txt_fill"))) {
                record.typed_answer = *typed;
            }
        });
    }
}

void quest_window::next_click() {
    if (showing_ || answering_) {
        return; // a page is still being written, or the last Next or Back still reads it
    }
    const window_in_use in_use(this);
    answering_ = true;
    const auto answered = qScopeGuard([this] { answering_ = false; });
    if (!grade_question_on_display()) {
        return; // the quiz ended while the page was read or the answer shown
    }
    // go_to_question sets a target. Since show_quest adds one, target 7 sets the position to 6,
    // and 7 is shown.
    if (go_to_position_ > 0) {
        quiz_state.position = static_cast<int16>(go_to_position_ - 1);
        go_to_position_ = 0;
    }
    show_quest();
}

// Returns false once the window is no longer loaded, so the caller must not go on to show another
// question.
bool quest_window::grade_question_on_display() {
    ignore_failure([this] {
        quiz_state.answer_submitted = -1;
        page_view_->setFocus();
    });
    if (is_choice_kind(quiz_state.display_kind) ||
        simulator_kind_of_display(quiz_state.display_kind) == simulator_kind::windows_task) {
        capture_answer(false);
    }
    if (!still_loaded()) {
        return false; // the quiz ended while the page was read (time ran out, End and Grade)
    }
    ignore_failure([this] {
        status_line_->setText(QStringLiteral("Quiz ") + quiz_letter() + QStringLiteral("      ") +
                              test_info.test_title + QStringLiteral(" v") + test_info.release);
    });
    // check_answer can show the answer window, and the event loop runs there, so the window is
    // checked again afterwards.
    check_answer();
    return still_loaded(); // false when the time ran out while the answer was shown
}

// A question is on display and neither Next nor a show step is busy with it.
bool quest_window::question_on_display() const {
    // The position check keeps out the moment past the end, while end_the_test or the review offer
    // is running.
    return !showing_ && !answering_ && quiz_state.position >= 1 &&
           quiz_state.position <= quiz_state.quiz_length;
}

// The marks are read but not graded. The position drops by two and show_quest adds one, so
// question 5 goes back to 4. At question 1, max gives 0, and question 1 is rebuilt.
void quest_window::back_click() {
    if (showing_ || answering_) {
        return;
    }
    const window_in_use in_use(this);
    answering_ = true;
    const auto answered = qScopeGuard([this] { answering_ = false; });
    ignore_failure([this] { page_view_->setFocus(); });
    if (is_choice_kind(quiz_state.display_kind)) {
        capture_answer(true);
    }
    if (!still_loaded()) {
        return;
    }
    // The time spent on this question is closed before leaving it, as check_answer does for Next.
    question_left();
    quiz_state.position = static_cast<int16>(std::max(quiz_state.position - 2, 0));
    ignore_failure([this] { emit viewers_close_requested(); });
    show_quest();
}

void quest_window::check_answer() {
    question_left();
    ignore_failure([] { grade_current_question(); });
    // Read right after grading and before record_grade, so the verdict used below is this
    // question's grade.
    const bool right = quiz_state.last_grade == 1;
    ignore_failure([] { record_grade(); });
    ignore_failure([this, right] {
        if (quiz_state.time_ran_out || ending_) {
            return; // the quiz ends: the results window shows the answers
        }
        if ((right && quiz_state.options.show_when_right == 1) ||
            (!right && quiz_state.options.show_when_wrong == 1)) {
            show_answer();
        }
    });
    // Status 1 means right and 2 means wrong. unanswered_confirmed reads these. The status is set
    // after any answer window and before the score is recounted.
    ignore_failure([right] { question_table[quiz_state.current_slot].status = right ? 1 : 2; });
    calculate_score();
    ignore_failure([] { count_category_questions(); });
}

void quest_window::show_answer() {
    const window_in_use in_use(this);
    emit answer_requested();
}

void quest_window::show_clue() {
    const window_in_use in_use(this);
    ignore_failure(
        [] { services().dialogs().message(quiz_state.current.clue, buttons::ok, QStringLiteral("Clue")); });
}

// Index 0 to 2 reads exhibits[1] to exhibits[3]. An empty name sends nothing.
void quest_window::open_exhibit(int index) {
    const window_in_use in_use(this);
    ignore_failure([this, index] {
        const QString& name = quiz_state.current.exhibits[index + 1];
        if (!name.isEmpty()) {
            emit exhibit_requested(name);
        }
    });
}

void quest_window::open_diagram(int index) {
    const window_in_use in_use(this);
    ignore_failure([this, index] {
        const QString& name = quiz_state.current.diagrams[index + 1];
        if (!name.isEmpty()) {
            emit diagram_requested(name);
        }
    });
}

// Only "1", "2" or "3" open anything. A name of blanks only is ignored, and the file is opened
// from the data folder.
void quest_window::HTML_Click(const QString& which) {
    const window_in_use in_use(this);
    ignore_failure([this, &which] {
        const int slot = which == QLatin1String("1")   ? 1
                         : which == QLatin1String("2") ? 2
                         : which == QLatin1String("3") ? 3
                                                       : 0;
        if (slot == 0 || trim_blanks(quiz_state.current.exhibits[slot]).isEmpty()) {
            return;
        }
        open_document(this, program_folders.data_folder + quiz_state.current.exhibits[slot], show_normal);
    });
}

void quest_window::end_the_test() {
    const window_in_use in_use(this);
    ignore_failure([] {
        const QString part = test_info.part_number;
        // Adds one to the part's count of completed quizzes, so a stored 4 becomes 5.
        const double times = numeric_value(get_exam_setting(setting::quizzes_completed, part));
        save_exam_number_setting(setting::quizzes_completed, part, times + 1);
    });
    // Undoes the last advance. After quit_test, for example, quiz_length + 1 becomes quiz_length.
    ignore_failure([] { quiz_state.position = static_cast<int16>(quiz_state.position - 1); });
    // Emitted while the window is still loaded, before the unload below.
    emit quiz_ended();
    ignore_failure([this] {
        // A window already dropped from the registry is only hidden.
        if (still_loaded()) {
            forms::unload(forms::quest);
        } else {
            hide();
        }
    });
}

void quest_window::change_the_font(int) {}

// The edition name followed by a space, or nothing when the edition name is empty.
QString quest_window::caption_prefix() {
    const QString edition = edition_name();
    return edition.isEmpty() ? QString() : edition + QLatin1Char(' ');
}

void quest_window::set_next_enabled(bool enabled) {
    next_button_->setEnabled(enabled);
}

QPushButton* quest_window::next_button() const {
    return next_button_;
}
html_view* quest_window::browser() const {
    return page_view_;
}

// The registered question window, through the forms registry, as a quest_window.
quest_window* loaded_quest() {
    return forms::get_as<quest_window>(forms::quest);
}

} // namespace zelto
