#pragma once

#include "saver/show_order.h"
#include "shell/settings.h"

namespace zelto {

class random_source;

// The study saver's configuration (application "zelto_study_saver", section
// "settings"). A missing or non-numeric value keeps its default from the table.
struct saver_settings {
    // seconds from the question to its answers
    int answer_delay = default_number(setting::saver_answer_delay);
    // seconds from the answers to the green marks
    int correct_delay = default_number(setting::saver_correct_delay);
    // 1 shows the questions shuffled
    int saver_random = default_number(setting::saver_random_order);
};

saver_settings read_saver_settings();

// What one tick of the study saver's one-second timer does, in this order.
struct cycle_events {
    bool next_question = false; // the next question is put up (still black)
    bool fade_in = false;       // the question and its number fade in to white
    bool show_answers = false;  // the answers appear with their letters
    bool mark_correct = false;  // the correct answers turn green
    bool fade_out = false;      // everything fades out to black
};

// The question-and-answer cycle of the study saver, one tick per second. A cycle
// lasts answer_delay + correct_delay + 6 ticks; the tick after it puts up the next
// question, in slot order or in the shuffled show order, back to the first after
// question_count.
class saver_cycle {
  public:
    // With saver_random the generator is reseeded from the clock and the show order
    // shuffled over the first question_count positions.
    saver_cycle(const saver_settings& settings, int question_count, random_source& random);

    cycle_events tick();

    int tick_count() const { return tick_count_; }
    int cycle_length() const { return cycle_length_; }
    int saver_question() const { return saver_question_; }
    int saver_position() const { return saver_position_; }
    const show_order_table& show_order() const { return show_order_; }

  private:
    void next_question();

    saver_settings settings_;
    int question_count_;
    int cycle_length_;
    int tick_count_ = 0;
    int saver_position_ = 1;
    int saver_question_ = 1;
    show_order_table show_order_{};
};

} // namespace zelto
