// The commands of user and privileged mode.
#include "command_builder.h"
#include "device_views.h"

namespace zelto::testsim {

// Each leaf lambda captures this and reads d_ or s_ only when run, so it prints the configuration
// as it is at that moment. Its output is appended to s_.output_. Only privileged mode gets
// running-config and startup-config.
command_node command_builder::show_command(bool privileged) {
    command_list what;
    what.push_back(keyword(QStringLiteral("access-lists"), QStringLiteral("List access lists"), {},
                           [this](const command_args&) { s_.output_ += access_lists_text(d_); }));
    // "interfaces" has an action of its own and an optional name parameter. Alone it lists every
    // interface. With a name it lists just the one whose name equals a.values[0], and prints
    // nothing if none does.
    what.push_back(keyword(
        QStringLiteral("interfaces"), QStringLiteral("Interface status and configuration"),
        {parameter(token_kind::interface_name, QStringLiteral("<interface>"),
                   QStringLiteral("Interface name"), {},
                   [this](const command_args& a) { s_.output_ += interfaces_text(d_, a.values[0]); })},
        [this](const command_args&) { s_.output_ += interfaces_text(d_); }));
    what.push_back(
        keyword(QStringLiteral("ip"), QStringLiteral("IP information"),
                {keyword(QStringLiteral("interface"), QStringLiteral("IP interface status and configuration"),
                         {keyword(QStringLiteral("brief"),
                                  QStringLiteral("Brief summary of IP status and configuration"), {},
                                  [this](const command_args&) { s_.output_ += interface_brief_text(d_); })}),
                 keyword(QStringLiteral("route"), QStringLiteral("IP routing table"), {},
                         [this](const command_args&) { s_.output_ += ip_route_text(d_); })}));
    if (privileged) {
        what.push_back(keyword(QStringLiteral("running-config"),
                               QStringLiteral("Current operating configuration"), {},
                               [this](const command_args&) { s_.output_ += running_config_text(d_); }));
        what.push_back(keyword(
            QStringLiteral("startup-config"), QStringLiteral("Contents of startup configuration"), {},
            [this](const command_args&) {
                // The byte count is the UTF-8 size of the saved text, followed by that text.
                s_.output_ += QStringLiteral("Using %1 bytes\n").arg(s_.startup_config_.toUtf8().size()) +
                              s_.startup_config_;
            }));
    }
    // The branches are sorted by keyword text, so their order does not depend on the order they
    // were pushed in.
    std::sort(what.begin(), what.end(),
              [](const command_node& a, const command_node& b) { return a.text < b.text; });
    return keyword(QStringLiteral("show"), QStringLiteral("Show running system information"),
                   std::move(what));
}

// User mode gets enable, exit, logout and show. Privileged mode also gets configure, copy, disable
// and write, and its show has more branches.
command_list command_builder::exec(bool privileged) {
    command_list list;
    const auto leave = [this](const command_args&) { s_.log_out(); };
    // copy and write share this, so both save and print the same confirmation.
    const auto save = [this]() {
        s_.save_configuration();
        s_.print(QStringLiteral("Building configuration...\n[OK]"));
    };
    if (privileged) {
        const auto enter_configuration = [this]() {
            s_.print(QStringLiteral("Enter configuration commands, one per line.  End with CNTL/Z."));
            s_.enter_mode(cli_mode::global);
        };
        // "configure terminal" switches mode at once. Bare "configure" asks first and accepts an
        // empty answer or any case-insensitive prefix of "terminal", such as "t" or "TERM".
        // "terminals" or any other answer prints an error and leaves the mode unchanged.
        list.push_back(
            keyword(QStringLiteral("configure"), QStringLiteral("Enter configuration mode"),
                    {keyword(QStringLiteral("terminal"), QStringLiteral("Configure from the terminal"), {},
                             [enter_configuration](const command_args&) { enter_configuration(); })},
                    [this, enter_configuration](const command_args&) {
                        s_.ask(QStringLiteral("Configuring from terminal, memory, or network [terminal]? "),
                               false, [this, enter_configuration](const QString& answer) {
                                   const QString from = answer.trimmed();
                                   if (from.isEmpty() ||
                                       QStringLiteral("terminal").startsWith(from, Qt::CaseInsensitive)) {
                                       enter_configuration();
                                   } else {
                                       s_.error(QStringLiteral("?Must be \"terminal\""));
                                   }
                               });
                    }));
        list.push_back(keyword(
            QStringLiteral("copy"), QStringLiteral("Copy from one file to another"),
            {keyword(
                QStringLiteral("running-config"), QStringLiteral("Copy from current system configuration"),
                {keyword(QStringLiteral("startup-config"), QStringLiteral("Copy to startup configuration"),
                         {}, [this, save](const command_args&) {
                             // Whatever answer is given, including an empty one, the configuration
                             // is saved. The answer is ignored.
                             s_.ask(QStringLiteral("Destination filename [startup-config]? "), false,
                                    [save](const QString&) { save(); });
                         })})}));
        list.push_back(keyword(QStringLiteral("disable"), QStringLiteral("Turn off privileged commands"), {},
                               [this](const command_args&) { s_.enter_mode(cli_mode::user); }));
        // "write" and "write memory" run the same save.
        list.push_back(keyword(QStringLiteral("write"),
                               QStringLiteral("Write running configuration to memory"),
                               {keyword(QStringLiteral("memory"), QStringLiteral("Write to NV memory"), {},
                                        [save](const command_args&) { save(); })},
                               [save](const command_args&) { save(); }));
    }
    list.push_back(keyword(QStringLiteral("enable"), QStringLiteral("Turn on privileged commands"), {},
                           [this](const command_args&) {
                               // In privileged mode, "enable" does nothing.
                               if (s_.mode_ == cli_mode::privileged) {
                                   return;
                               }
                               // With neither an enable secret nor an enable password set, the
                               // mode changes at once. Otherwise ask_enable_password takes over.
                               if (d_.enable_secret.isEmpty() && d_.enable_password.isEmpty()) {
                                   s_.enter_mode(cli_mode::privileged);
                               } else {
                                   s_.ask_enable_password(3);
                               }
                           }));
    // exit and logout share the same leave action.
    list.push_back(keyword(QStringLiteral("exit"), QStringLiteral("Exit from the EXEC"), {}, leave));
    list.push_back(keyword(QStringLiteral("logout"), QStringLiteral("Exit from the EXEC"), {}, leave));
    list.push_back(show_command(privileged));
    // The top-level list is sorted by keyword text as well.
    std::sort(list.begin(), list.end(),
              [](const command_node& a, const command_node& b) { return a.text < b.text; });
    return list;
}

} // namespace zelto::testsim
