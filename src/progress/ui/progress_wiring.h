#pragma once

class QWidget;

namespace zelto {

// Opens (or raises) the progress window of the student and exam in use.
void open_progress_window(QWidget* owner);

} // namespace zelto
