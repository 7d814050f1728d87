#include "review/ui/simulator_launch.h"

#include "quiz/quiz_state.h"
#include "review/simulator_commands.h"
#include "review/simulator_start.h"

namespace zelto {

void launch_simulator(QWidget* /*owner: the question window; nothing is shown over it*/) {
    const QString& marker = quiz_state.current.diagrams[1];
    const auto is = [&marker](const char* m) { return marker == QLatin1String(m); };
    if (is("xxxdnd")) {
        start_simulator_logged(QStringLiteral("launch_dnd()"), drag_and_drop_command);
    } else if (is("xxxmssim")) {
        start_simulator_logged(QStringLiteral("launch_MSsim()"), dialog_simulator_command);
    } else if (is("xxxmssim2")) {
        start_simulator_logged(QStringLiteral("launch_MSsim2()"), dialog_simulator2_command);
    } else if (is("winsim")) {
        start_simulator_logged(QStringLiteral("launch_WinSim()"), windows_task_command);
    } else {
        start_device_simulator(); // any other marker
    }
}

} // namespace zelto
