#include "progress/ui/progress_wiring.h"

#include "content/progress_facts.h"
#include "content/records.h"
#include "progress/finished_quiz_recorder.h"
#include "progress/ui/progress_window.h"
#include "quiz/quiz_state.h"
#include "shell/ui/window_placement.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <algorithm>

namespace zelto {

void with_question_of_key(const QString& key, const std::function<void()>& show) {
    for (int slot = 1; slot <= test_info.question_count && slot <= question_slots; ++slot) {
        if (question_keys[slot] == key) {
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

namespace {

// Centred over the owner, as large as the screen allows and wholly on it with its
// frame: at a large scale factor the window's designed size is more than a small
// screen holds. (The frame is not known before the window is first shown; move()
// places the frame's corner.)
void place_over(QWidget* window, const QWidget* owner) {
    const QScreen* screen = owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize frame_allowance(16, 40); // borders and title bar the desktop adds
    window->resize(window->size().boundedTo(area.size() - frame_allowance));
    QRect frame(QPoint(), window->size() + frame_allowance);
    frame.moveCenter(owner->geometry().center());
    frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
    frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
    window->move(frame.topLeft());
}

} // namespace

progress_window* open_progress_window(QWidget* owner) {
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
    // Where the student left it for this exam; the first time over the window it was
    // opened from.
    if (!window->isVisible() &&
        !place_window(window, setting::place_progress_window, test_info.part_number) && owner) {
        place_over(window, owner);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace zelto
