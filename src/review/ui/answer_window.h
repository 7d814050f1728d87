#pragma once

class QWidget;

namespace zelto {

// Composes the answer page for quiz_state.current_slot and shows it in a fresh,
// modal answer window (or prints it without showing when print_mode is 99).
void show_answer_window(QWidget* owner);

} // namespace zelto
