// The commands of global configuration mode.
#include "command_builder.h"
#include "interface_names.h"
#include "ipv4.h"

#include <QRegularExpression>

namespace zelto::testsim {

namespace {

// Help text shared by the enable password and enable secret commands; the username commands pass
// their own help to clear_text instead.
const QString line_help = QStringLiteral("The UNENCRYPTED (cleartext) password");

// "[0] LINE": a clear-text password, optionally marked with 0.
command_list clear_text(const QString& help, const command_action& set) {
    // Both branches carry the same action, so "enable secret 0 abc" and "enable secret abc" run it
    // alike, and the password reaches the action as its last value. That is why the actions read
    // it with last_value.
    return {keyword(QStringLiteral("0"), QStringLiteral("Specifies an UNENCRYPTED password will follow"),
                    {parameter(token_kind::text, QStringLiteral("LINE"), help, {}, set)}),
            parameter(token_kind::text, QStringLiteral("LINE"), help, {}, set)};
}

// Gives an empty string when there are no values instead of indexing an empty list, so an action
// may call it on any argument list.
QString last_value(const command_args& a) {
    return a.values.isEmpty() ? QString() : a.values.back();
}

// Orders nodes by their text alone; global() uses it on the username options and on its whole
// top-level list.
bool sort_by_text(const command_node& a, const command_node& b) {
    return a.text < b.text;
}

} // namespace

// Builds the commands that leave or step back from a configuration mode; global() starts its own
// list from these. "do" takes the rest of the line and runs it as an exec command.
command_list command_builder::mode_exits() {
    command_list list;
    list.push_back(keyword(QStringLiteral("do"), QStringLiteral("To run exec commands in config mode"),
                           {parameter(token_kind::text, QStringLiteral("LINE"),
                                      QStringLiteral("Exec Command"), {}, [this](const command_args& a) {
                                          // Finds where the exec command begins in the typed line,
                                          // searching from index 2 so the "do" keyword itself is
                                          // skipped. For "do show ip" with value "show ip", at is
                                          // 3. When the text is not found, 0 is passed instead of
                                          // -1.
                                          const qsizetype at = s_.current_line_.indexOf(a.values[0], 2);
                                          s_.run_exec_line(a.values[0], at < 0 ? 0 : at);
                                      })}));
    list.push_back(keyword(QStringLiteral("end"), QStringLiteral("Exit from configure mode"), {},
                           [this](const command_args&) { s_.end_configuration(); }));
    list.push_back(keyword(QStringLiteral("exit"), QStringLiteral("Exit from the current mode"), {},
                           [this](const command_args&) {
                               // In global mode, exit ends configuration just as end does; from
                               // any deeper mode it only returns to global mode.
                               if (s_.mode_ == cli_mode::global) {
                                   s_.end_configuration();
                               } else {
                                   s_.enter_mode(cli_mode::global);
                               }
                           }));
    return list;
}

// Records one permit or deny entry, where values[0] is the list number and values[1] the address.
// The source is stored as "any", "host A", "A W" with the address masked, or the bare address, and
// entries are compared by that text.
void command_builder::add_access_list_entry(int number, const QString& action, const command_args& a) {
    access_list_entry entry;
    entry.action = action;
    entry.log = a.has(QStringLiteral("log"));
    if (a.has(QStringLiteral("any"))) {
        entry.source = QStringLiteral("any");
    } else if (a.has(QStringLiteral("host"))) {
        entry.source = QStringLiteral("host ") + a.values[1];
    } else if (a.values.size() >= 3) {
        // The device keeps only the address bits the wildcard checks.
        const quint32 address = *parse_ipv4(a.values[1]);
        const quint32 wildcard = *parse_ipv4(a.values[2]);
        entry.source = ipv4_text(address & ~wildcard) + QLatin1Char(' ') + a.values[2];
    } else {
        entry.source = a.values[1];
    }
    // operator[] creates an empty list for a number not seen before, so the first entry also
    // creates the list.
    auto& entries = d_.access_lists[number];
    // Only action and source are compared, so a repeat that differs only by the log keyword is
    // dropped and the first entry's log setting stays.
    for (const auto& existing : entries) {
        if (existing.action == entry.action && existing.source == entry.source) {
            return; // the device keeps an entry once
        }
    }
    entries.push_back(entry);
}

// The list number is the first value of every entry.
command_list command_builder::access_list_sources(const QString& action) {
    // Every end point of the tree runs this same action; the deny or permit word is captured
    // rather than read from the arguments.
    const auto add = [this, action](const command_args& a) {
        add_access_list_entry(a.values[0].toInt(), action, a);
    };
    // The one log node is reused as the last optional word of every source form, so "log" may end
    // any of them.
    const command_node log =
        keyword(QStringLiteral("log"), QStringLiteral("Log matches against this entry"), {}, add);
    return {
        keyword(QStringLiteral("any"), QStringLiteral("Any source host"), {log}, add),
        keyword(QStringLiteral("host"), QStringLiteral("A single host address"),
                {parameter(token_kind::address, QStringLiteral("Hostname or A.B.C.D"),
                           QStringLiteral("Host address"), {log}, add)}),
        parameter(token_kind::address, QStringLiteral("Hostname or A.B.C.D"),
                  QStringLiteral("Address to match"),
                  {parameter(token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("Wildcard bits"),
                             {log}, add),
                   log},
                  add),
    };
}

// The first character of the text is the delimiter. If it appears again, the text between the two
// is the banner and anything after the closing one is ignored: "#Hello# x" gives "Hello".
// Otherwise the banner continues on the lines read next.
void command_builder::set_banner(const QString& text) {
    const QChar delimiter = text[0];
    const QString after = text.mid(1);
    const qsizetype end = after.indexOf(delimiter);
    if (end >= 0) {
        d_.banner_motd = after.left(end);
        return;
    }
    s_.print(QStringLiteral("Enter TEXT message.  End with the character '%1'.").arg(delimiter));
    auto lines = std::make_shared<QStringList>();
    // Text typed after the opening delimiter on the command line becomes the first banner line,
    // unless it is blank.
    if (!after.trimmed().isEmpty()) {
        *lines << after;
    }
    // The pending answer keeps the reader alive; the reader holds itself only weakly,
    // so that nothing is left over once the banner ends.
    auto next_line = std::make_shared<std::function<void()>>();
    const std::weak_ptr<std::function<void()>> weak_next_line = next_line;
    *next_line = [this, lines, delimiter, weak_next_line]() {
        // The weak pointer is locked to a strong copy, and that copy is captured by the answer
        // callback. While a line is awaited the reader is held only through that callback, and
        // when the closing delimiter arrives the callback asks for nothing more, so the last
        // reference goes.
        const auto next_line = weak_next_line.lock();
        s_.ask(QString(), false, [this, lines, delimiter, next_line](const QString& line) {
            // Example: "banner motd #Hello" stores ["Hello"]; the next line "world" is added and
            // another line is asked for; "again# x" adds "again", drops " x", and sets the banner
            // to "Hello\nworld\nagain".
            const qsizetype at = line.indexOf(delimiter);
            if (at < 0) {
                *lines << line;
                (*next_line)();
                return;
            }
            // A delimiter at the very start of a line adds nothing, so the banner gets no empty
            // last line.
            if (at > 0) {
                *lines << line.left(at);
            }
            d_.banner_motd = lines->join(QLatin1Char('\n'));
        });
    };
    (*next_line)();
}

// A stored modulus of 0 means that no keys exist, so the SSH message is printed only when the
// first keys are made, and not when they are replaced.
void command_builder::generate_rsa_keys(const QString& modulus) {
    const bool first = d_.rsa_modulus == 0;
    d_.rsa_modulus = modulus.toInt();
    s_.print(QStringLiteral("%% Generating %1 bit RSA keys, keys will be non-exportable...\n"
                            "[OK] (elapsed time was 1 seconds)\n")
                 .arg(modulus));
    if (first) {
        s_.print(QStringLiteral("%SSH-5-ENABLED: SSH 1.99 has been enabled"));
    }
}

// An empty answer means 512. An answer that is not a number or lies outside 360 to 4096 prints the
// error, and the callback calls this method again, so the prompt repeats until a valid size is
// typed. Example: "300" is refused and asked again, "1024" makes the keys.
void command_builder::ask_rsa_modulus() {
    s_.ask(QStringLiteral("How many bits in the modulus [512]: "), false, [this](const QString& typed) {
        const QString size = typed.trimmed().isEmpty() ? QStringLiteral("512") : typed.trimmed();
        bool ok = false;
        const int bits = size.toInt(&ok);
        if (!ok || bits < 360 || bits > 4096) {
            s_.print(QStringLiteral("% Key size must be a number from 360 to 4096."));
            ask_rsa_modulus();
            return;
        }
        generate_rsa_keys(QString::number(bits));
    });
}

void command_builder::enter_vty_lines(int first, int last) {
    // A reversed range such as "line vty 4 1" is refused before any line or mode state changes.
    if (last < first) {
        s_.error(QStringLiteral("%Invalid line range"));
        return;
    }
    if (std::size_t(last + 1) > d_.vty.size()) {
        line_config fresh;
        fresh.login = login_kind::password; // as the factory's lines
        d_.vty.resize(std::size_t(last + 1), fresh);
    }
    // Records which lines the following line-mode commands apply to, clearing the console flag
    // that "line console 0" sets, before the mode changes.
    s_.console_line_ = false;
    s_.line_first_ = first;
    s_.line_last_ = last;
    s_.enter_mode(cli_mode::line);
}

// Builds the "no" tree, where each branch undoes its global command by clearing, erasing or
// resetting the stored setting. "no ip default-gateway" works with or without an address, since
// both nodes carry the same action.
command_node command_builder::no_global() {
    command_list no;
    no.push_back(
        keyword(QStringLiteral("access-list"), QStringLiteral("Add an access list entry"),
                {number(1, 99, QStringLiteral("IP standard access list"), {},
                        [this](const command_args& a) { d_.access_lists.erase(a.values[0].toInt()); }),
                 number(1300, 1999, QStringLiteral("IP standard access list (expanded range)"), {},
                        [this](const command_args& a) { d_.access_lists.erase(a.values[0].toInt()); })}));
    no.push_back(keyword(QStringLiteral("banner"), QStringLiteral("Define a login banner"),
                         {keyword(QStringLiteral("motd"), QStringLiteral("Set Message of the Day banner"), {},
                                  [this](const command_args&) { d_.banner_motd.clear(); })}));
    no.push_back(
        keyword(QStringLiteral("enable"), QStringLiteral("Modify enable password parameters"),
                {keyword(QStringLiteral("password"), QStringLiteral("Assign the privileged level password"),
                         {}, [this](const command_args&) { d_.enable_password.clear(); }),
                 keyword(QStringLiteral("secret"), QStringLiteral("Assign the privileged level secret"), {},
                         [this](const command_args&) { d_.enable_secret.clear(); })}));
    no.push_back(keyword(QStringLiteral("hostname"), QStringLiteral("Set system's network name"), {},
                         [this](const command_args&) { d_.hostname = d_.default_hostname(); }));
    // These actions are shared by the two spellings of each command, such as "ip domain lookup"
    // and "ip domain-lookup".
    const command_action clear_gateway = [this](const command_args&) { d_.default_gateway.clear(); };
    const command_action clear_domain = [this](const command_args&) { d_.domain_name.clear(); };
    const command_action lookup_off = [this](const command_args&) { d_.domain_lookup = false; };
    const command_action remove_routes = [this](const command_args& a) {
        const auto before = d_.routes.size();
        std::erase_if(d_.routes, [&](const static_route& r) {
            return r.prefix == a.values[0] && r.mask == a.values[1] &&
                   (a.values.size() < 3 || r.next_hop == a.values[2]);
        });
        // The error is reported only when no route was removed; removing several is silent.
        if (before == d_.routes.size()) {
            s_.error(QStringLiteral("%No matching route to delete"));
        }
    };
    no.push_back(keyword(
        QStringLiteral("ip"), QStringLiteral("Global IP configuration subcommands"),
        {keyword(QStringLiteral("default-gateway"),
                 QStringLiteral("Specify default gateway (if not routing IP)"),
                 {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                            QStringLiteral("IP address of default gateway"), {}, clear_gateway)},
                 clear_gateway),
         keyword(
             QStringLiteral("domain"), QStringLiteral("IP DNS Resolver"),
             {keyword(QStringLiteral("lookup"),
                      QStringLiteral("Enable IP Domain Name System hostname translation"), {}, lookup_off),
              keyword(QStringLiteral("name"), QStringLiteral("Define the default domain name"), {},
                      clear_domain)}),
         keyword(QStringLiteral("domain-lookup"),
                 QStringLiteral("Enable IP Domain Name System hostname translation"), {}, lookup_off),
         keyword(QStringLiteral("domain-name"), QStringLiteral("Define the default domain name"), {},
                 clear_domain),
         keyword(QStringLiteral("route"), QStringLiteral("Establish static routes"),
                 {parameter(
                     token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("Destination prefix"),
                     {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                                QStringLiteral("Destination prefix mask"),
                                {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                                           QStringLiteral("Forwarding router's address"), {}, remove_routes),
                                 parameter(token_kind::interface_name, QStringLiteral("<interface>"),
                                           QStringLiteral("Interface name"), {}, remove_routes)},
                                remove_routes)})}),
         keyword(
             QStringLiteral("ssh"), QStringLiteral("Configure ssh options"),
             {keyword(QStringLiteral("version"), QStringLiteral("Specify protocol version to be supported"),
                      {}, [this](const command_args&) { d_.ssh_version.clear(); })})}));
    no.push_back(
        keyword(QStringLiteral("router"), QStringLiteral("Enable a routing process"),
                {keyword(QStringLiteral("ospf"), QStringLiteral("Open Shortest Path First (OSPF)"),
                         {number(1, 65535, QStringLiteral("Process ID"), {},
                                 [this](const command_args& a) { d_.ospf.erase(a.values[0].toInt()); })}),
                 keyword(QStringLiteral("rip"), QStringLiteral("Routing Information Protocol (RIP)"), {},
                         [this](const command_args&) {
                             // Turning RIP off also resets its version, networks and passive
                             // interfaces, and sets auto-summary back to true, so a later "router
                             // rip" starts from the defaults.
                             d_.rip = false;
                             d_.rip_version.clear();
                             d_.rip_networks.clear();
                             d_.rip_auto_summary = true;
                             d_.rip_passive_interfaces.clear();
                         })}));
    no.push_back(
        keyword(QStringLiteral("service"), QStringLiteral("Modify use of network based services"),
                {keyword(QStringLiteral("password-encryption"), QStringLiteral("Encrypt system passwords"),
                         {}, [this](const command_args&) { d_.password_encryption = false; })}));
    no.push_back(keyword(QStringLiteral("username"), QStringLiteral("Establish User Name Authentication"),
                         {parameter(token_kind::word, QStringLiteral("WORD"), QStringLiteral("User name"), {},
                                    [this](const command_args& a) {
                                        // Removes every account with that name; a name with no
                                        // account is ignored without a message.
                                        std::erase_if(d_.users, [&](const user_account& u) {
                                            return u.name == a.values[0];
                                        });
                                    })}));
    return keyword(QStringLiteral("no"), QStringLiteral("Negate a command or set its defaults"),
                   std::move(no));
}

// Assembles the whole global-mode tree, starting from mode_exits and adding the "no" tree from
// no_global, then sorts the top level by command text.
command_list command_builder::global() {
    command_list list = mode_exits();

    command_list access_list;
    // The standard range 1–99 and the expanded range 1300–1999 get identical subtrees; only the
    // number limits and help differ.
    for (const auto& [low, high, help] :
         {std::tuple{1, 99, QStringLiteral("IP standard access list")},
          std::tuple{1300, 1999, QStringLiteral("IP standard access list (expanded range)")}}) {
        access_list.push_back(
            number(low, high, help,
                   {keyword(QStringLiteral("deny"), QStringLiteral("Specify packets to reject"),
                            access_list_sources(QStringLiteral("deny"))),
                    keyword(QStringLiteral("permit"), QStringLiteral("Specify packets to forward"),
                            access_list_sources(QStringLiteral("permit"))),
                    keyword(QStringLiteral("remark"), QStringLiteral("Access list entry comment"),
                            {parameter(token_kind::text, QStringLiteral("LINE"),
                                       QStringLiteral("Comment up to 100 characters long"), {},
                                       [this](const command_args& a) {
                                           // values[0] is the list number and values[1] the
                                           // comment. A remark is stored as an entry whose action
                                           // is "remark" and whose source is the comment, and it
                                           // is appended without the duplicate check that permit
                                           // and deny get.
                                           d_.access_lists[a.values[0].toInt()].push_back(
                                               {QStringLiteral("remark"), a.values[1], false});
                                       })})}));
    }
    list.push_back(keyword(QStringLiteral("access-list"), QStringLiteral("Add an access list entry"),
                           std::move(access_list)));

    // The rest of the line reaches set_banner as one value, delimiters included, for example
    // "#Welcome#".
    list.push_back(
        keyword(QStringLiteral("banner"), QStringLiteral("Define a login banner"),
                {keyword(QStringLiteral("motd"), QStringLiteral("Set Message of the Day banner"),
                         {parameter(token_kind::text, QStringLiteral("LINE"),
                                    QStringLiteral("c banner-text c, where 'c' is a delimiting character"),
                                    {}, [this](const command_args& a) { set_banner(a.values[0]); })})}));

    // Keys need a hostname other than the default (compared without regard to case) and a domain
    // name. Their name joins the two: hostname R1 and domain lab.net give "R1.lab.net".
    const auto generate = [this](const command_args& a) {
        const QString default_name = d_.default_hostname();
        if (d_.hostname.compare(default_name, Qt::CaseInsensitive) == 0) {
            s_.error(QStringLiteral("% Please define a hostname other than %1.").arg(default_name));
            return;
        }
        if (d_.domain_name.isEmpty()) {
            s_.error(QStringLiteral("% Please define a domain-name first."));
            return;
        }
        const QString key_name = d_.hostname + QLatin1Char('.') + d_.domain_name;
        // The "modulus" keyword marks the one-line form; without it the size is asked for
        // interactively.
        const bool one_line = a.has(QStringLiteral("modulus"));
        if (d_.rsa_modulus != 0) {
            s_.print(QStringLiteral("% You already have RSA keys defined named %1.").arg(key_name));
            if (one_line) {
                s_.print(QStringLiteral("% They will be replaced."));
            }
        }
        // Example: "crypto key generate rsa modulus 1024" prints the key name and "1024 bits",
        // then makes the keys without asking anything, replacing any that exist.
        if (one_line) {
            s_.print(QStringLiteral("The name for the keys will be: %1\n\n% The key modulus size is %2 bits")
                         .arg(key_name, last_value(a)));
            generate_rsa_keys(last_value(a));
            return;
        }
        const auto choose = [this, key_name]() {
            s_.print(
                QStringLiteral("The name for the keys will be: %1\n"
                               "Choose the size of the key modulus in the range of 360 to 4096 for your\n"
                               "  General Purpose Keys. Choosing a key modulus greater than 512 may take\n"
                               "  a few minutes.\n")
                    .arg(key_name));
            ask_rsa_modulus();
        };
        // With no keys the size is asked for at once. Otherwise replacement must be confirmed, and
        // only "yes" or "y", in any case and with surrounding blanks, goes on; any other answer
        // leaves the keys as they are.
        if (d_.rsa_modulus == 0) {
            choose();
            return;
        }
        s_.ask(QStringLiteral("% Do you really want to replace them? [yes/no]: "), false,
               [this, choose](const QString& answer) {
                   const QString reply = answer.trimmed().toLower();
                   if (reply == QLatin1String("yes") || reply == QLatin1String("y")) {
                       choose();
                   }
               });
    };
    // The same modulus node hangs under both "rsa" and "rsa general-keys", so the one-line form
    // works after either.
    const command_node modulus = keyword(
        QStringLiteral("modulus"), QStringLiteral("Provide number of modulus bits on the command line"),
        {number(360, 4096, QStringLiteral("size of the key modulus [360-4096]"), {}, generate)});
    list.push_back(
        keyword(QStringLiteral("crypto"), QStringLiteral("Encryption module"),
                {keyword(QStringLiteral("key"), QStringLiteral("Long term key operations"),
                         {keyword(QStringLiteral("generate"), QStringLiteral("Generate new keys"),
                                  {keyword(QStringLiteral("rsa"), QStringLiteral("Generate RSA keys"),
                                           {keyword(QStringLiteral("general-keys"),
                                                    QStringLiteral("Generate a general purpose RSA key pair"),
                                                    {modulus}, generate),
                                            modulus},
                                           generate)})})}));

    const auto set_secret = [this](const command_args& a) { d_.enable_secret = last_value(a); };
    const auto set_password = [this](const command_args& a) {
        // A password equal to the secret is refused with a message, and the previous password is
        // kept. The check runs only when a secret is set, and setting a secret never checks it
        // against the password.
        if (!d_.enable_secret.isEmpty() && last_value(a) == d_.enable_secret) {
            s_.print(QStringLiteral("The enable password you have chosen is the same as your enable secret.\n"
                                    "This is not recommended.  Re-enter the enable password."));
            return;
        }
        d_.enable_password = last_value(a);
    };
    list.push_back(
        keyword(QStringLiteral("enable"), QStringLiteral("Modify enable password parameters"),
                {keyword(QStringLiteral("password"), QStringLiteral("Assign the privileged level password"),
                         clear_text(line_help, set_password)),
                 keyword(QStringLiteral("secret"), QStringLiteral("Assign the privileged level secret"),
                         clear_text(line_help, set_secret))}));

    list.push_back(keyword(
        QStringLiteral("hostname"), QStringLiteral("Set system's network name"),
        {parameter(token_kind::word, QStringLiteral("WORD"), QStringLiteral("This system's network name"), {},
                   [this](const command_args& a) {
                       // A hostname must start with a letter followed by up to 62 letters, digits
                       // or hyphens, 63 characters at most: "R1-core" is accepted, "1R" and "R_1"
                       // are refused, and the old name stays.
                       static const QRegularExpression valid(QStringLiteral("^[A-Za-z][A-Za-z0-9-]{0,62}$"));
                       if (!valid.match(a.values[0]).hasMatch()) {
                           s_.error(QStringLiteral("% Hostname contains one or more illegal characters."));
                           return;
                       }
                       d_.hostname = a.values[0];
                   })}));

    // Selecting an interface that does not exist yet creates it with shutdown off, and a loopback
    // also prints its up messages. This node is marked may_create, unlike the interface parameter
    // of ip route.
    command_node interface_name = parameter(
        token_kind::interface_name, QStringLiteral("<interface>"), QStringLiteral("Interface name"), {},
        [this](const command_args& a) {
            const QString& name = a.values[0];
            if (!d_.find_interface(name)) {
                interface_config created;
                created.name = name;
                created.shutdown = false;
                d_.interfaces.push_back(created);
                if (is_loopback(name)) {
                    s_.print(QStringLiteral(
                                 "%LINK-5-CHANGED: Interface %1, changed state to up\n"
                                 "%LINEPROTO-5-UPDOWN: Line protocol on Interface %1, changed state to up")
                                 .arg(name));
                }
            }
            // The selected interface is recorded before the mode changes, for the interface-mode
            // commands that follow.
            s_.interface_ = name;
            s_.enter_mode(cli_mode::interface);
        });
    interface_name.may_create = true;
    list.push_back(keyword(QStringLiteral("interface"), QStringLiteral("Select an interface to configure"),
                           {interface_name}));

    const auto add_route = [this](const command_args& a) {
        const quint32 prefix = *parse_ipv4(a.values[0]);
        const quint32 mask = *parse_ipv4(a.values[1]);
        if (!is_contiguous_mask(mask) || (prefix & ~mask) != 0) {
            s_.error(QStringLiteral("%Inconsistent address and mask"));
            return;
        }
        // A fourth value is present only when the optional distance follows; without it the
        // distance is stored empty.
        const QString distance = a.values.size() > 3 ? a.values[3] : QString();
        // A route with the same prefix, mask and next hop is not added twice; only its distance is
        // replaced, and left out it becomes empty again.
        for (auto& route : d_.routes) {
            if (route.prefix == a.values[0] && route.mask == a.values[1] && route.next_hop == a.values[2]) {
                route.distance = distance;
                return;
            }
        }
        d_.routes.push_back({a.values[0], a.values[1], a.values[2], distance});
    };
    const command_node distance =
        number(1, 255, QStringLiteral("Distance metric for this route"), {}, add_route);
    const auto set_domain = [this](const command_args& a) { d_.domain_name = a.values[0]; };
    const auto lookup_on = [this](const command_args&) { d_.domain_lookup = true; };
    const command_node domain_word = parameter(token_kind::word, QStringLiteral("WORD"),
                                               QStringLiteral("Default domain name"), {}, set_domain);
    list.push_back(keyword(
        QStringLiteral("ip"), QStringLiteral("Global IP configuration subcommands"),
        {keyword(QStringLiteral("default-gateway"),
                 QStringLiteral("Specify default gateway (if not routing IP)"),
                 {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                            QStringLiteral("IP address of default gateway"), {},
                            [this](const command_args& a) { d_.default_gateway = a.values[0]; })}),
         keyword(QStringLiteral("domain"), QStringLiteral("IP DNS Resolver"),
                 {keyword(QStringLiteral("lookup"),
                          QStringLiteral("Enable IP Domain Name System hostname translation"), {}, lookup_on),
                  keyword(QStringLiteral("name"), QStringLiteral("Define the default domain name"),
                          {domain_word})}),
         keyword(QStringLiteral("domain-lookup"),
                 QStringLiteral("Enable IP Domain Name System hostname translation"), {}, lookup_on),
         keyword(QStringLiteral("domain-name"), QStringLiteral("Define the default domain name"),
                 {domain_word}),
         keyword(
             QStringLiteral("route"), QStringLiteral("Establish static routes"),
             {parameter(
                 token_kind::address, QStringLiteral("A.B.C.D"), QStringLiteral("Destination prefix"),
                 {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                            QStringLiteral("Destination prefix mask"),
                            {parameter(token_kind::address, QStringLiteral("A.B.C.D"),
                                       QStringLiteral("Forwarding router's address"), {distance}, add_route),
                             parameter(token_kind::interface_name, QStringLiteral("<interface>"),
                                       QStringLiteral("Interface name"), {distance}, add_route)})})}),
         keyword(
             QStringLiteral("ssh"), QStringLiteral("Configure ssh options"),
             {keyword(
                 QStringLiteral("version"), QStringLiteral("Specify protocol version to be supported"),
                 {number(1, 2, QStringLiteral("Protocol version"), {}, [this](const command_args& a) {
                     d_.ssh_version = a.values[0];
                     // The version is stored even when the warning prints. The warning appears
                     // when there are no keys, or for version 2 with keys under 768 bits: 512-bit
                     // keys with "ip ssh version 2" print it, and version 1 with 512-bit keys does
                     // not.
                     if (d_.rsa_modulus == 0 || (a.values[0] == QLatin1String("2") && d_.rsa_modulus < 768)) {
                         s_.print(QStringLiteral(
                             "Please create RSA keys to enable SSH (and of atleast 768 bits for SSH v2)."));
                     }
                 })})})}));

    list.push_back(keyword(QStringLiteral("line"), QStringLiteral("Configure a terminal line"),
                           {keyword(QStringLiteral("console"), QStringLiteral("Primary terminal line"),
                                    {number(0, 0, QStringLiteral("First Line number"), {},
                                            [this](const command_args&) {
                                                s_.console_line_ = true;
                                                s_.enter_mode(cli_mode::line);
                                            })}),
                            keyword(QStringLiteral("vty"), QStringLiteral("Virtual terminal"),
                                    {number(0, 15, QStringLiteral("First Line number"),
                                            {number(1, 15, QStringLiteral("Last Line number"), {},
                                                    [this](const command_args& a) {
                                                        enter_vty_lines(a.values[0].toInt(),
                                                                        a.values[1].toInt());
                                                    })},
                                            [this](const command_args& a) {
                                                enter_vty_lines(a.values[0].toInt(), a.values[0].toInt());
                                            })})}));

    list.push_back(no_global());

    list.push_back(
        keyword(QStringLiteral("router"), QStringLiteral("Enable a routing process"),
                {keyword(QStringLiteral("ospf"), QStringLiteral("Open Shortest Path First (OSPF)"),
                         {number(1, 65535, QStringLiteral("Process ID"), {},
                                 [this](const command_args& a) {
                                     s_.ospf_process_ = a.values[0].toInt();
                                     // operator[] creates the process entry when it is missing, so
                                     // "router ospf 1" records process 1 even if no subcommands
                                     // follow.
                                     d_.ospf[s_.ospf_process_];
                                     s_.enter_mode(cli_mode::router_ospf);
                                 })}),
                 keyword(QStringLiteral("rip"), QStringLiteral("Routing Information Protocol (RIP)"), {},
                         [this](const command_args&) {
                             // RIP is marked on as the mode is entered; "no router rip" is the
                             // only command shown that clears it.
                             d_.rip = true;
                             s_.enter_mode(cli_mode::router_rip);
                         })}));

    list.push_back(
        keyword(QStringLiteral("service"), QStringLiteral("Modify use of network based services"),
                {keyword(QStringLiteral("password-encryption"), QStringLiteral("Encrypt system passwords"),
                         {}, [this](const command_args&) { d_.password_encryption = true; })}));

    // values[0] is the name, values[1] the privilege when the keyword is present, and the last
    // value the password or secret. An existing account with that name is replaced whole, so
    // entering it again without privilege clears its level.
    const auto add_user = [this](const command_args& a) {
        user_account user;
        user.name = a.values[0];
        user.privilege = a.has(QStringLiteral("privilege")) ? a.values[1] : QString();
        user.secret = a.has(QStringLiteral("secret"));
        user.value = last_value(a);
        for (auto& existing : d_.users) {
            if (existing.name == user.name) {
                existing = user;
                return;
            }
        }
        d_.users.push_back(user);
    };
    const command_list user_secrets = {
        keyword(QStringLiteral("password"), QStringLiteral("Specify the password for the user"),
                clear_text(QStringLiteral("The UNENCRYPTED (cleartext) user password"), add_user)),
        keyword(QStringLiteral("secret"), QStringLiteral("Specify the secret for the user"),
                clear_text(QStringLiteral("The UNENCRYPTED (cleartext) user secret"), add_user)),
    };
    // The privilege branch must be followed by password or secret, as in "username bob privilege
    // 15 secret x", so it reuses user_secrets as its children.
    command_list user_options = user_secrets;
    user_options.push_back(keyword(QStringLiteral("privilege"), QStringLiteral("Set user privilege level"),
                                   {number(0, 15, QStringLiteral("User privilege level"), user_secrets)}));
    // After sorting, privilege comes between password and secret, ordered by text like the
    // top-level list.
    std::sort(user_options.begin(), user_options.end(), sort_by_text);
    list.push_back(keyword(
        QStringLiteral("username"), QStringLiteral("Establish User Name Authentication"),
        {parameter(token_kind::word, QStringLiteral("WORD"), QStringLiteral("User name"), user_options)}));

    // The final sort mixes the mode_exits and "no" entries in with the rest, so the top level is
    // in text order rather than the order the commands were added.
    std::sort(list.begin(), list.end(), sort_by_text);
    return list;
}

} // namespace zelto::testsim
