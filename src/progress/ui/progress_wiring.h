#pragma once

#include <functional>

class QString;
class QWidget;

namespace zelto {

class progress_window;

// Opens (or raises) the progress window of the student and exam in use and returns
// it. The window states the question the student chose (question_chosen); whoever
// opened it shows the answer (with_question_of_key).
progress_window* open_progress_window(QWidget* owner);

// Runs `show` with the question of this content key as quiz_state's current question;
// the question on display, if any, is put back afterwards. Nothing runs when no
// question of the loaded exam has the key.
void with_question_of_key(const QString& key, const std::function<void()>& show);

} // namespace zelto
