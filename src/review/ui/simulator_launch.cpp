// Placeholder: starting the simulator programs is built by its own change.
#include "review/ui/simulator_launch.h"

namespace zelto {

void launch_simulator(QWidget*) {}

} // namespace zelto
