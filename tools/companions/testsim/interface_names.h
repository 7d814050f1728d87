#pragma once

#include <QString>

#include <optional>

// Interface names as the device knows them ("GigabitEthernet0/1"), as students may
// type them ("gi0/1", "g 0/1", "int vlan 1") and as the result keys name them ("g0_1").
namespace zelto::testsim {

// The full name of a typed interface name: the type is any unique prefix of a type
// name ("f", "fa", "Fast"...), without regard to case, followed by the numbers
// ("0/1", "0/0/0", "1"). Nothing when the text is no interface name. Whether the
// device has such an interface is not checked here.
std::optional<QString> full_interface_name(const QString& typed);

// The key prefix of a full name: FastEthernet0/0 -> fa0_0, GigabitEthernet0/1 -> g0_1,
// Serial0/0/0 -> s0_0_0, Vlan1 -> vlan1, Ethernet0 -> e0, Loopback0 -> lo0.
QString interface_key(const QString& full_name);

// The abbreviated name the device prints in tables: Gi0/1, Fa0/0, Se0/0/0, Vl1.
QString interface_short_name(const QString& full_name);

bool is_serial(const QString& full_name);
bool is_vlan(const QString& full_name);
bool is_loopback(const QString& full_name);
bool is_virtual(const QString& full_name); // Vlan and Loopback interfaces

// True for a type word without numbers ("vlan", "GigabitEthernet"): the numbers
// may follow as the next word ("interface vlan 1").
bool is_interface_type_word(const QString& word);

} // namespace zelto::testsim
