#pragma once

#include "device_config.h"
#include "lab_file.h"

#include <QStringList>

namespace zelto::testsim {

struct lab_device {
    device_config device;
    QStringList problems; // startup lines the device refused: "line N: command: message"
};

// The lab's device: factory-fresh with the lab's interfaces, then the startup
// commands typed in global configuration mode.
lab_device build_lab_device(const lab_definition& lab);

} // namespace zelto::testsim
