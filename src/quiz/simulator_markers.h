#pragma once

#include "quiz/simulator_marker_table.h"

#include <QString>

// The markers' table (simulator_marker_table.h) read with Qt texts.
namespace zelto {

// The kind a diagrams(1) text marks; none for any other text.
simulator_kind simulator_kind_of_marker(const QString& diagram_slot_1);
// The kind a display kind names; none for the choice and fill-in kinds.
simulator_kind simulator_kind_of_display(const QString& display_kind);
// The display kind of a simulator kind ("" for none).
QString simulator_display_kind(simulator_kind kind);

} // namespace zelto
