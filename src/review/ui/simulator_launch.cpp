/*
 * Starts the outside program for the question on display. simulator_kind_of_marker maps the marker
 * in quiz_state.current.diagrams[1] to a kind. Four kinds each get their own command, and the
 * start is logged under their own procedure text. Every other kind goes to the device simulator.
 */
#include "review/ui/simulator_launch.h"

#include "quiz/quiz_state.h"
#include "quiz/simulator_commands.h"
#include "quiz/simulator_markers.h"
#include "quiz/simulator_start.h"
#include "shell/program_start.h"

#include <QWidget>

namespace zelto {

void launch_simulator(QWidget* owner) {
    // The program opens centred over the question window.
    const started_over_window over(owner ? owner->frameGeometry() : QRect());
    switch (simulator_kind_of_marker(quiz_state.current.diagrams[1])) {
    case simulator_kind::drag_and_drop:
        start_simulator_logged(QStringLiteral("launch_dnd()"), drag_and_drop_command);
        break;
    case simulator_kind::dialog_simulator:
        start_simulator_logged(QStringLiteral("launch_MSsim()"), dialog_simulator_command);
        break;
    case simulator_kind::dialog_simulator2:
        start_simulator_logged(QStringLiteral("launch_MSsim2()"), dialog_simulator2_command);
        break;
    case simulator_kind::windows_task:
        start_simulator_logged(QStringLiteral("launch_WinSim()"), windows_task_command);
        break;
    default:
        start_device_simulator(); // any other marker
        break;
    }
}

} // namespace zelto
