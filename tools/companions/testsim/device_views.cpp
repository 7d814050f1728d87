/*
 * Builds the text printed by the device's show commands from a device_config, each as one QString
 * that ends in a line break. configuration_text writes the sections in a fixed order. It puts a
 * "!" separator after a section only when that section printed something. It uses vty_groups to
 * fold equal vty lines into ranges. running_config_text adds a byte-count header on top of that
 * listing. The interface, route and access-list views read the same config fields and format them
 * into fixed-width columns, using local helpers for password, prefix, hardware and bandwidth text.
 */
#include "device_views.h"

#include "interface_names.h"
#include "ipv4.h"
#include "password_display.h"

#include <algorithm>

namespace zelto::testsim {

namespace {

QString line_password_text(const device_config& device, const QString& password) {
    // With password encryption on, the stored password is printed as "7 " followed by its
    // type7_text form. Otherwise it is printed as stored.
    return device.password_encryption ? QStringLiteral("7 ") + type7_text(password) : password;
}

QString prefix_text(const QString& address, const QString& mask) {
    const auto a = parse_ipv4(address);
    const auto m = parse_ipv4(mask);
    if (!a || !m) {
        return address;
    }
    return ipv4_text(*a & *m) + QLatin1Char('/') + QString::number(prefix_length(*m));
}

// Subcommands are written in a fixed order: exec-timeout, password, logging, login, transport.
// "transport input" appears only for vty lines and only when it is not "all".
void add_line_config(QString& text, const device_config& device, const line_config& line, bool vty) {
    if (!line.exec_timeout.isEmpty()) {
        text += QStringLiteral(" exec-timeout ") + line.exec_timeout + QLatin1Char('\n');
    }
    if (!line.password.isEmpty()) {
        text += QStringLiteral(" password ") + line_password_text(device, line.password) + QLatin1Char('\n');
    }
    if (line.logging_synchronous) {
        text += QStringLiteral(" logging synchronous\n");
    }
    if (line.login == login_kind::password) {
        text += QStringLiteral(" login\n");
    } else if (line.login == login_kind::local) {
        text += QStringLiteral(" login local\n");
    }
    if (vty && line.transport_input != QLatin1String("all")) {
        text += QStringLiteral(" transport input ") + line.transport_input + QLatin1Char('\n');
    }
}

QString access_list_line(int number, const access_list_entry& entry) {
    QString text = QStringLiteral("access-list %1 ").arg(number) + entry.action;
    if (entry.action == QLatin1String("remark")) {
        return text + QLatin1Char(' ') + entry.source;
    }
    text += entry.action == QLatin1String("deny") ? QStringLiteral("   ") : QStringLiteral(" ");
    text += entry.source.startsWith(QLatin1String("host ")) ? entry.source.mid(5) : entry.source;
    if (entry.log) {
        text += QStringLiteral(" log");
    }
    return text;
}

QString hardware_text(const QString& name) {
    // The GigabitEthernet check comes before the FastEthernet one. Names that match no case fall
    // back to plain Ethernet.
    if (name.startsWith(QLatin1String("GigabitEthernet"))) {
        return QStringLiteral("Gigabit Ethernet");
    }
    if (name.startsWith(QLatin1String("FastEthernet"))) {
        return QStringLiteral("Fast Ethernet");
    }
    if (is_serial(name)) {
        return QStringLiteral("WIC MBRD Serial");
    }
    if (is_vlan(name)) {
        return QStringLiteral("EtherSVI");
    }
    if (is_loopback(name)) {
        return QStringLiteral("Loopback");
    }
    return QStringLiteral("Ethernet");
}

QString bandwidth_text(const QString& name) {
    // VLAN interfaces share the Gigabit figures. Unrecognised names get the Ethernet figures.
    if (name.startsWith(QLatin1String("GigabitEthernet")) || is_vlan(name)) {
        return QStringLiteral("BW 1000000 Kbit/sec, DLY 10 usec");
    }
    if (name.startsWith(QLatin1String("FastEthernet"))) {
        return QStringLiteral("BW 100000 Kbit/sec, DLY 100 usec");
    }
    if (is_serial(name)) {
        return QStringLiteral("BW 1544 Kbit/sec, DLY 20000 usec");
    }
    if (is_loopback(name)) {
        return QStringLiteral("BW 8000000 Kbit/sec, DLY 5000 usec");
    }
    return QStringLiteral("BW 10000 Kbit/sec, DLY 1000 usec");
}

} // namespace

std::vector<std::pair<int, int>> vty_groups(const device_config& device) {
    std::vector<std::pair<int, int>> groups;
    const int count = int(device.vty.size());
    int first = 0;
    for (int n = 1; n <= count; ++n) {
        if (n == count || n == 5 || !(device.vty[std::size_t(n)] == device.vty[std::size_t(first)])) {
            groups.emplace_back(first, n - 1);
            first = n;
        }
    }
    return groups;
}

QString configuration_text(const device_config& device) {
    QString text = QStringLiteral("!\nversion 15.1\n");
    text += device.password_encryption ? QStringLiteral("service password-encryption\n")
                                       : QStringLiteral("no service password-encryption\n");
    // A "!" follows a section only when the section wrote something, as the checks on empty fields
    // below show.
    text += QStringLiteral("!\nhostname ") + device.hostname + QStringLiteral("\n!\n");
    if (!device.enable_secret.isEmpty()) {
        text +=
            QStringLiteral("enable secret 5 ") + secret_hash_text(device.enable_secret) + QLatin1Char('\n');
    }
    if (!device.enable_password.isEmpty()) {
        text += QStringLiteral("enable password ") + line_password_text(device, device.enable_password) +
                QLatin1Char('\n');
    }
    if (!device.enable_secret.isEmpty() || !device.enable_password.isEmpty()) {
        text += QStringLiteral("!\n");
    }
    if (!device.domain_lookup) {
        text += QStringLiteral("no ip domain-lookup\n");
    }
    if (!device.domain_name.isEmpty()) {
        text += QStringLiteral("ip domain-name ") + device.domain_name + QLatin1Char('\n');
    }
    if (!device.domain_lookup || !device.domain_name.isEmpty()) {
        text += QStringLiteral("!\n");
    }
    for (const auto& user : device.users) {
        text += QStringLiteral("username ") + user.name;
        if (!user.privilege.isEmpty()) {
            text += QStringLiteral(" privilege ") + user.privilege;
        }
        text += user.secret ? QStringLiteral(" secret 5 ") + secret_hash_text(user.value)
                            : QStringLiteral(" password ") + line_password_text(device, user.value);
        text += QLatin1Char('\n');
    }
    if (!device.users.empty()) {
        text += QStringLiteral("!\n");
    }
    if (!device.ssh_version.isEmpty()) {
        text += QStringLiteral("ip ssh version ") + device.ssh_version + QStringLiteral("\n!\n");
    }
    for (const auto& i : device.interfaces) {
        text += QStringLiteral("interface ") + i.name + QLatin1Char('\n');
        if (!i.description.isEmpty()) {
            text += QStringLiteral(" description ") + i.description + QLatin1Char('\n');
        }
        text += i.address.isEmpty() ? QStringLiteral(" no ip address\n")
                                    : QStringLiteral(" ip address ") + i.address + QLatin1Char(' ') + i.mask +
                                          QLatin1Char('\n');
        if (!i.access_group_in.isEmpty()) {
            text += QStringLiteral(" ip access-group ") + i.access_group_in + QStringLiteral(" in\n");
        }
        if (!i.access_group_out.isEmpty()) {
            text += QStringLiteral(" ip access-group ") + i.access_group_out + QStringLiteral(" out\n");
        }
        if (!i.clock_rate.isEmpty()) {
            text += QStringLiteral(" clock rate ") + i.clock_rate + QLatin1Char('\n');
        }
        if (i.shutdown) {
            text += QStringLiteral(" shutdown\n");
        }
        text += QStringLiteral("!\n");
    }
    if (device.rip) {
        text += QStringLiteral("router rip\n");
        if (!device.rip_version.isEmpty()) {
            text += QStringLiteral(" version ") + device.rip_version + QLatin1Char('\n');
        }
        for (const auto& name : device.rip_passive_interfaces) {
            text += QStringLiteral(" passive-interface ") + name + QLatin1Char('\n');
        }
        // RIP networks are sorted on a copy with ipv4_text_less. OSPF networks further down are
        // printed in their stored order.
        QStringList networks = device.rip_networks;
        std::sort(networks.begin(), networks.end(), ipv4_text_less);
        for (const auto& network : networks) {
            text += QStringLiteral(" network ") + network + QLatin1Char('\n');
        }
        if (!device.rip_auto_summary) {
            text += QStringLiteral(" no auto-summary\n");
        }
        text += QStringLiteral("!\n");
    }
    for (const auto& [number, process] : device.ospf) {
        text += QStringLiteral("router ospf %1\n").arg(number);
        if (!process.router_id.isEmpty()) {
            text += QStringLiteral(" router-id ") + process.router_id + QLatin1Char('\n');
        }
        for (const auto& name : process.passive_interfaces) {
            text += QStringLiteral(" passive-interface ") + name + QLatin1Char('\n');
        }
        for (const auto& network : process.networks) {
            text += QStringLiteral(" network ") + network.key_text() + QLatin1Char('\n');
        }
        text += QStringLiteral("!\n");
    }
    if (!device.default_gateway.isEmpty()) {
        text += QStringLiteral("ip default-gateway ") + device.default_gateway + QLatin1Char('\n');
    }
    for (const auto& route : device.routes) {
        // The distance, with its leading space, appears only when one is set.
        text += QStringLiteral("ip route ") + route.prefix + QLatin1Char(' ') + route.mask +
                QLatin1Char(' ') + route.next_hop +
                (route.distance.isEmpty() ? QString() : QLatin1Char(' ') + route.distance) +
                QLatin1Char('\n');
    }
    if (!device.default_gateway.isEmpty() || !device.routes.empty()) {
        text += QStringLiteral("!\n");
    }
    for (const auto& [number, entries] : device.access_lists) {
        for (const auto& entry : entries) {
            text += access_list_line(number, entry) + QLatin1Char('\n');
        }
    }
    if (!device.access_lists.empty()) {
        text += QStringLiteral("!\n");
    }
    if (!device.banner_motd.isEmpty()) {
        text += QStringLiteral("banner motd ^C") + device.banner_motd + QStringLiteral("^C\n!\n");
    }
    text += QStringLiteral("line con 0\n");
    add_line_config(text, device, device.console, false);
    // Lines in a group compare equal, so the group's first line stands for all of them.
    for (const auto& [first, last] : vty_groups(device)) {
        text += QStringLiteral("line vty %1 %2\n").arg(first).arg(last);
        add_line_config(text, device, device.vty[std::size_t(first)], true);
    }
    text += QStringLiteral("!\nend\n");
    return text;
}

QString running_config_text(const device_config& device) {
    // The byte count is the UTF-8 size of the listing alone, without the header that carries it.
    const QString body = configuration_text(device);
    return QStringLiteral("Building configuration...\n\nCurrent configuration : %1 bytes\n")
               .arg(body.toUtf8().size()) +
           body;
}

QString interface_brief_text(const device_config& device) {
    QString text =
        QStringLiteral("Interface              IP-Address      OK? Method Status                Protocol\n");
    for (const auto& i : device.interfaces) {
        const QString status = i.shutdown ? QStringLiteral("administratively down") : QStringLiteral("up");
        // The columns are padded to 23, 16 and 22 characters. leftJustified does not truncate, so
        // a longer value pushes the later columns right. Unaddressed interfaces show "unassigned"
        // and "unset".
        text += i.name.leftJustified(23) +
                (i.address.isEmpty() ? QStringLiteral("unassigned") : i.address).leftJustified(16) +
                QStringLiteral("YES ") +
                (i.address.isEmpty() ? QStringLiteral("unset ") : QStringLiteral("manual")) +
                QLatin1Char(' ') + status.leftJustified(22) +
                (i.shutdown ? QStringLiteral("down") : QStringLiteral("up")) + QLatin1Char('\n');
    }
    return text;
}

QString interfaces_text(const device_config& device, const QString& only_interface) {
    QString text;
    int index = 0;
    // index counts every interface, including those filtered out, so an interface's generated
    // address is the same whether one or all are listed.
    for (const auto& i : device.interfaces) {
        ++index;
        if (!only_interface.isEmpty() && i.name != only_interface) {
            continue;
        }
        text += i.name + (i.shutdown ? QStringLiteral(" is administratively down, line protocol is down\n")
                                     : QStringLiteral(" is up, line protocol is up\n"));
        text += QStringLiteral("  Hardware is ") + hardware_text(i.name);
        if (!is_serial(i.name) && !is_loopback(i.name)) {
            // The interface's position becomes four hex digits, so the 11th interface ends in
            // "000b".
            const QString mac = QStringLiteral("0060.3e5a.%1").arg(index, 4, 16, QLatin1Char('0'));
            text += QStringLiteral(", address is ") + mac + QStringLiteral(" (bia ") + mac + QLatin1Char(')');
        }
        text += QLatin1Char('\n');
        if (!i.description.isEmpty()) {
            text += QStringLiteral("  Description: ") + i.description + QLatin1Char('\n');
        }
        if (!i.address.isEmpty()) {
            const auto m = parse_ipv4(i.mask);
            // A mask that does not parse prints as /0.
            text += QStringLiteral("  Internet address is ") + i.address + QLatin1Char('/') +
                    QString::number(m ? prefix_length(*m) : 0) + QLatin1Char('\n');
        }
        text += QStringLiteral("  MTU 1500 bytes, ") + bandwidth_text(i.name) + QStringLiteral(",\n");
        text += QStringLiteral("     reliability 255/255, txload 1/255, rxload 1/255\n");
        text += is_serial(i.name) ? QStringLiteral("  Encapsulation HDLC, loopback not set\n")
                                  : QStringLiteral("  Encapsulation ARPA, loopback not set\n");
    }
    return text;
}

QString ip_route_text(const device_config& device) {
    // A switch shows only its default gateway and an empty redirect cache, with no routing table.
    if (device.is_switch) {
        return QStringLiteral("Default gateway is ") +
               (device.default_gateway.isEmpty() ? QStringLiteral("not set") : device.default_gateway) +
               QStringLiteral("\n\nHost               Gateway           Last Use    Total Uses  Interface\n"
                              "ICMP redirect cache is empty\n");
    }
    QString text = QStringLiteral("Codes: L - local, C - connected, S - static, R - RIP, O - OSPF\n"
                                  "       * - candidate default\n\n");
    QString gateway = QStringLiteral("Gateway of last resort is not set\n\n");
    QStringList routes;
    // Each interface that is up and addressed adds a C route for its network and an L route for
    // its own /32. Shut or unaddressed interfaces add nothing.
    for (const auto& i : device.interfaces) {
        if (i.shutdown || i.address.isEmpty()) {
            continue;
        }
        routes << QStringLiteral("C        ") + prefix_text(i.address, i.mask) +
                      QStringLiteral(" is directly connected, ") + i.name;
        routes << QStringLiteral("L        ") + i.address + QStringLiteral("/32 is directly connected, ") +
                      i.name;
    }
    for (const auto& route : device.routes) {
        const bool is_default =
            route.prefix == QLatin1String("0.0.0.0") && route.mask == QLatin1String("0.0.0.0");
        const QString via = parse_ipv4(route.next_hop)
                                ? QStringLiteral("via ") + route.next_hop
                                : QStringLiteral("is directly connected, ") + route.next_hop;
        const QString distance = route.distance.isEmpty() ? QStringLiteral("1") : route.distance;
        routes << (is_default ? QStringLiteral("S*       ") : QStringLiteral("S        ")) +
                      prefix_text(route.prefix, route.mask) + QStringLiteral(" [") + distance +
                      QStringLiteral("/0] ") + via;
        // Only a default route through an address sets the gateway of last resort. If several do,
        // the last one wins.
        if (is_default && parse_ipv4(route.next_hop)) {
            gateway = QStringLiteral("Gateway of last resort is ") + route.next_hop +
                      QStringLiteral(" to network 0.0.0.0\n\n");
        }
    }
    // Routes keep their order: connected routes by interface, then static routes as stored.
    return text + gateway +
           (routes.isEmpty() ? QString() : routes.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

QString access_lists_text(const device_config& device) {
    QString text;
    for (const auto& [number, entries] : device.access_lists) {
        text += QStringLiteral("Standard IP access list %1\n").arg(number);
        int sequence = 0;
        // Remarks are skipped and take no sequence number, so entries are numbered 10, 20, 30 and
        // so on.
        for (const auto& entry : entries) {
            if (entry.action == QLatin1String("remark")) {
                continue;
            }
            sequence += 10;
            QString source = entry.source;
            if (source.startsWith(QLatin1String("host "))) {
                source = source.mid(5);
            } else if (source.contains(QLatin1Char(' '))) {
                source.replace(QLatin1Char(' '), QStringLiteral(", wildcard bits "));
            }
            text += QStringLiteral("    %1 ").arg(sequence) + entry.action.leftJustified(7) + source +
                    (entry.log ? QStringLiteral(" log") : QString()) + QLatin1Char('\n');
        }
    }
    return text;
}

} // namespace zelto::testsim
