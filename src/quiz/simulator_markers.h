#pragma once

#include <QString>

// The performance-based questions: the marker a question holds in diagrams(1), the
// display kind the question window shows it as, and the program that decides it.
namespace zelto {

enum class simulator_kind {
    none,
    drag_and_drop,     // "xxxdnd", shown as "Drag_Drop"
    dialog_simulator,  // "xxxmssim", "MS_Sim"
    dialog_simulator2, // "xxxmssim2", "MS_Sim2"
    device_simulator,  // "xxsim", "Sim"
    windows_task,      // "winsim", "WinSim"
};

struct simulator_marker {
    simulator_kind kind;
    const char* marker;       // diagrams(1), compared exactly
    const char* display_kind; // quiz_state.display_kind
};

inline constexpr simulator_marker simulator_markers[] = {
    {simulator_kind::drag_and_drop, "xxxdnd", "Drag_Drop"},
    {simulator_kind::dialog_simulator, "xxxmssim", "MS_Sim"},
    {simulator_kind::dialog_simulator2, "xxxmssim2", "MS_Sim2"},
    {simulator_kind::device_simulator, "xxsim", "Sim"},
    {simulator_kind::windows_task, "winsim", "WinSim"},
};

// The kind a diagrams(1) text marks; none for any other text.
simulator_kind simulator_kind_of_marker(const QString& diagram_slot_1);
// The kind a display kind names; none for the choice and fill-in kinds.
simulator_kind simulator_kind_of_display(const QString& display_kind);
// The display kind of a simulator kind ("" for none).
QString simulator_display_kind(simulator_kind kind);

} // namespace zelto
