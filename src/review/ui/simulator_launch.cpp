#include "review/ui/simulator_launch.h"

#include "quiz/quiz_state.h"
#include "quiz/simulator_markers.h"
#include "quiz/simulator_start.h"
#include "quiz/ui/quest_window.h"

namespace zelto {

void launch_simulator(QWidget* owner) {
    quest_window* quest = qobject_cast<quest_window*>(owner);
    if (quest == nullptr) {
        quest = loaded_quest();
    }
    const simulator_kind kind = simulator_kind_of_marker(quiz_state.current.diagrams[1]);
    if (kind == simulator_kind::none || kind == simulator_kind::device_simulator) {
        start_device_simulator(); // any other marker
        return;
    }
    if (quest == nullptr) {
        return;
    }
    switch (kind) {
    case simulator_kind::drag_and_drop:
        quest->launch_dnd();
        break;
    case simulator_kind::dialog_simulator:
        quest->launch_MSsim();
        break;
    case simulator_kind::dialog_simulator2:
        quest->launch_MSsim2();
        break;
    default:
        quest->launch_WinSim();
        break;
    }
}

} // namespace zelto
