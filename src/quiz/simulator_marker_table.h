#pragma once

// The performance-based questions: the marker a question holds in diagrams(1) and the
// display kind the question window shows it as. Free of Qt, so that the bank compiler
// writes the same markers that the question window reads.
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

// The diagrams(1) marker of a kind ("" for none).
constexpr const char* simulator_marker_of(simulator_kind kind) {
    for (const simulator_marker& m : simulator_markers) {
        if (m.kind == kind) {
            return m.marker;
        }
    }
    return "";
}

} // namespace zelto
