#pragma once

#include <functional>

class QWidget;

namespace zelto {

// Records the quiz that has just ended, before its files are written; empty while
// this build keeps no attempt records. main() sets it.
std::function<void()>& quiz_finished_link();

// Opens the progress window of the student and exam in use over `owner`; empty while
// this build has no progress window. main() sets it.
std::function<void(QWidget* owner)>& progress_window_link();

} // namespace zelto
