#include "review/ui/simulator_launch.h"

#include "quiz/quiz_state.h"
#include "quiz/simulator_start.h"
#include "quiz/ui/quest_window.h"

namespace zelto {

void launch_simulator(QWidget* owner) {
    quest_window* quest = qobject_cast<quest_window*>(owner);
    if (quest == nullptr) {
        quest = loaded_quest();
    }
    const QString& marker = quiz_state.current.diagrams[1];
    const auto is = [&marker](const char* m) { return marker == QLatin1String(m); };
    if (is("xxxdnd") || is("xxxmssim") || is("xxxmssim2") || is("winsim")) {
        if (quest == nullptr) {
            return;
        }
        if (is("xxxdnd")) {
            quest->launch_dnd();
        } else if (is("xxxmssim")) {
            quest->launch_MSsim();
        } else if (is("xxxmssim2")) {
            quest->launch_MSsim2();
        } else {
            quest->launch_WinSim();
        }
    } else {
        start_device_simulator(); // any other marker
    }
}

} // namespace zelto
