#pragma once

#include "content/records.h"
#include "saver/show_order.h"

#include <QString>

namespace zelto {

class random_source;

// The question side of a card: "Question # " + the slot number with its sign
// position + CR LF + the stem, without markup.
QString flash_question_text(int slot, const question_rec& question);

// What the answer side adds below the question: the correct answers (every accepted
// answer of a fill-in question) with their letters, the "Correct answer(s): " line
// with the flagged letters, and the explanation, without markup.
QString flash_answer_text(const question_rec& question);

// One deck of flash cards: every slot 1..card_count once, in shuffled order.
class flash_card_deck {
  public:
    flash_card_deck(int card_count, random_source& random);

    enum class next_step { show_answer, show_next_question, deck_completed };
    // What the main button does now.
    next_step main_button_step() const;

    // Puts up the card at the current position; returns its text.
    QString show_quest();
    // Turns the current card over; returns its whole text.
    QString show_answer();

    int card_count() const { return card_count_; }
    int card_position() const { return card_position_; }
    int card_question() const { return card_question_; }
    bool answer_pending() const { return answer_pending_; }
    const show_order_table& show_order() const { return show_order_; }

  private:
    int card_count_;
    int card_position_ = 1;
    int card_question_ = 0;
    bool answer_pending_ = false;
    QString card_text_;
    show_order_table show_order_{};
};

} // namespace zelto
