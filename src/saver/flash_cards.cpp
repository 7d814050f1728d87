/*
 * Formats flash-card text and steps a deck through it. The two text functions join parts of a
 * question record with CR LF and strip the markup. The deck holds a shuffled show order and
 * alternates show_quest and show_answer. main_button_step tells these apart by answer_pending_,
 * and card_position_ advances only when an answer is shown.
 */
#include "saver/flash_cards.h"

#include "content/strip_markup.h"
#include "shell/basic_text.h"
#include "shell/services.h"

#include <algorithm>

namespace zelto {

namespace {

const QString line_break = QStringLiteral("\r\n");

QChar letter_of(int k) {
    // Maps slot 1 to 'A' and slot 6 to 'F'.
    return QChar(u'A' + (k - 1));
}

} // namespace

QString flash_question_text(int slot, const question_rec& question) {
    return strip_markup(QStringLiteral("Question # ") + number_text(slot) + line_break + question.question);
}

QString flash_answer_text(const question_rec& question) {
    QString text;
    const bool fill_in = is_fill_in(question);
    for (int k = 1; k <= answer_slots; ++k) {
        // Blank slots are skipped, so a question with answers in A, B and D lists no C line.
        if ((question.correct[k] == 1 || fill_in) && !trim_blanks(question.answers[k]).isEmpty()) {
            text += line_break + letter_of(k) + QStringLiteral(".) ") + question.answers[k];
        }
    }
    text += line_break;
    text += line_break + QStringLiteral("Correct answer(s): ");
    // This list reads only the correct flags. For a fill-in question it can therefore name fewer
    // letters than the lines above it.
    for (int k = 1; k <= answer_slots; ++k) {
        if (question.correct[k] == 1) {
            text += QLatin1Char(' ') + letter_of(k);
        }
    }
    text += line_break;
    text += line_break + question.explanation;
    return strip_markup(text);
}

flash_card_deck::flash_card_deck(int card_count, random_source& random)
    : card_count_(card_count), show_order_(shuffled_show_order(card_count, random)) {}

flash_card_deck::next_step flash_card_deck::main_button_step() const {
    if (answer_pending_) {
        return next_step::show_answer;
    }
    // With 10 cards, position 11 is reached after the tenth answer, and the deck is done.
    return card_position_ > card_count_ ? next_step::deck_completed : next_step::show_next_question;
}

QString flash_card_deck::show_quest() {
    answer_pending_ = true;
    // The clamp keeps the index within the show order table's slots.
    card_question_ = show_order_[std::clamp(card_position_, 1, question_slots)];
    card_text_ = flash_question_text(card_question_, question_table[card_question_]);
    return card_text_;
}

QString flash_card_deck::show_answer() {
    answer_pending_ = false;
    // The answer is appended, so the card shows the question above its answer.
    card_text_ += flash_answer_text(question_table[card_question_]);
    ++card_position_;
    return card_text_;
}

} // namespace zelto
