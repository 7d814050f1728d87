/*
 * Looks up interfaces by name without regard to case and builds a factory-fresh device from a list
 * of interface names, classifying it as a switch when any name is a VLAN interface.
 */
#include "device_config.h"

#include "interface_names.h"

namespace zelto::testsim {

interface_config* device_config::find_interface(const QString& full_name) {
    for (auto& i : interfaces) {
        // Returns the first interface whose name matches, ignoring case.
        if (i.name.compare(full_name, Qt::CaseInsensitive) == 0) {
            return &i;
        }
    }
    return nullptr;
}

const interface_config* device_config::find_interface(const QString& full_name) const {
    // Shares the lookup with the non-const overload; the pointer returned is const.
    return const_cast<device_config*>(this)->find_interface(full_name);
}

QString device_config::default_hostname() const {
    return is_switch ? QStringLiteral("Switch") : QStringLiteral("Router");
}

device_config factory_device(const QStringList& interface_names) {
    device_config device;
    for (const QString& name : interface_names) {
        // A single VLAN name anywhere in the list makes the device a switch.
        device.is_switch = device.is_switch || is_vlan(name);
    }
    for (const QString& name : interface_names) {
        interface_config i;
        i.name = name;
        // On a switch only VLAN interfaces start shut down; on a router every interface does.
        i.shutdown = !device.is_switch || is_vlan(name);
        device.interfaces.push_back(i);
    }
    device.hostname = device.default_hostname();
    device.vty.resize(device.is_switch ? 16 : 5);
    for (auto& line : device.vty) {
        line.login = login_kind::password; // vty lines ask for their password from the factory
    }
    return device;
}

} // namespace zelto::testsim
