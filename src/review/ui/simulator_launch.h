#pragma once

class QWidget;

namespace zelto {

// The launch buttons of the question window: starts the program of the question on
// display (quiz_state.current) without waiting for it.
void launch_simulator(QWidget* owner);

} // namespace zelto
