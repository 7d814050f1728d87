/*
 * Turns a simulated device configuration into the key=value lines of a results file. A static
 * table maps each contract pattern, with "<if>" and "<n>" placeholders, to a producer.
 * device_key_values runs the producers of the requested patterns, adds empty entries for answer
 * keys that the patterns cover but nothing produced, and then builds combined keys from their
 * parts. out_ini_text writes the result under one section.
 */
#include "sim_keys.h"

#include "interface_names.h"
#include "ipv4.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <map>

namespace zelto::testsim {

namespace {

using producer = std::function<std::vector<key_value>(const device_config&)>;

QString yes_no(bool value) {
    return value ? QStringLiteral("yes") : QStringLiteral("no");
}

// Any value without its own case, none included, prints as "no".
QString login_text(login_kind login) {
    switch (login) {
    case login_kind::password:
        return QStringLiteral("password");
    case login_kind::local:
        return QStringLiteral("local");
    case login_kind::none:
        break;
    }
    return QStringLiteral("no");
}

// One value for all vty lines when they agree; otherwise "first-last value" per
// run of equal lines, joined by ";" (a value no single setting can equal).
QString vty_value(const device_config& device, const std::function<QString(const line_config&)>& of) {
    QStringList runs;
    std::size_t first = 0;
    // The loop runs one step past the end so the last run is also flushed; the n == size test
    // comes first, so vty[n] is never read out of range. Example: passwords a,a,a,b,b give "0-2
    // a;3-4 b".
    for (std::size_t n = 1; n <= device.vty.size(); ++n) {
        if (n == device.vty.size() || of(device.vty[n]) != of(device.vty[first])) {
            const QString range =
                first == n - 1 ? QString::number(first) : QStringLiteral("%1-%2").arg(first).arg(n - 1);
            runs << range + QLatin1Char(' ') + of(device.vty[first]);
            first = n;
        }
    }
    // When all lines agree there is one run and the plain value is returned; with no vty lines the
    // loop never runs and the result is empty.
    if (runs.size() <= 1) {
        return device.vty.empty() ? QString() : of(device.vty.front());
    }
    return runs.join(QLatin1Char(';'));
}

// The first differing element decides, numerically where both are addresses. When one list is a
// prefix of the other, the shorter sorts first.
bool address_less(const QStringList& a, const QStringList& b) {
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            return ipv4_text_less(a[i], b[i]);
        }
    }
    return a.size() < b.size();
}

QString area_sort_text(const QString& area) {
    // Areas in decimal and dotted form sort by their 32-bit value.
    if (const auto dotted = parse_ipv4(area)) {
        return ipv4_text(*dotted);
    }
    return ipv4_text(quint32(area.toULongLong()));
}

// Routes sort by prefix, then mask, then next hop, and print as "prefix mask next_hop".
QStringList sorted_routes(const device_config& device) {
    std::vector<QStringList> routes;
    for (const auto& r : device.routes) {
        routes.push_back({r.prefix, r.mask, r.next_hop});
    }
    std::sort(routes.begin(), routes.end(), address_less);
    QStringList texts;
    for (const auto& r : routes) {
        texts << r.join(QLatin1Char(' '));
    }
    return texts;
}

// Networks of all processes go into one list. The area only orders them; the text given out is the
// network's key_text.
QStringList sorted_ospf_networks(const device_config& device) {
    std::vector<std::pair<QStringList, QString>> networks;
    for (const auto& [number, process] : device.ospf) {
        for (const auto& n : process.networks) {
            networks.push_back({{n.address, n.wildcard, area_sort_text(n.area)}, n.key_text()});
        }
    }
    std::sort(networks.begin(), networks.end(),
              [](const auto& a, const auto& b) { return address_less(a.first, b.first); });
    QStringList texts;
    for (const auto& n : networks) {
        texts << n.second;
    }
    return texts;
}

// Remarks are left out, so entry numbers count only permit and deny lines.
QStringList access_list_texts(const std::vector<access_list_entry>& entries) {
    QStringList texts;
    for (const auto& e : entries) {
        if (e.action != QLatin1String("remark")) {
            texts << e.key_text();
        }
    }
    return texts;
}

producer single(const QString& key, const std::function<QString(const device_config&)>& value) {
    return [key, value](const device_config& d) { return std::vector<key_value>{{key, value(d)}}; };
}

// One key per interface. Example: GigabitEthernet0/1 with "_ip" gives "g0_1_ip".
producer per_interface(const QString& suffix, const std::function<QString(const interface_config&)>& value) {
    return [suffix, value](const device_config& d) {
        std::vector<key_value> values;
        for (const auto& i : d.interfaces) {
            values.push_back({interface_key(i.name) + suffix, value(i)});
        }
        return values;
    };
}

// Keys are numbered from 1 in list order: static_route_1, static_route_2, and so on.
producer numbered(const QString& prefix, const std::function<QStringList(const device_config&)>& list) {
    return [prefix, list](const device_config& d) {
        std::vector<key_value> values;
        const QStringList items = list(d);
        for (qsizetype n = 0; n < items.size(); ++n) {
            values.push_back({prefix + QString::number(n + 1), items[n]});
        }
        return values;
    };
}

const std::map<QString, producer>& producers() {
    // The table keys are the exact pattern lines of the contract file. Built on the first call and
    // shared afterwards.
    static const std::map<QString, producer> table = {
        {QStringLiteral("hostname"), single(QStringLiteral("hostname"), [](const device_config& d) { return d.hostname; })},
        {QStringLiteral("enable_secret"),
         single(QStringLiteral("enable_secret"), [](const device_config& d) { return d.enable_secret; })},
        {QStringLiteral("enable_password"),
         single(QStringLiteral("enable_password"), [](const device_config& d) { return d.enable_password; })},
        {QStringLiteral("console_password"),
         single(QStringLiteral("console_password"), [](const device_config& d) { return d.console.password; })},
        {QStringLiteral("console_login"),
         single(QStringLiteral("console_login"), [](const device_config& d) { return login_text(d.console.login); })},
        {QStringLiteral("vty_password"), single(QStringLiteral("vty_password"), [](const device_config& d) {
             return vty_value(d, [](const line_config& l) { return l.password; });
         })},
        {QStringLiteral("vty_login"), single(QStringLiteral("vty_login"), [](const device_config& d) {
             return vty_value(d, [](const line_config& l) { return login_text(l.login); });
         })},
        {QStringLiteral("vty_transport_input"), single(QStringLiteral("vty_transport_input"), [](const device_config& d) {
             return vty_value(d, [](const line_config& l) { return l.transport_input; });
         })},
        {QStringLiteral("service_password_encryption"),
         single(QStringLiteral("service_password_encryption"),
                [](const device_config& d) { return yes_no(d.password_encryption); })},
        {QStringLiteral("domain_name"), single(QStringLiteral("domain_name"), [](const device_config& d) { return d.domain_name; })},
        {QStringLiteral("ssh_version"), single(QStringLiteral("ssh_version"), [](const device_config& d) { return d.ssh_version; })},
        {QStringLiteral("rsa_modulus"), single(QStringLiteral("rsa_modulus"), [](const device_config& d) {
             // A modulus of 0 gives an empty value.
             return d.rsa_modulus == 0 ? QString() : QString::number(d.rsa_modulus);
         })},
        {QStringLiteral("usernames"), single(QStringLiteral("usernames"), [](const device_config& d) {
             QStringList names;
             for (const auto& u : d.users) {
                 names << u.name;
             }
             names.sort();
             return names.join(QLatin1Char(','));
         })},
        {QStringLiteral("local_users"), single(QStringLiteral("local_users"), [](const device_config& d) {
             QStringList users;
             for (const auto& u : d.users) {
                 // Each user reads "name [privilege p] secret|password value". Sorting makes the
                 // value independent of the order of configuration.
                 users << u.name + (u.privilege.isEmpty() ? QString() : QStringLiteral(" privilege ") + u.privilege) +
                              (u.secret ? QStringLiteral(" secret ") : QStringLiteral(" password ")) + u.value;
             }
             users.sort();
             return users.join(QLatin1Char(';'));
         })},
        {QStringLiteral("banner_motd"), single(QStringLiteral("banner_motd"), [](const device_config& d) {
             // Line breaks become spaces so that the banner fits on one results line.
             return QString(d.banner_motd).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed();
         })},
        {QStringLiteral("default_gateway"),
         single(QStringLiteral("default_gateway"), [](const device_config& d) { return d.default_gateway; })},
        {QStringLiteral("<if>_ip"), per_interface(QStringLiteral("_ip"), [](const interface_config& i) { return i.address; })},
        {QStringLiteral("<if>_mask"), per_interface(QStringLiteral("_mask"), [](const interface_config& i) { return i.mask; })},
        {QStringLiteral("<if>_shutdown"),
         per_interface(QStringLiteral("_shutdown"), [](const interface_config& i) { return yes_no(i.shutdown); })},
        {QStringLiteral("<if>_description"),
         per_interface(QStringLiteral("_description"), [](const interface_config& i) { return i.description; })},
        {QStringLiteral("<if>_clock_rate"),
         per_interface(QStringLiteral("_clock_rate"), [](const interface_config& i) { return i.clock_rate; })},
        {QStringLiteral("<if>_access_group_in"),
         per_interface(QStringLiteral("_access_group_in"), [](const interface_config& i) { return i.access_group_in; })},
        {QStringLiteral("<if>_access_group_out"),
         per_interface(QStringLiteral("_access_group_out"), [](const interface_config& i) { return i.access_group_out; })},
        {QStringLiteral("rip_version"), single(QStringLiteral("rip_version"), [](const device_config& d) {
             // Without RIP enabled both RIP keys are empty, whatever is stored.
             return d.rip ? d.rip_version : QString();
         })},
        {QStringLiteral("rip_networks"), single(QStringLiteral("rip_networks"), [](const device_config& d) {
             QStringList networks = d.rip ? d.rip_networks : QStringList();
             std::sort(networks.begin(), networks.end(), ipv4_text_less);
             return networks.join(QLatin1Char(','));
         })},
        {QStringLiteral("ospf_process"), single(QStringLiteral("ospf_process"), [](const device_config& d) {
             QStringList numbers;
             for (const auto& [number, process] : d.ospf) {
                 numbers << QString::number(number);
             }
             return numbers.join(QLatin1Char(','));
         })},
        {QStringLiteral("ospf_networks"), single(QStringLiteral("ospf_networks"), [](const device_config& d) {
             return sorted_ospf_networks(d).join(QLatin1Char(';'));
         })},
        {QStringLiteral("ospf_network_<n>"), numbered(QStringLiteral("ospf_network_"), sorted_ospf_networks)},
        {QStringLiteral("static_routes"), single(QStringLiteral("static_routes"), [](const device_config& d) {
             return sorted_routes(d).join(QLatin1Char(';'));
         })},
        {QStringLiteral("static_route_<n>"), numbered(QStringLiteral("static_route_"), sorted_routes)},
        {QStringLiteral("access_list_<n>"),
         [](const device_config& d) {
             std::vector<key_value> values;
             for (const auto& [number, entries] : d.access_lists) {
                 values.push_back({QStringLiteral("access_list_%1").arg(number), access_list_texts(entries).join(QLatin1Char(';'))});
             }
             return values;
         }},
        {QStringLiteral("access_list_<n>_entry_<n>"),
         [](const device_config& d) {
             std::vector<key_value> values;
             for (const auto& [number, entries] : d.access_lists) {
                 const QStringList texts = access_list_texts(entries);
                 // Entry numbers start again at 1 in each list.
                 for (qsizetype n = 0; n < texts.size(); ++n) {
                     values.push_back({QStringLiteral("access_list_%1_entry_%2").arg(number).arg(n + 1), texts[n]});
                 }
             }
             return values;
         }},
    };
    return table;
}

} // namespace

// Trimmed lines, without blanks or "#" comments, in file order.
QStringList parse_key_patterns(const QString& text) {
    QStringList patterns;
    for (const QString& raw : text.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) {
            patterns << line;
        }
    }
    return patterns;
}

QStringList contract_patterns() {
    // If the resource cannot be opened the list is empty, and device_key_values then writes only
    // combined keys.
    QFile file(QStringLiteral(":/testsim/device_sim_keys.txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return parse_key_patterns(QString::fromUtf8(file.readAll()));
}

// Contract patterns that have no entry in the producer table; device_key_values skips these.
QStringList unproduced_patterns(const QStringList& patterns) {
    QStringList missing;
    for (const QString& pattern : patterns) {
        if (!producers().contains(pattern)) {
            missing << pattern;
        }
    }
    return missing;
}

bool key_matches_pattern(const QString& key, const QString& pattern) {
    // escape turns "<if>" into "\<if\>", which the replacements look for. Example: "g0_1_ip"
    // matches "<if>_ip", with "g", "0" and "_1" taken by the interface part; the anchored pattern
    // must match the whole key.
    QString expression = QRegularExpression::escape(pattern);
    expression.replace(QStringLiteral("\\<if\\>"), QStringLiteral("[a-z]+[0-9]+(_[0-9]+)*"));
    expression.replace(QStringLiteral("\\<n\\>"), QStringLiteral("[0-9]+"));
    return QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(key).hasMatch();
}

QStringList answer_key_names(const QStringList& answer_lines) {
    QStringList keys;
    for (const QString& line : answer_lines) {
        // The forms as the engine reads them: bracket form from the second character
        // up to the first "]", equals form up to the first "=" of the trimmed line.
        if (line.contains(QLatin1Char(']'))) {
            // A line with a "]" always takes the bracket form, even if it also holds "=". Example:
            // "[g0_1_ip] ..." gives "g0_1_ip", and "hostname = R1" gives "hostname". Lines with
            // neither give no key.
            keys << line.mid(1, line.indexOf(QLatin1Char(']')) - 1).trimmed();
        } else if (line.contains(QLatin1Char('='))) {
            keys << line.trimmed().section(QLatin1Char('='), 0, 0).trimmed();
        }
    }
    return keys;
}

std::vector<key_value> device_key_values(const device_config& device, const QStringList& patterns,
                                         const QStringList& answer_keys) {
    std::vector<key_value> values;
    // Values come out in pattern order, and each producer's values in its own order.
    for (const QString& pattern : patterns) {
        const auto found = producers().find(pattern);
        if (found == producers().end()) {
            continue;
        }
        for (const auto& value : found->second(device)) {
            values.push_back(value);
        }
    }
    // Linear search; the first value with the key wins.
    const auto written = [&values](const QString& key) {
        return std::find_if(values.begin(), values.end(), [&](const key_value& v) { return v.key == key; });
    };
    const auto known = [&patterns](const QString& key) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const QString& pattern) { return key_matches_pattern(key, pattern); });
    };
    for (const QString& key : answer_keys) {
        // An answer key that the contract covers but that nothing produced, such as an interface
        // the device lacks, gets an empty value so the file still names it. Keys already written
        // are not added again, and keys no pattern covers are left out.
        if (!key.contains(combined_key_separator) && written(key) == values.end() && known(key)) {
            values.push_back({key, QString()});
        }
    }
    // A combined key after the single ones, so that its parts are all there.
    for (const QString& key : answer_keys) {
        // Every part must match a pattern. A part that is still not written joins as empty text,
        // and the combined value is the parts' values joined by the same separator.
        const QStringList parts = key.split(combined_key_separator);
        if (parts.size() < 2 || written(key) != values.end() ||
            !std::all_of(parts.begin(), parts.end(), known)) {
            continue;
        }
        QStringList joined;
        for (const QString& part : parts) {
            const auto found = written(part);
            joined << (found == values.end() ? QString() : found->value);
        }
        values.push_back({key, joined.join(combined_key_separator)});
    }
    return values;
}

QString out_ini_text(const std::vector<key_value>& values) {
    // One section, CRLF line endings, and values in the order given, written as they are.
    QString text = QStringLiteral("[general]\r\n");
    for (const auto& v : values) {
        text += v.key + QLatin1Char('=') + v.value + QStringLiteral("\r\n");
    }
    return text;
}

} // namespace zelto::testsim
