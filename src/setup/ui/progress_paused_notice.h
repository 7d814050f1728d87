#pragma once

class QMainWindow;

namespace zelto {

// When the last quiz could not be recorded, a line at the foot of the window says
// that progress tracking is paused and why, with a button that hides it; otherwise
// the window is left as it is.
void show_progress_paused_notice(QMainWindow* window);

} // namespace zelto
