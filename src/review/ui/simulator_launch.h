#pragma once

class QWidget;

namespace zelto {

// Both launch buttons of the question window: starts the program of the question on
// display (quiz_state.current) by its diagrams(1) marker: the drag-and-drop program,
// one of the dialog simulators or the task simulator (each start logged under its own
// procedure text), or the device simulator for any other marker. Returns at once;
// nothing waits for the program. `owner` is the question window.
void launch_simulator(QWidget* owner);

} // namespace zelto
