#pragma once

#include "device_config.h"

#include <QString>

// What the device's show commands print. Each text ends with a line break.
namespace zelto::testsim {

// The configuration as "show running-config" lists it, from "version" to "end".
QString configuration_text(const device_config& device);
// "show running-config": the listing with its "Building configuration..." head.
QString running_config_text(const device_config& device);

QString interface_brief_text(const device_config& device);
QString interfaces_text(const device_config& device, const QString& only_interface = QString());
QString ip_route_text(const device_config& device);
QString access_lists_text(const device_config& device);

// The vty lines grouped as the listing shows them: runs of equal lines, split
// between line 4 and line 5. Each group is {first, last}.
std::vector<std::pair<int, int>> vty_groups(const device_config& device);

} // namespace zelto::testsim
