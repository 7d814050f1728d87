#pragma once

class QWidget;

namespace zelto {

// Whether a window's activation is a return from another window of the program
// (or its first activation), as opposed to the close of a message or input box or
// a return from another application. Only the former runs a window's Activate step.
bool activation_from_program_window(const QWidget* window);

// Starts following which window holds the focus; a window calls it when it is
// created, before its first activation.
void track_window_activation();

} // namespace zelto
