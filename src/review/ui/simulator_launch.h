#pragma once

class QWidget;

namespace zelto {

// Both launch buttons of the question window: starts the program of the question on
// display (quiz_state.current) by its diagrams(1) marker, through the question
// window's launch_dnd, launch_MSsim, launch_MSsim2 and launch_WinSim, or the device
// simulator for any other marker. Returns at once; nothing waits for the program.
// `owner` is the question window (the loaded one when it is not).
void launch_simulator(QWidget* owner);

} // namespace zelto
