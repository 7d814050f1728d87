/*
 * Ties the progress window to the loaded exam and quiz state: one window is kept across calls and
 * refilled each time, and a question is lent to quiz_state for a single call.
 */
#include "progress/ui/progress_wiring.h"

#include "content/progress_facts.h"
#include "content/records.h"
#include "progress/finished_quiz_recorder.h"
#include "progress/ui/progress_window.h"
#include "quiz/quiz_state.h"

#include <QPointer>

namespace zelto {

void with_question_of_key(const QString& key, const std::function<void()>& show) {
    // Stops at the smaller of the exam's question count and the table size, so a large count never
    // reads past the table.
    for (int slot = 1; slot <= test_info.question_count && slot <= question_slots; ++slot) {
        if (question_keys[slot] == key) {
            // Only the first slot with the key is used; the displayed question comes back even
            // after show.
            const int16 kept_slot = quiz_state.current_slot;
            const question_rec kept = quiz_state.current;
            quiz_state.current_slot = static_cast<int16>(slot);
            quiz_state.current = question_table[slot];
            show();
            quiz_state.current_slot = kept_slot;
            quiz_state.current = kept;
            return;
        }
    }
}

progress_window* open_progress_window(QWidget* owner) {
    // QPointer becomes null once the window deletes itself on close, so the next call makes a new
    // one.
    static QPointer<progress_window> window;
    if (!window) {
        window = new progress_window;
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    QString student = quiz_state.student_name.trimmed();
    if (student.isEmpty()) {
        student = QStringLiteral("STUDENT");
    }
    window->show_attempts(progress_of_current_student(), student, test_info.test_title);
    const QString problem = progress_tracking_problem();
    if (!problem.isEmpty()) {
        window->setStatusTip(problem);
    }
    // Centred on the owner only when first shown; a visible window keeps its place.
    if (owner && !window->isVisible()) {
        window->move(owner->geometry().center() - window->rect().center());
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace zelto
