/*
 * Runs a stepped fade on a 15 ms timer, choosing each step from the real elapsed time, so slow
 * frames skip steps instead of making the fade last longer.
 */
#include "saver/ui/label_fade.h"

#include <algorithm>

namespace zelto {

label_fade::label_fade(QObject* parent) : QObject(parent) {
    frame_timer_.setInterval(15);
    connect(&frame_timer_, &QTimer::timeout, this, &label_fade::frame);
}

void label_fade::start(int steps, int duration_ms, std::function<void(int)> apply_step) {
    // A fade still running jumps to its last step before the new callback replaces the old one.
    finish();
    apply_step_ = std::move(apply_step);
    steps_ = steps;
    duration_ms_ = std::max(1, duration_ms);
    // Reset so that apply(0) below always runs, even when the previous fade also ended on step 0.
    applied_ = -1;
    clock_.start();
    apply(0);
    frame_timer_.start();
}

void label_fade::finish() {
    if (!frame_timer_.isActive()) {
        return;
    }
    frame_timer_.stop();
    apply(steps_ - 1);
}

void label_fade::frame() {
    const qint64 elapsed = clock_.elapsed();
    // Example: 16 steps over 400 ms give step 100 * 16 / 400 = 4 at 100 ms; the cap holds it at
    // the last step once the time is up.
    const int step = static_cast<int>(std::min<qint64>(steps_ - 1, elapsed * steps_ / duration_ms_));
    apply(step);
    if (step >= steps_ - 1) {
        frame_timer_.stop();
    }
}

void label_fade::apply(int step) {
    if (step != applied_ && apply_step_) {
        applied_ = step;
        apply_step_(step);
    }
}

} // namespace zelto
