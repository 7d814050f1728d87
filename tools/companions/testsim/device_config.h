#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

// The configuration of the simulated device: everything its commands change and
// everything the result keys report.
namespace zelto::testsim {

struct interface_config {
    QString name; // full name: "GigabitEthernet0/0"
    QString address;
    QString mask; // dotted decimal; both empty when unassigned
    bool shutdown = true;
    QString description;
    QString clock_rate; // digits; serial interfaces only
    QString access_group_in;
    QString access_group_out;
};

enum class login_kind { none, password, local };

struct line_config {
    QString password;
    login_kind login = login_kind::none;
    QString transport_input = QStringLiteral("all"); // vty lines: ssh | telnet | ssh telnet | all | none
    QString exec_timeout;                            // "minutes seconds" as typed, empty for the default
    bool logging_synchronous = false;

    bool operator==(const line_config&) const = default;
};

struct access_list_entry {
    QString action; // permit | deny | remark
    QString source; // "any", "host A.B.C.D", "A.B.C.D" or "A.B.C.D W.X.Y.Z"; the text of a remark
    bool log = false;

    QString key_text() const { return action + QLatin1Char(' ') + source; }
};

struct static_route {
    QString prefix;
    QString mask;
    QString next_hop; // an address or a full interface name
    QString distance; // digits, empty for the default
};

struct ospf_network {
    QString address;
    QString wildcard;
    QString area;

    QString key_text() const {
        return address + QLatin1Char(' ') + wildcard + QStringLiteral(" area ") + area;
    }
};

struct ospf_process {
    QString router_id;
    std::vector<ospf_network> networks; // in the order typed
    QStringList passive_interfaces;
};

struct user_account {
    QString name;
    QString privilege;  // digits, empty for the default
    bool secret = true; // secret (hashed) or password
    QString value;
};

struct device_config {
    bool is_switch = false;
    QString hostname;
    QString enable_secret;
    QString enable_password;
    bool password_encryption = false;
    QString domain_name;
    bool domain_lookup = true;
    QString ssh_version;
    int rsa_modulus = 0; // 0: no keys
    QString banner_motd; // lines joined by "\n"
    QString default_gateway;
    std::vector<interface_config> interfaces; // in the lab's order, then the ones created
    line_config console;
    std::vector<line_config> vty; // index = line number
    std::vector<user_account> users;
    bool rip = false;
    QString rip_version;
    QStringList rip_networks; // classful networks in the order typed
    bool rip_auto_summary = true;
    QStringList rip_passive_interfaces;
    std::map<int, ospf_process> ospf;
    std::vector<static_route> routes;
    std::map<int, std::vector<access_list_entry>> access_lists;

    interface_config* find_interface(const QString& full_name);
    const interface_config* find_interface(const QString& full_name) const;

    // The default name: "Switch" for a switch (a device with VLAN interfaces), "Router" otherwise.
    QString default_hostname() const;
};

// A factory-fresh device with the interfaces named: a switch's ports start up, a
// router's interfaces and every VLAN interface start shut down; a router has vty
// lines 0 to 4, a switch 0 to 15.
device_config factory_device(const QStringList& interface_names);

} // namespace zelto::testsim
