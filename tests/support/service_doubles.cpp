/*
 * Implements the desktop-service doubles. Scripted dialogs answer from queues filled by
 * set_next_answer and set_next_input and log every box they show. The opener logs each target and
 * show mode and returns the result a test preset.
 */
#include "support/service_doubles.h"

namespace zelto {

answer scripted_dialogs::message(const QString& text, buttons kind, const QString& title) {
    shown_.push_back({text, title, kind});
    // Scripted answers are used in the order they were queued; once the queue is empty, a yes/no
    // box answers Yes and any other box answers OK.
    if (!answers_.empty()) {
        const answer a = answers_.front();
        answers_.erase(answers_.begin());
        return a;
    }
    return kind == buttons::yes_no ? answer::yes : answer::ok;
}

std::optional<QString> scripted_dialogs::input(const QString& prompt, const QString& title,
                                               const QString& default_text) {
    // Input boxes are logged with kind ok_cancel, so shown() lists them alongside message boxes.
    shown_.push_back({prompt, title, buttons::ok_cancel});
    if (!inputs_.empty()) {
        const scripted_input next = inputs_.front();
        inputs_.erase(inputs_.begin());
        // A scripted cancel returns nullopt, just like a cancelled input box.
        if (next.cancelled) {
            return std::nullopt;
        }
        return next.text;
    }
    return default_text;
}

QStringList scripted_dialogs::shown_texts() const {
    QStringList texts;
    for (const auto& box : shown_) {
        texts << box.text;
    }
    return texts;
}

// Clears both script queues as well as the log of shown boxes.
void scripted_dialogs::clear() {
    answers_.clear();
    inputs_.clear();
    shown_.clear();
}

open_outcome recording_opener::open(const QString& target, int show_mode) {
    targets << target;
    modes.push_back(show_mode);
    return {result, QString()};
}

} // namespace zelto
