// Placeholder: the answer window is built by its own change.
#include "review/ui/answer_window.h"

namespace zelto {
void show_answer_window(QWidget*) {}
} // namespace zelto
