/*
 * Prepares a question-table slot for display and decides which attachment buttons it gets.
 * take_question_for_display reorders the answers once per record and writes that order back into
 * the table, so later displays see the same order; it then counts the correct answers and picks
 * the display kind through display_kind_for.
 */
#include "quiz/question_display.h"

#include "quiz/quiz_state.h"
#include "quiz/simulator_markers.h"
#include "shell/basic_text.h"
#include "shell/services.h"

#include <array>
#include <utility>

namespace zelto {

bool is_simulator_marker(const QString& text) {
    return simulator_kind_of_marker(text) != simulator_kind::none;
}

bool is_device_model(const QString& text) {
    return text == QLatin1String("1900") || text == QLatin1String("2950");
}

question_rec* asked_question(int n) {
    const int slot = slot_of_asked(n);
    // Slots outside 1..question_slots give nullptr, which the callers skip.
    return slot >= 1 && slot <= question_slots ? &question_table[slot] : nullptr;
}

int16 count_options(const question_rec& q) {
    int16 count = 0;
    for (int i = 1; i <= answer_slots; ++i) {
        if (!trim_blanks(q.answers[i]).isEmpty()) {
            ++count;
        }
    }
    return count;
}

QString display_kind_for(const question_rec& q, bool single_answer, int16 radio_for_single) {
    // Radio buttons only when radio_for_single is -1 and at most one answer is correct; fill-in
    // replaces either, and a simulator marker replaces all three.
    QString kind = radio_for_single == -1 && single_answer ? QStringLiteral("Radio_Button")
                                                           : QStringLiteral("Check_Box");
    if (is_fill_in(q)) {
        kind = QStringLiteral("Fill_In");
    }
    if (const simulator_kind simulator = simulator_kind_of_marker(q.diagrams[1]);
        simulator != simulator_kind::none) {
        kind = simulator_display_kind(simulator);
    }
    return kind;
}

bool take_question_for_display(int slot) {
    question_rec& record = question_table[slot];
    quiz_state.option_count = count_options(record);

    std::array<int, answer_slots + 1> perm{};
    for (int l = 1; l <= answer_slots; ++l) {
        perm[l] = l;
    }
    if (quiz_state.options.random_answers == 1) {
        // Each of the first option_count positions swaps with a random one among them; positions
        // after option_count keep their place.
        for (int l = 1; l <= quiz_state.option_count; ++l) {
            const int r = static_cast<int>(services().random().next() * quiz_state.option_count) + 1;
            std::swap(perm[l], perm[r]);
        }
    }
    // The random draws above are made even for these questions; only their result is thrown away
    // here.
    if (record.answer_style.toLower() == QLatin1String("no_reorder") || is_fill_in(record)) {
        for (int l = 1; l <= answer_slots; ++l) {
            perm[l] = l;
        }
    }

    quiz_state.current = record;
    // shuffled is set on the first display, so perm is applied only then and later displays take
    // the stored order as it is.
    if (record.shuffled == 0) {
        record.shuffled = 1;
        for (int l = 1; l <= answer_slots; ++l) {
            quiz_state.current.answers[l] = record.answers[perm[l]];
            quiz_state.current.correct[l] = record.correct[perm[l]];
        }
        // The display order goes back into the table record, so its answers and correct flags
        // follow the order shown.
        for (int l = 1; l <= answer_slots; ++l) {
            record.answers[l] = quiz_state.current.answers[l];
            record.correct[l] = quiz_state.current.correct[l];
        }
    }

    int16 correct = 0;
    for (int l = 1; l <= answer_slots; ++l) {
        if (quiz_state.current.correct[l] == 1) {
            ++correct;
        }
    }
    quiz_state.correct_count = correct;
    // Example: two correct flags give correct_count 2 and check boxes; one or none allow radio
    // buttons when radio_for_single is -1.
    const bool single_answer = correct <= 1;
    quiz_state.display_kind =
        display_kind_for(quiz_state.current, single_answer, quiz_state.options.radio_for_single);
    return single_answer;
}

bool offers_exhibit_button(const question_rec& q, int slot) {
    const QString& name = q.exhibits[slot];
    // Only names containing ".TXT", in any case, get an exhibit button.
    return !trim_blanks(name).isEmpty() && name.toUpper().contains(QLatin1String(".TXT"));
}

bool offers_diagram_button(const question_rec& q, int slot) {
    const QString& name = q.diagrams[slot];
    if (trim_blanks(name).isEmpty() || is_simulator_marker(name)) {
        return false;
    }
    // In slot 2 a device model name stands for hardware, not a picture, so it gets no button; in
    // other slots those names still do.
    return !(slot == 2 && is_device_model(name));
}

} // namespace zelto
