// The commands of the interface, line and routing-protocol modes.
#include "command_builder.h"
#include "interface_names.h"
#include "ipv4.h"

namespace zelto::testsim {

namespace {

bool sort_by_text(const command_node& a, const command_node& b) {
    return a.text < b.text;
}

QString ipv4_hex(quint32 value) {
    return QStringLiteral("0x") + QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

// Returns the interface the session is configuring, found by the name in s_.interface_. The find
// result is dereferenced without a check, so this must only run while the session is on an
// interface the device has.
interface_config& command_builder::current_interface() {
    return *d_.find_interface(s_.interface_);
}

// The checks run in a fixed order, and the first one that fails prints its message and leaves the
// interface unchanged. Both texts are dereferenced after parse_ipv4 without a check, so callers
// must pass dotted addresses that it accepts.
void command_builder::set_interface_address(const QString& address_text, const QString& mask_text) {
    const quint32 address = *parse_ipv4(address_text);
    const quint32 mask = *parse_ipv4(mask_text);
    if (!is_contiguous_mask(mask)) {
        s_.error(QStringLiteral("% Bad mask %1 for address %2").arg(ipv4_hex(mask), address_text));
        return;
    }
    const quint32 first_octet = address >> 24;
    if (first_octet == 0 || first_octet == 127 || first_octet >= 224) {
        s_.error(QStringLiteral("Not a valid host address - %1").arg(address_text));
        return;
    }
    const int length = prefix_length(mask);
    if (length < 31 && ((address & ~mask) == 0 || (address | mask) == 0xFFFFFFFFu)) {
        s_.error(QStringLiteral("Bad mask /%1 for address %2").arg(length).arg(address_text));
        return;
    }
    // Two subnets overlap when the addresses agree under the AND of both masks, which for
    // contiguous masks is the shorter one. The interface being set is skipped, so re-addressing it
    // never clashes with its own old address, and unaddressed interfaces are skipped too. The
    // message names the new network address & mask, not the address as typed.
    for (const auto& other : d_.interfaces) {
        if (other.name == s_.interface_ || other.address.isEmpty()) {
            continue;
        }
        const quint32 other_mask = *parse_ipv4(other.mask);
        const quint32 common = mask & other_mask;
        if ((address & common) == (*parse_ipv4(other.address) & common)) {
            s_.error(QStringLiteral("% %1 overlaps with %2").arg(ipv4_text(address & mask), other.name));
            return;
        }
    }
    interface_config& i = current_interface();
    i.address = address_text;
    i.mask = mask_text;
}

// Acts only on a real change, so a repeated "shutdown" or "no shutdown" prints nothing. Otherwise
// it stores the new state and prints the link and line-protocol messages for it; "no shutdown"
// reaches this with false.
void command_builder::set_shutdown(bool shutdown) {
    interface_config& i = current_interface();
    if (i.shutdown == shutdown) {
        return;
    }
    i.shutdown = shutdown;
    if (shutdown) {
        s_.print(QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to administratively down\n"
                                "%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to down")
                     .arg(i.name));
    } else {
        s_.print(QStringLiteral("%LINK-5-CHANGED: Interface %1, changed state to up\n"
                                "%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to up")
                     .arg(i.name));
    }
}

// Builds the interface-mode tree: mode_exits, then ip, description, shutdown, clock for serial
// interfaces only, and a "no" subtree. The serial test uses the interface current at build time,
// so the tree fits only that interface.
command_list command_builder::interface_mode() {
    command_list list = mode_exits();
    const bool serial = is_serial(s_.interface_);

    // The args carry the "in" keyword when the inbound direction was chosen; otherwise the
    // outbound group is set. values[0] is the list number or name typed before the direction.
    const auto set_group = [this](const command_args& a) {
        interface_config& i = current_interface();
        (a.has(QStringLiteral("in")) ? i.access_group_in : i.access_group_out) = a.values[0];
    };
    const command_list directions = {
        keyword(QStringLiteral("in"), QStringLiteral("inbound packets"), {}, set_group),
        keyword(QStringLiteral("out"), QStringLiteral("outbound packets"), {}, set_group),
    };
    // A list is named by a number from 1 to 199, a number from 1300 to 2699, or a word, and each
    // form must be followed by in or out.
    const command_list list_names = {
        number(1, 199, QStringLiteral("IP access list (standard or extended)"), directions),
        number(1300, 2699, QStringLiteral("IP expanded access list (standard or extended)"), directions),
        parameter(token_kind::word, QStringLiteral("WORD"), QStringLiteral("Access-list name"), directions),
    };
    list.push_back(keyword(
        QStringLiteral("ip"), QStringLiteral("Interface Internet Protocol config commands"),
        {keyword(QStringLiteral("access-group"), QStringLiteral("Specify access control for packets"),
                 list_names),
         keyword(QStringLiteral("address"), QStringLiteral("Set the IP address of an interface"),
                 {parameter(token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("IP address"),
                            {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                                       QStringLiteral("IP subnet mask"), {}, [this](const command_args& a) {
                                           set_interface_address(a.values[0], a.values[1]);
                                       })})})}));
    list.push_back(keyword(QStringLiteral("description"), QStringLiteral("Interface specific description"),
                           {parameter(token_kind::text, QStringLiteral("LINE"),
                                      QStringLiteral("Up to 240 characters describing this interface"), {},
                                      [this](const command_args& a) {
                                          // Keeps at most the first 240 characters of the
                                          // description, matching the limit its help text states.
                                          current_interface().description = a.values[0].left(240);
                                      })}));
    list.push_back(keyword(QStringLiteral("shutdown"), QStringLiteral("Shutdown the selected interface"), {},
                           [this](const command_args&) { set_shutdown(true); }));
    // Only serial interfaces get "clock rate". On an Ethernet interface the word "clock" is
    // unknown input.
    if (serial) {
        list.push_back(keyword(
            QStringLiteral("clock"), QStringLiteral("Configure serial interface clock"),
            {keyword(
                QStringLiteral("rate"), QStringLiteral("Configure serial interface clock speed"),
                {number(300, 8000000, QStringLiteral("Choose clockrate from list above"), {},
                        [this](const command_args& a) { current_interface().clock_rate = a.values[0]; })})}));
    }

    // "no ip access-group in" with no list clears the inbound group. With a list, it clears only
    // when the list matches the one applied. For example, with 10 applied inbound, "no ip
    // access-group 20 in" leaves 10 in place.
    const auto clear_group = [this](const command_args& a) {
        interface_config& i = current_interface();
        QString& group = a.has(QStringLiteral("in")) ? i.access_group_in : i.access_group_out;
        if (a.values.isEmpty() || a.values[0] == group) {
            group.clear();
        }
    };
    const command_list no_directions = {
        keyword(QStringLiteral("in"), QStringLiteral("inbound packets"), {}, clear_group),
        keyword(QStringLiteral("out"), QStringLiteral("outbound packets"), {}, clear_group),
    };
    // Starts from the bare directions so that naming the list after "no ip access-group" is
    // optional; the three list forms follow them.
    command_list no_groups = no_directions;
    no_groups.push_back(
        number(1, 199, QStringLiteral("IP access list (standard or extended)"), no_directions));
    no_groups.push_back(
        number(1300, 2699, QStringLiteral("IP expanded access list (standard or extended)"), no_directions));
    no_groups.push_back(parameter(token_kind::word, QStringLiteral("WORD"),
                                  QStringLiteral("Access-list name"), no_directions));
    // Used both for "no ip address" alone and for the form with address and mask. The typed values
    // are ignored, so any address given clears the current one.
    const command_action clear_address = [this](const command_args&) {
        current_interface().address.clear();
        current_interface().mask.clear();
    };
    command_list no = {
        keyword(QStringLiteral("description"), QStringLiteral("Interface specific description"), {},
                [this](const command_args&) { current_interface().description.clear(); }),
        keyword(
            QStringLiteral("ip"), QStringLiteral("Interface Internet Protocol config commands"),
            {keyword(QStringLiteral("access-group"), QStringLiteral("Specify access control for packets"),
                     no_groups),
             keyword(QStringLiteral("address"), QStringLiteral("Set the IP address of an interface"),
                     {parameter(token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("IP address"),
                                {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                                           QStringLiteral("IP subnet mask"), {}, clear_address)})},
                     clear_address)}),
        keyword(QStringLiteral("shutdown"), QStringLiteral("Shutdown the selected interface"), {},
                [this](const command_args&) { set_shutdown(false); }),
    };
    // The entries of "no" above are already written in alphabetical order, so only the added clock
    // entry makes the sort of this subtree needed.
    if (serial) {
        no.push_back(
            keyword(QStringLiteral("clock"), QStringLiteral("Configure serial interface clock"),
                    {keyword(QStringLiteral("rate"), QStringLiteral("Configure serial interface clock speed"),
                             {}, [this](const command_args&) { current_interface().clock_rate.clear(); })}));
        std::sort(no.begin(), no.end(), sort_by_text);
    }
    list.push_back(
        keyword(QStringLiteral("no"), QStringLiteral("Negate a command or set its defaults"), std::move(no)));
    // Sorts the top-level list, in which mode_exits and the pushed entries arrive in no particular
    // order.
    std::sort(list.begin(), list.end(), sort_by_text);
    return list;
}

// Builds line mode for the lines the session selected. Every change goes through for_lines, so
// "line vty 0 4" followed by one command updates all five lines.
command_list command_builder::line_mode() {
    command_list list = mode_exits();
    const auto for_lines = [this](const std::function<void(line_config&)>& change) {
        for (line_config* line : s_.current_lines()) {
            change(*line);
        }
    };
    // Takes the last value, so "password 0 X" and "password X" store the same text X.
    const auto set_password = [for_lines](const command_args& a) {
        const QString password = a.values.back();
        for_lines([&](line_config& line) { line.password = password; });
    };
    const QString password_help = QStringLiteral("The UNENCRYPTED (cleartext) line password");
    list.push_back(keyword(
        QStringLiteral("password"), QStringLiteral("Set a password"),
        {keyword(QStringLiteral("0"), QStringLiteral("Specifies an UNENCRYPTED password will follow"),
                 {parameter(token_kind::text, QStringLiteral("LINE"), password_help, {}, set_password)}),
         parameter(token_kind::text, QStringLiteral("LINE"), password_help, {}, set_password)}));
    list.push_back(keyword(QStringLiteral("login"), QStringLiteral("Enable password checking"),
                           {keyword(QStringLiteral("local"), QStringLiteral("Local password checking"), {},
                                    [for_lines](const command_args&) {
                                        for_lines([](line_config& line) { line.login = login_kind::local; });
                                    })},
                           [this, for_lines](const command_args&) {
                               for_lines([](line_config& line) { line.login = login_kind::password; });
                               const auto lines = s_.current_lines();
                               if (!lines.empty() && lines.front()->password.isEmpty()) {
                                   s_.print(
                                       QStringLiteral("% Login disabled on line %1, until 'password' is set")
                                           .arg(s_.console_line_ ? 0 : s_.line_first_ + 1));
                               }
                           }));
    // Stores the timeout as the text "minutes seconds". For example, "exec-timeout 5 30" stores "5
    // 30", and "exec-timeout 5" stores "5 0".
    list.push_back(keyword(QStringLiteral("exec-timeout"), QStringLiteral("Set the EXEC timeout"),
                           {number(0, 35791, QStringLiteral("Timeout in minutes"),
                                   {number(0, 2147483, QStringLiteral("Timeout in seconds"), {},
                                           [for_lines](const command_args& a) {
                                               for_lines([&](line_config& line) {
                                                   line.exec_timeout =
                                                       a.values[0] + QLatin1Char(' ') + a.values[1];
                                               });
                                           })},
                                   [for_lines](const command_args& a) {
                                       for_lines([&](line_config& line) {
                                           line.exec_timeout = a.values[0] + QStringLiteral(" 0");
                                       });
                                   })}));
    list.push_back(
        keyword(QStringLiteral("logging"), QStringLiteral("Modify message logging facilities"),
                {keyword(QStringLiteral("synchronous"), QStringLiteral("Synchronized message output"), {},
                         [for_lines](const command_args&) {
                             for_lines([](line_config& line) { line.logging_synchronous = true; });
                         })}));
    // Only non-console lines get "transport input".
    if (!s_.console_line_) {
        // The keywords are tested in order all, none, both, then one alone. Both "telnet ssh" and
        // "ssh telnet" store "ssh telnet", the order the listing shows.
        const auto set_transport = [for_lines](const command_args& a) {
            QString value;
            if (a.has(QStringLiteral("all"))) {
                value = QStringLiteral("all");
            } else if (a.has(QStringLiteral("none"))) {
                value = QStringLiteral("none");
            } else if (a.has(QStringLiteral("ssh")) && a.has(QStringLiteral("telnet"))) {
                value = QStringLiteral("ssh telnet");
            } else {
                value = a.has(QStringLiteral("ssh")) ? QStringLiteral("ssh") : QStringLiteral("telnet");
            }
            for_lines([&](line_config& line) { line.transport_input = value; });
        };
        list.push_back(keyword(
            QStringLiteral("transport"), QStringLiteral("Define transport protocols for line"),
            {keyword(QStringLiteral("input"),
                     QStringLiteral("Define which protocols to use when connecting to the terminal server"),
                     {keyword(QStringLiteral("all"), QStringLiteral("All protocols"), {}, set_transport),
                      keyword(QStringLiteral("none"), QStringLiteral("No protocols"), {}, set_transport),
                      keyword(QStringLiteral("ssh"), QStringLiteral("TCP/IP SSH protocol"),
                              {keyword(QStringLiteral("telnet"), QStringLiteral("TCP/IP Telnet protocol"), {},
                                       set_transport)},
                              set_transport),
                      keyword(QStringLiteral("telnet"), QStringLiteral("TCP/IP Telnet protocol"),
                              {keyword(QStringLiteral("ssh"), QStringLiteral("TCP/IP SSH protocol"), {},
                                       set_transport)},
                              set_transport)})}));
    }
    // The "no" entries are written in alphabetical order, so this subtree needs no sort. "no
    // login" sets login_kind::none rather than restoring password checking.
    list.push_back(keyword(
        QStringLiteral("no"), QStringLiteral("Negate a command or set its defaults"),
        {keyword(QStringLiteral("exec-timeout"), QStringLiteral("Set the EXEC timeout"), {},
                 [for_lines](const command_args&) {
                     for_lines([](line_config& line) { line.exec_timeout.clear(); });
                 }),
         keyword(QStringLiteral("logging"), QStringLiteral("Modify message logging facilities"),
                 {keyword(QStringLiteral("synchronous"), QStringLiteral("Synchronized message output"), {},
                          [for_lines](const command_args&) {
                              for_lines([](line_config& line) { line.logging_synchronous = false; });
                          })}),
         keyword(QStringLiteral("login"), QStringLiteral("Enable password checking"), {},
                 [for_lines](const command_args&) {
                     for_lines([](line_config& line) { line.login = login_kind::none; });
                 }),
         keyword(QStringLiteral("password"), QStringLiteral("Set a password"), {},
                 [for_lines](const command_args&) {
                     for_lines([](line_config& line) { line.password.clear(); });
                 })}));
    std::sort(list.begin(), list.end(), sort_by_text);
    return list;
}

command_list command_builder::rip_mode() {
    command_list list = mode_exits();
    const auto network_of = [this](const QString& address) -> std::optional<QString> {
        const auto network = classful_network(*parse_ipv4(address));
        if (!network) {
            s_.error(QStringLiteral("%RIP: Invalid network address %1").arg(address));
            return std::nullopt;
        }
        return ipv4_text(*network);
    };
    list.push_back(keyword(QStringLiteral("auto-summary"),
                           QStringLiteral("Enable automatic network number summarization"), {},
                           [this](const command_args&) { d_.rip_auto_summary = true; }));
    list.push_back(
        keyword(QStringLiteral("network"), QStringLiteral("Enable routing on an IP network"),
                {parameter(token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("Network number"),
                           {}, [this, network_of](const command_args& a) {
                               const auto network = network_of(a.values[0]);
                               if (network && !d_.rip_networks.contains(*network)) {
                                   d_.rip_networks << *network;
                               }
                           })}));
    list.push_back(keyword(QStringLiteral("passive-interface"),
                           QStringLiteral("Suppress routing updates on an interface"),
                           {parameter(token_kind::interface_name, QStringLiteral("<interface>"),
                                      QStringLiteral("Interface name"), {}, [this](const command_args& a) {
                                          if (!d_.rip_passive_interfaces.contains(a.values[0])) {
                                              d_.rip_passive_interfaces << a.values[0];
                                          }
                                      })}));
    // Stores the version, 1 or 2, as typed text. "no version" below clears it back to empty.
    list.push_back(keyword(QStringLiteral("version"), QStringLiteral("Set routing protocol version"),
                           {number(1, 2, QStringLiteral("version"), {},
                                   [this](const command_args& a) { d_.rip_version = a.values[0]; })}));
    list.push_back(keyword(
        QStringLiteral("no"), QStringLiteral("Negate a command or set its defaults"),
        {keyword(QStringLiteral("auto-summary"),
                 QStringLiteral("Enable automatic network number summarization"), {},
                 [this](const command_args&) { d_.rip_auto_summary = false; }),
         keyword(
             QStringLiteral("network"), QStringLiteral("Enable routing on an IP network"),
             {parameter(token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("Network number"), {},
                        [this, network_of](const command_args& a) {
                            if (const auto network = network_of(a.values[0])) {
                                d_.rip_networks.removeAll(*network);
                            }
                        })}),
         keyword(
             QStringLiteral("passive-interface"), QStringLiteral("Suppress routing updates on an interface"),
             {parameter(
                 token_kind::interface_name, QStringLiteral("<interface>"), QStringLiteral("Interface name"),
                 {}, [this](const command_args& a) { d_.rip_passive_interfaces.removeAll(a.values[0]); })}),
         keyword(QStringLiteral("version"), QStringLiteral("Set routing protocol version"), {},
                 [this](const command_args&) { d_.rip_version.clear(); })}));
    std::sort(list.begin(), list.end(), sort_by_text);
    return list;
}

command_list command_builder::ospf_mode() {
    command_list list = mode_exits();
    // Looks up the session's current OSPF process on every call instead of holding a reference, so
    // each action reads the process entry at the moment it runs.
    const auto process = [this]() -> ospf_process& { return d_.ospf[s_.ospf_process_]; };
    // The area may be given as a decimal from 0 to 4294967295 or in dotted form. Both run the same
    // action, which finds the area as typed in values[2].
    const auto network_areas = [](const command_action& action) {
        return command_list{
            keyword(QStringLiteral("area"), QStringLiteral("Set the OSPF area ID"),
                    {number(0, 4294967295LL, QStringLiteral("OSPF area ID as a decimal value"), {}, action),
                     parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                               QStringLiteral("OSPF area ID in IP address format"), {}, action)}),
        };
    };
    // Shared by adding and removing networks, so "network" and "no network" accept exactly the
    // same words. It captures network_areas by reference, which is only used while this function
    // runs.
    const auto network_node = [&network_areas](const command_action& action) {
        return keyword(
            QStringLiteral("network"), QStringLiteral("Enable routing on an IP network"),
            {parameter(token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("Network number"),
                       {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                                  QStringLiteral("OSPF wild card bits"), network_areas(action))})});
    };
    // A network whose key_text equals that of an existing one is ignored, so entering the same
    // line twice lists it once.
    list.push_back(network_node([process](const command_args& a) {
        const ospf_network network{a.values[0], a.values[1], a.values[2]};
        for (const auto& existing : process().networks) {
            if (existing.key_text() == network.key_text()) {
                return;
            }
        }
        process().networks.push_back(network);
    }));
    list.push_back(keyword(QStringLiteral("passive-interface"),
                           QStringLiteral("Suppress routing updates on an interface"),
                           {parameter(token_kind::interface_name, QStringLiteral("<interface>"),
                                      QStringLiteral("Interface name"), {}, [process](const command_args& a) {
                                          if (!process().passive_interfaces.contains(a.values[0])) {
                                              process().passive_interfaces << a.values[0];
                                          }
                                      })}));
    list.push_back(
        keyword(QStringLiteral("router-id"), QStringLiteral("router-id for this OSPF process"),
                {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                           QStringLiteral("OSPF router-id in IP address format"), {},
                           [process](const command_args& a) { process().router_id = a.values[0]; })}));
    list.push_back(keyword(
        QStringLiteral("no"), QStringLiteral("Negate a command or set its defaults"),
        {network_node([this, process](const command_args& a) {
             // Removes every network with the same key_text. When nothing was removed, it reports
             // that the network was not found.
             const QString text = ospf_network{a.values[0], a.values[1], a.values[2]}.key_text();
             const auto before = process().networks.size();
             std::erase_if(process().networks, [&](const ospf_network& n) { return n.key_text() == text; });
             if (before == process().networks.size()) {
                 s_.error(QStringLiteral("%OSPF: Network not found"));
             }
         }),
         keyword(QStringLiteral("passive-interface"),
                 QStringLiteral("Suppress routing updates on an interface"),
                 {parameter(token_kind::interface_name, QStringLiteral("<interface>"),
                            QStringLiteral("Interface name"), {},
                            [process](const command_args& a) {
                                process().passive_interfaces.removeAll(a.values[0]);
                            })}),
         keyword(QStringLiteral("router-id"), QStringLiteral("router-id for this OSPF process"), {},
                 [process](const command_args&) { process().router_id.clear(); })}));
    std::sort(list.begin(), list.end(), sort_by_text);
    return list;
}

} // namespace zelto::testsim
