// The question window's live score panel and its Timer1.
#include "quiz/grading.h"
#include "quiz/live_score.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "shell/basic_text.h"
#include "shell/error_log.h"
#include "shell/services.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_lifetime.h"

#include <QLabel>
#include <QScopeGuard>

#include <cmath>

namespace zelto {

namespace {
constexpr int gauge_twips = 2175; // height of Gauge1
}

void quest_window::calculate_score() {
    const score_tally tally = tally_score();
    ignore_failure([&] { score_label_->setText(score_caption(tally)); });
    ignore_failure([&] { percent_right_label_->setText(percent_caption(tally)); });
    ignore_failure([&] {
        const double red = wrong_bar_twips(tally, gauge_twips);
        red_bar_twips_ = red;
        QRect bar = gauge_track_->geometry();
        bar.setHeight(static_cast<int>(std::lround(red / 15.0)));
        red_bar_->setGeometry(bar);
        if (quiz_state.options.live_score != 0) {
            red_bar_->setVisible(true);
            if (red < smallest_shown_bar_twips) {
                red_bar_->setVisible(false);
            }
        }
    });
    quiz_state.right_count = static_cast<int16>(tally.right);
}

void quest_window::timer_tick() {
    if (quiz_state.options.timed != 1 || tick_running_) {
        return; // a tick that is still showing its box is not entered again
    }
    const window_in_use in_use(this);
    tick_running_ = true;
    const auto done = qScopeGuard([this] { tick_running_ = false; });
    const logged_steps step(QStringLiteral("timer1_timer()"), QStringLiteral("quest3"));
    qint64 elapsed = 0;
    step([&] { elapsed = seconds_elapsed(quiz_state.start_time, services().clock().now()); });
    const double left = minutes_left(elapsed, quiz_state.time_limit);
    if (time_has_expired(elapsed, quiz_state.time_limit)) {
        step([] { services().dialogs().message(QStringLiteral("Time has expired"), buttons::ok); });
        step([] { quiz_state.options.timed = 99; });
        end_when_time_ran_out();
        return;
    }
    step([&] {
        setWindowTitle(caption_prefix() + QStringLiteral("Practice Test for ") + test_info.test_title +
                       QStringLiteral(" - Question ") + number_text(quiz_state.position) +
                       QStringLiteral(" of") + number_text(quiz_state.quiz_length) +
                       QStringLiteral(" ---  Time Left:") + number_text(left) + QStringLiteral(" min."));
        time_left_label_->setText(number_text(left) + QStringLiteral(" min."));
    });
}

// The quiz is recorded as one that ends with its last Next: the question on display
// is graded as Next grades it, unless Next is busy with it or its page is still
// being written.
void quest_window::end_when_time_ran_out() {
    if (!still_loaded()) {
        return;
    }
    quiz_state.time_ran_out = true;
    if (question_on_display()) {
        answering_ = true;
        const auto answered = qScopeGuard([this] { answering_ = false; });
        if (!grade_question_on_display()) {
            return;
        }
    }
    // A Next interrupted in its answer window has graded without recounting.
    ignore_failure([] { count_category_questions(); });
    calculate_score();
    quiz_state.position = static_cast<int16>(quiz_state.quiz_length + 1);
    end_the_test();
}

} // namespace zelto
