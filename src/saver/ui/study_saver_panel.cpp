/*
 * Runs a full-screen study screen saver: a black frame shows a question, its number and up to six
 * lettered answers, while a logo box scrolls along. The load steps must run in order. Each
 * one-second fade tick asks the saver_cycle which events are due, and label_fade steps the label
 * colours. A 20 ms tick moves the logo. A key on the logo box or a qualifying mouse move emits
 * end_requested. Positions are kept in twips, at 15 twips per pixel.
 */
#include "saver/ui/study_saver_panel.h"

#include "content/records.h"
#include "content/strip_markup.h"
#include "saver/saver_fades.h"
#include "saver/saver_fonts.h"
#include "saver/saver_layout.h"
#include "saver/ui/label_fade.h"
#include "saver/ui/saver_logo_box.h"
#include "shell/basic_text.h"
#include "shell/services.h"
#include "shell/ui/window_helpers.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace zelto {

namespace {

// The fade durations are given to label_fade together with a step count. Both are shorter than the
// one-second fade tick.
constexpr int fade_in_ms = 750;
constexpr int fade_out_ms = 500;
// Every label starts with black text on a black ground, so it stays invisible until a fade or
// show_answers colours its text.
const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
// The background that mark_correct gives each correct answer.
const QColor correct_green(0, 204, 0);

QColor colour_of(rgb c) {
    return QColor(c.red, c.green, c.blue);
}

void set_text_colour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

void set_back_colour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour);
    label->setPalette(pal);
}

// With no size given, the label keeps the point size it already has.
void set_points(QLabel* label, std::optional<int> points) {
    if (!points) {
        return;
    }
    QFont font = label->font();
    font.setPointSize(*points);
    label->setFont(font);
}

// The labels show CR LF line breaks as one break.
QString shown_text(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Auto-fill is needed so that the palette's Window colour is painted, which the green highlight
// relies on.
QLabel* black_label(QWidget* parent, const QString& name, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    set_text_colour(label, black);
    set_back_colour(label, black);
    return label;
}

// Converts pixels to twips at 15 per pixel, so 40 px becomes 600 twips.
int height_twips(QLabel* label) {
    return label->height() * 15;
}

// Grows the label in height to its text at the given place and width (twips).
void place_grown(QLabel* label, int left, int top, int width) {
    const int width_px = std::max(1, twips(width));
    label->setGeometry(twips(left), twips(top), width_px, std::max(1, label->heightForWidth(width_px)));
}

} // namespace

study_saver_panel::study_saver_panel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Frame1"));
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, black);
    setPalette(pal);
    // Mouse tracking lets mouseMoveEvent fire without a button held, so any movement can end the
    // show.
    setMouseTracking(true);

    QFont question_font(QStringLiteral("Arial"));
    question_font.setPointSizeF(26.25);
    question_font.setBold(true);
    question_number_label_ = black_label(this, QStringLiteral("lblQuestnum"), question_font);
    // The number stays on one line and is right-aligned within its fixed width.
    question_number_label_->setWordWrap(false);
    question_number_label_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    question_label_ = black_label(this, QStringLiteral("lblQuestion"), question_font);
    const QFont answer_font(QStringLiteral("MS Sans Serif"), 24);
    // Answers fill indices 1..answer_slots, and index 0 of the array is never used.
    for (int k = 1; k <= answer_slots; ++k) {
        answer_labels_[k] = black_label(this, QStringLiteral("lblAnswer_%1").arg(k), answer_font);
    }

    logo_box_ = new saver_logo_box(this);
    // The filter lets eventFilter see key presses sent to the logo box.
    logo_box_->installEventFilter(this);

    fade_timer_ = new QTimer(this);
    fade_timer_->setObjectName(QStringLiteral("FadeTimer"));
    fade_timer_->setInterval(1000);
    connect(fade_timer_, &QTimer::timeout, this, &study_saver_panel::fade_timer_tick);
    scroll_timer_ = new QTimer(this);
    scroll_timer_->setObjectName(QStringLiteral("scrolllogo"));
    scroll_timer_->setInterval(20);
    connect(scroll_timer_, &QTimer::timeout, this, &study_saver_panel::scroll_logo_tick);
    fade_ = new label_fade(this);
}

void study_saver_panel::work_out_screen_class(QSize host_px) {
    host_px_ = host_px;
    screen_class_ = zelto::screen_class(host_px.width(), host_px.height());
}

void study_saver_panel::read_configuration() {
    settings_ = read_saver_settings();
}

void study_saver_panel::start_timers() {
    fade_timer_->start();
    scroll_timer_->start();
}

void study_saver_panel::prepare_show_order() {
    // Needs settings_ from read_configuration. Until this runs, fade_timer_tick does nothing and
    // question_setup shows slot 1.
    cycle_.emplace(settings_, test_info.question_count, services().random());
}

int study_saver_panel::screen_width_twips() const {
    return host_px_.width() * 15;
}

void study_saver_panel::place_question() {
    // This label does not wrap, so its height comes from sizeHint rather than heightForWidth.
    question_number_label_->setGeometry(twips(saver_layout::number_left), twips(saver_layout::question_top),
                                        twips(saver_layout::number_width),
                                        std::max(1, question_number_label_->sizeHint().height()));
    const saver_layout::span question = saver_layout::question_span(screen_width_twips());
    place_grown(question_label_, question.left, saver_layout::question_top,
                saver_layout::fitted_width(screen_width_twips(), question.left, question.width));
}

void study_saver_panel::answer_layout() {
    const saver_layout::span answer = saver_layout::answer_span(screen_width_twips());
    // Answers stack below the question, with 500 twips after it and 300 between answers. For
    // example, a 600-twip question puts answer 1 at question_top + 1100. A 450-twip answer puts
    // the next one 750 further down. The question label must already be placed.
    int top = saver_layout::question_top + height_twips(question_label_) + 500;
    for (int k = 1; k <= answer_slots; ++k) {
        place_grown(answer_labels_[k], answer.left, top, answer.width);
        top += height_twips(answer_labels_[k]) + 300;
    }
}

void study_saver_panel::question_setup(bool new_cycle) {
    // Completing a running fade first stops it from recolouring the new, black labels afterwards.
    finish_fades();
    const int slot = cycle_ ? cycle_->saver_question() : 1;
    // The slot is clamped into 1..question_slots before the table is indexed.
    const question_rec& question =
        question_table[static_cast<std::size_t>(std::clamp(slot, 1, question_slots))];
    const std::optional<int> points =
        question_font_points(screen_class_, static_cast<int>(question.question.size()));
    set_points(question_number_label_, points);
    set_points(question_label_, points);
    // The question stays hidden until start_fade_in colours it.
    set_text_colour(question_number_label_, black);
    set_text_colour(question_label_, black);
    question_number_label_->setText(number_text(slot) + QStringLiteral(". "));
    question_label_->setText(shown_text(strip_markup(question.question)));
    place_question();
    // Only a new cycle re-stacks the answers under the question's new height.
    if (new_cycle) {
        answer_layout();
    }
}

void study_saver_panel::lay_out(QSize host_px) {
    host_px_ = host_px;
    setGeometry(0, 0, host_px.width(), host_px.height());
    place_question();
    answer_layout();
    const int window_width = host_px.width() * 15;
    logo_left_ = saver_layout::logo_rest_left(window_width);
    logo_box_->move(twips(logo_left_), twips(saver_layout::logo_rest_top(host_px.height() * 15)));
}

void study_saver_panel::show_test_info(const QString& test_name) {
    logo_box_->set_test_info(test_name);
}

void study_saver_panel::fade_timer_tick() {
    // Nothing happens before prepare_show_order has built the cycle.
    if (!cycle_) {
        return;
    }
    finish_fades();
    const cycle_events events = cycle_->tick();
    // Events are handled in a fixed order. A new question is set up before it fades in, and
    // answers are shown before they are marked, with the fade-out last.
    if (events.next_question) {
        question_setup(true);
    }
    if (events.fade_in) {
        start_fade_in();
    }
    if (events.show_answers) {
        show_answers();
    }
    if (events.mark_correct) {
        mark_correct();
    }
    if (events.fade_out) {
        start_fade_out();
    }
}

void study_saver_panel::start_fade_in() {
    // Only the question and its number fade in; show_answers sets the answers straight to white.
    fade_->start(fade_in_steps, fade_in_ms, [this](int step) {
        const QColor colour = colour_of(fade_in_colour(step));
        set_text_colour(question_number_label_, colour);
        set_text_colour(question_label_, colour);
    });
}

void study_saver_panel::start_fade_out() {
    // The green highlight is cleared first, so it does not stay on while the text fades.
    for (int k = 1; k <= answer_slots; ++k) {
        set_back_colour(answer_labels_[k], black);
    }
    fade_->start(fade_out_steps, fade_out_ms, [this](int step) {
        const QColor colour = colour_of(fade_out_colour(step));
        set_text_colour(question_number_label_, colour);
        set_text_colour(question_label_, colour);
        for (int k = 1; k <= answer_slots; ++k) {
            set_text_colour(answer_labels_[k], colour);
        }
    });
}

void study_saver_panel::finish_fades() {
    fade_->finish();
}

void study_saver_panel::show_answers() {
    const question_rec& question = question_table[static_cast<std::size_t>(cycle_->saver_question())];
    shown_answers_ = 0;
    // The loop stops at the first blank answer, so any answers after a gap are never shown.
    // Letters follow the index: k = 3 gives "C.  ".
    for (int k = 1; k <= answer_slots && !trim_blanks(question.answers[k]).isEmpty(); ++k) {
        set_text_colour(answer_labels_[k], white);
        answer_labels_[k]->setText(QChar(u'A' + (k - 1)) + QStringLiteral(".  ") +
                                   shown_text(strip_markup(question.answers[k])));
        shown_answers_ = k;
    }
    // Labels past the last answer keep nothing of an earlier question, which the
    // fade-out would otherwise show again.
    for (int k = shown_answers_ + 1; k <= answer_slots; ++k) {
        answer_labels_[k]->clear();
    }
    // One point size, chosen for the whole question, goes to all six labels. answer_layout then
    // re-stacks them at their new heights.
    const std::optional<int> points = answer_font_points(screen_class_, question);
    for (int k = 1; k <= answer_slots; ++k) {
        set_points(answer_labels_[k], points);
    }
    answer_layout();
}

void study_saver_panel::mark_correct() {
    const question_rec& question = question_table[static_cast<std::size_t>(cycle_->saver_question())];
    // Only answers that were shown can be marked, and only a correct flag of exactly 1 counts.
    for (int k = 1; k <= shown_answers_; ++k) {
        if (question.correct[k] == 1) {
            set_back_colour(answer_labels_[k], correct_green);
        }
    }
}

void study_saver_panel::scroll_logo_tick() {
    // Keeping focus on the logo box sends key presses to it, where eventFilter catches them.
    logo_box_->setFocus();
    logo_left_ = saver_layout::next_logo_left(logo_left_, host_px_.width() * 15);
    logo_box_->move(twips(logo_left_), logo_box_->y());
}

void study_saver_panel::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // The pixel position is scaled to twips before it is compared with last_mouse_.
    if (mouse_move_ends_show(last_mouse_, {at.x() * 15, at.y() * 15})) {
        emit end_requested(false);
    }
}

bool study_saver_panel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_box_ && event->type() == QEvent::KeyPress) {
        // The key is consumed so that the logo box never handles it.
        emit end_requested(true);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace zelto
