#pragma once

#include "command_tree.h"
#include "device_config.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// A console session on the simulated device: the modes with their prompts, the
// commands of each mode, the device's questions (passwords, key sizes, banner
// text) and its messages.
namespace zelto::testsim {

enum class cli_mode { logged_out, user, privileged, global, interface, line, router_rip, router_ospf };

class command_builder;

class cli_session {
  public:
    explicit cli_session(device_config& device);
    ~cli_session();
    cli_session(const cli_session&) = delete;
    cli_session& operator=(const cli_session&) = delete;

    // What the console shows when it opens: the banner, or "Press RETURN" when the
    // console line asks for a login.
    QString start();

    QString prompt() const;
    cli_mode mode() const { return mode_; }
    // False while the device asks a question (a password, a size, banner lines)
    // or waits for RETURN: "?" and Tab are then ordinary characters.
    bool accepts_commands() const;
    // True while the device asks for a password: typed text is not shown.
    bool input_hidden() const;

    // A line typed and RETURN: what the device answers, each line ended by "\n".
    QString enter(const QString& line);
    // "?" typed after `typed`.
    QString help(const QString& typed);
    // Tab after `typed`: the line with the last keyword written out.
    std::optional<QString> complete(const QString& typed);

    // True when the last line entered was refused (an error message).
    bool last_line_failed() const { return failed_; }

    // The saved configuration ("show startup-config"); "copy running-config
    // startup-config" and "write memory" replace it.
    void save_configuration();

    device_config& device() { return device_; }

  private:
    friend class command_builder;

    struct pending_question {
        QString prompt;
        bool hidden = false;
        std::function<void(const QString&)> answer;
    };

    command_list commands_of(cli_mode mode);
    parse_context context() const;
    void run_line(const QString& line);
    void report(const parse_outcome& outcome, const QString& line, qsizetype prompt_length);

    // For the command handlers.
    void print(const QString& text);
    void error(const QString& text);
    void ask(const QString& prompt, bool hidden, std::function<void(const QString&)> answer);
    void enter_mode(cli_mode mode);
    void end_configuration(); // back to privileged mode from any configuration mode
    void log_out();
    void log_in();
    void ask_enable_password(int tries_left);
    void run_exec_line(const QString& text, qsizetype offset);
    std::vector<line_config*> current_lines();

    device_config& device_;
    std::unique_ptr<command_builder> commands_; // its handlers live as long as the session
    cli_mode mode_ = cli_mode::user;
    QString interface_;         // interface mode: the interface's full name
    bool console_line_ = false; // line mode: the console line, else vty line_first_..line_last_
    int line_first_ = 0;
    int line_last_ = 0;
    int ospf_process_ = 0;
    std::optional<pending_question> pending_;
    QString output_;
    bool failed_ = false;
    QString current_line_;
    qsizetype current_prompt_length_ = 0;
    QString startup_config_;
};

} // namespace zelto::testsim
