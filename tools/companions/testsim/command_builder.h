#pragma once

#include "cli_session.h"
#include "command_tree.h"

// The command trees of the device's modes and their handlers (internal to the
// session). The trees are built for each line, so that they follow the device's
// state (a serial interface has "clock rate", a vty line "transport input").
namespace zelto::testsim {

class command_builder {
  public:
    explicit command_builder(cli_session& session) : s_(session), d_(session.device_) {}

    command_list exec(bool privileged);
    command_list global();
    command_list interface_mode();
    command_list line_mode();
    command_list rip_mode();
    command_list ospf_mode();

  private:
    command_node show_command(bool privileged);
    command_list mode_exits();
    command_node no_global();
    command_list access_list_sources(const QString& action);
    void set_interface_address(const QString& address, const QString& mask);
    void set_shutdown(bool shutdown);
    void add_access_list_entry(int number, const QString& action, const command_args& args);
    void set_banner(const QString& text);
    void generate_rsa_keys(const QString& modulus);
    void ask_rsa_modulus();
    void enter_vty_lines(int first, int last);
    interface_config& current_interface();

    cli_session& s_;
    device_config& d_;
};

inline command_node keyword(const QString& text, const QString& help, command_list next = {},
                            command_action run = {}) {
    command_node node;
    node.text = text;
    node.help = help;
    node.next = std::move(next);
    node.run = std::move(run);
    return node;
}

inline command_node parameter(token_kind kind, const QString& placeholder, const QString& help,
                              command_list next = {}, command_action run = {}) {
    command_node node = keyword(placeholder, help, std::move(next), std::move(run));
    node.kind = kind;
    return node;
}

inline command_node number(qint64 low, qint64 high, const QString& help, command_list next = {},
                           command_action run = {}) {
    command_node node = parameter(token_kind::number, QStringLiteral("<%1-%2>").arg(low).arg(high), help,
                                  std::move(next), std::move(run));
    node.low = low;
    node.high = high;
    return node;
}

} // namespace zelto::testsim
