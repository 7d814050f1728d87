/*
 * Reads the study saver's settings and runs its once-per-second cycle. read_saver_settings starts
 * from the struct's defaults and replaces each with its stored number when that number is read
 * without error. saver_cycle fixes the question order when it is built. tick advances a counter
 * and reports which of the five events fall on that tick.
 */
#include "saver/saver_cycle.h"

#include "shell/basic_text.h"
#include "shell/run_error.h"
#include "shell/services.h"
#include "shell/settings.h"

namespace zelto {

namespace {

// A stored number, or the default while it is absent or not a number.
int setting_or_default(setting key, int default_value) {
    try {
        return to_int16_half_even(strict_number(get_setting(key)));
    } catch (const run_error&) {
        return default_value;
    }
}

} // namespace

saver_settings read_saver_settings() {
    saver_settings settings;
    // Passing the field itself as the fallback keeps the struct's default when the setting is
    // unusable.
    settings.answer_delay = setting_or_default(setting::saver_answer_delay, settings.answer_delay);
    settings.correct_delay = setting_or_default(setting::saver_correct_delay, settings.correct_delay);
    settings.saver_random = setting_or_default(setting::saver_random_order, settings.saver_random);
    return settings;
}

saver_cycle::saver_cycle(const saver_settings& settings, int question_count, random_source& random)
    : settings_(settings), question_count_(question_count),
      cycle_length_(settings.answer_delay + settings.correct_delay + 6) {
    if (settings_.saver_random != 0) {
        random.reseed_from_clock();
        show_order_ = shuffled_show_order(question_count_, random);
        // The first question shown is the one at shuffled position 1, matching saver_position_'s
        // start.
        saver_question_ = show_order_[1];
    } else {
        show_order_ = identity_show_order();
        saver_question_ = 1;
    }
}

void saver_cycle::next_question() {
    if (settings_.saver_random != 0) {
        ++saver_position_;
        // The position wraps at whichever comes first, question_count or the table's slot count.
        if (saver_position_ > question_count_ || saver_position_ > question_slots) {
            saver_position_ = 1;
        }
        saver_question_ = show_order_[saver_position_];
    } else {
        ++saver_question_;
        if (saver_question_ > question_count_ || saver_question_ > question_slots) {
            saver_question_ = 1;
        }
    }
}

cycle_events saver_cycle::tick() {
    cycle_events events;
    ++tick_count_;
    // Traced with delays 5 and 3: fade-in on tick 3, answers on 8, green on 11, fade-out on 14.
    // Tick 15 resets the count to 0 and puts up the next question, whose fade-in comes three ticks
    // later.
    if (tick_count_ > cycle_length_) {
        tick_count_ = 0;
        next_question();
        events.next_question = true;
    }
    events.fade_in = tick_count_ == 3;
    events.show_answers = tick_count_ == settings_.answer_delay + 3;
    events.mark_correct = tick_count_ == settings_.answer_delay + settings_.correct_delay + 3;
    events.fade_out = tick_count_ == cycle_length_;
    return events;
}

} // namespace zelto
