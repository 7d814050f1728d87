/*
 * Runs one console session on a simulated device, turning typed lines, "?" and Tab into the
 * device's printed answers. Each call clears `output_`, lets the command trees and their handlers
 * print into it, then hands the text back and empties it. The mode and any pending question decide
 * both the prompt and which command tree is read. A question asked through `ask` takes the next
 * typed line as its answer instead of a command, which is how logins and password prompts run over
 * several lines.
 */
#include "cli_session.h"

#include "command_builder.h"
#include "device_views.h"
#include "interface_names.h"

namespace zelto::testsim {

namespace {

// Sub-modes of global configuration, where a line that fails in the sub-mode is retried against
// the global tree.
bool is_configuration_submode(cli_mode mode) {
    return mode == cli_mode::interface || mode == cli_mode::line || mode == cli_mode::router_rip ||
           mode == cli_mode::router_ospf;
}

} // namespace

cli_session::cli_session(device_config& device)
    : device_(device), commands_(std::make_unique<command_builder>(*this)) {
    // The saved configuration starts out equal to the device's configuration at session creation.
    startup_config_ = configuration_text(device_);
}

cli_session::~cli_session() = default;

QString cli_session::start() {
    output_.clear();
    // With a console login the banner waits until RETURN is pressed, when `log_in` prints it.
    const bool console_login = device_.console.login != login_kind::none;
    if (console_login) {
        mode_ = cli_mode::logged_out;
        print(QStringLiteral("\nPress RETURN to get started."));
    } else {
        mode_ = cli_mode::user;
        if (!device_.banner_motd.isEmpty()) {
            print(device_.banner_motd);
        }
    }
    // Returns the collected text and leaves `output_` empty for the next call.
    return std::exchange(output_, QString());
}

QString cli_session::prompt() const {
    // A pending question replaces the mode prompt, for example "Password: ".
    if (pending_) {
        return pending_->prompt;
    }
    const QString& name = device_.hostname;
    switch (mode_) {
    case cli_mode::logged_out:
        return QString();
    case cli_mode::user:
        return name + QLatin1Char('>');
    case cli_mode::privileged:
        return name + QLatin1Char('#');
    case cli_mode::global:
        return name + QStringLiteral("(config)#");
    case cli_mode::interface:
        return name + QStringLiteral("(config-if)#");
    case cli_mode::line:
        return name + QStringLiteral("(config-line)#");
    case cli_mode::router_rip:
    case cli_mode::router_ospf:
        return name + QStringLiteral("(config-router)#");
    }
    // Reached only for a mode value outside the enum.
    return name;
}

bool cli_session::accepts_commands() const {
    return !pending_ && mode_ != cli_mode::logged_out;
}

bool cli_session::input_hidden() const {
    return pending_ && pending_->hidden;
}

QString cli_session::enter(const QString& line) {
    output_.clear();
    failed_ = false;
    if (pending_) {
        // The question is moved out and cleared before its answer runs, so the answer may call
        // `ask` again and leave a new question pending.
        pending_question question = std::move(*pending_);
        pending_.reset();
        question.answer(line);
    } else if (mode_ == cli_mode::logged_out) {
        // Any line, empty or not, counts as RETURN and starts the login.
        log_in();
    } else if (!line.trimmed().isEmpty()) {
        // Blank lines print nothing and are not parsed.
        run_line(line);
    }
    return std::exchange(output_, QString());
}

void cli_session::run_line(const QString& line) {
    current_line_ = line;
    // Kept so that handlers calling `run_exec_line` place their caret after the same prompt.
    current_prompt_length_ = prompt().size();
    const parse_context ctx = context();
    parse_outcome outcome = parse_command(commands_of(mode_), line, ctx);
    if (outcome.status == parse_status::complete) {
        outcome.run(outcome.args);
        return;
    }
    if (is_configuration_submode(mode_)) {
        // A global command typed in a sub-mode runs at the global level and leaves the sub-mode.
        const parse_outcome global = parse_command(commands_of(cli_mode::global), line, ctx);
        if (global.status == parse_status::complete) {
            mode_ = cli_mode::global;
            global.run(global.args);
            return;
        }
        // When both trees fail, the error shown is from whichever read further; an incomplete line
        // counts as read to its end.
        if (global.reached > outcome.reached) {
            outcome = global;
        }
    }
    report(outcome, line, current_prompt_length_);
}

void cli_session::report(const parse_outcome& outcome, const QString& line, qsizetype prompt_length) {
    switch (outcome.status) {
    case parse_status::invalid:
    case parse_status::unrecognized:
        // The caret sits under the bad word: with prompt "Router>" (7 characters) and the error at
        // character 5, 12 blanks then "^" are printed.
        print(QString(prompt_length + outcome.error_at, QLatin1Char(' ')) + QLatin1Char('^'));
        error(QStringLiteral("% Invalid input detected at '^' marker."));
        break;
    case parse_status::incomplete:
        error(QStringLiteral("% Incomplete command."));
        break;
    case parse_status::ambiguous:
        error(QStringLiteral("% Ambiguous command:  \"%1\"").arg(line.trimmed()));
        break;
    case parse_status::empty:
    case parse_status::complete:
        break;
    }
}

QString cli_session::help(const QString& typed) {
    output_.clear();
    if (!accepts_commands()) {
        return QString();
    }
    // Unlike `run_line`, help looks only at the current mode's tree, not the global one.
    const help_outcome outcome = command_help(commands_of(mode_), typed, context());
    switch (outcome.status) {
    case parse_status::unrecognized:
        print(QStringLiteral("% Unrecognized command"));
        break;
    case parse_status::invalid:
        print(QString(prompt().size() + outcome.error_at, QLatin1Char(' ')) + QLatin1Char('^'));
        print(QStringLiteral("% Invalid input detected at '^' marker."));
        break;
    case parse_status::ambiguous:
        print(QStringLiteral("% Ambiguous command:  \"%1\"").arg(typed.trimmed()));
        break;
    // Covers complete results, whose lines are printed as they stand.
    default:
        for (const QString& line : outcome.lines) {
            print(line);
        }
        break;
    }
    return std::exchange(output_, QString());
}

std::optional<QString> cli_session::complete(const QString& typed) {
    if (!accepts_commands()) {
        return std::nullopt;
    }
    const parse_context ctx = context();
    if (const auto line = complete_command(commands_of(mode_), typed, ctx)) {
        return line;
    }
    if (is_configuration_submode(mode_)) {
        // A sub-mode falls back to the global tree only when its own tree has no unique
        // completion.
        return complete_command(commands_of(cli_mode::global), typed, ctx);
    }
    return std::nullopt;
}

void cli_session::save_configuration() {
    startup_config_ = configuration_text(device_);
}

// The trees are built anew on each call, so they reflect the device's current state; logged-out
// mode has no commands and gets an empty list.
command_list cli_session::commands_of(cli_mode mode) {
    command_builder& builder = *commands_;
    switch (mode) {
    case cli_mode::user:
        return builder.exec(false);
    case cli_mode::privileged:
        return builder.exec(true);
    case cli_mode::global:
        return builder.global();
    case cli_mode::interface:
        return builder.interface_mode();
    case cli_mode::line:
        return builder.line_mode();
    case cli_mode::router_rip:
        return builder.rip_mode();
    case cli_mode::router_ospf:
        return builder.ospf_mode();
    case cli_mode::logged_out:
        break;
    }
    return {};
}

parse_context cli_session::context() const {
    parse_context ctx;
    // The typed name is expanded to a full name; an existing interface is returned with its stored
    // spelling, since lookup ignores case.
    ctx.interface_named = [this](const QString& typed, bool may_create) -> std::optional<QString> {
        const auto name = full_interface_name(typed);
        if (!name) {
            return std::nullopt;
        }
        if (const interface_config* existing = device_.find_interface(*name)) {
            return existing->name;
        }
        // A missing interface is accepted only where creation is allowed, and only for a loopback
        // or, on a switch, a VLAN interface.
        if (may_create && (is_loopback(*name) || (is_vlan(*name) && device_.is_switch))) {
            return name;
        }
        return std::nullopt;
    };
    return ctx;
}

void cli_session::print(const QString& text) {
    output_ += text + QLatin1Char('\n');
}

void cli_session::error(const QString& text) {
    // Sets the flag read by `last_line_failed`; `enter` clears it at the start of each line.
    failed_ = true;
    print(text);
}

void cli_session::ask(const QString& prompt, bool hidden, std::function<void(const QString&)> answer) {
    // Replaces any question already pending.
    pending_ = pending_question{prompt, hidden, std::move(answer)};
}

void cli_session::enter_mode(cli_mode mode) {
    mode_ = mode;
}

void cli_session::end_configuration() {
    mode_ = cli_mode::privileged;
    print(QStringLiteral("%SYS-5-CONFIG_I: Configured from console by console"));
}

void cli_session::log_out() {
    mode_ = cli_mode::logged_out;
    print(
        QStringLiteral("\n%1 con0 is now available\n\n\nPress RETURN to get started.").arg(device_.hostname));
}

// Printing the banner here means it appears after RETURN for every login kind.
void cli_session::log_in() {
    if (!device_.banner_motd.isEmpty()) {
        print(device_.banner_motd);
    }
    const line_config& console = device_.console;
    if (console.login == login_kind::none) {
        mode_ = cli_mode::user;
        return;
    }
    if (console.login == login_kind::password && console.password.isEmpty()) {
        // The device lets nobody in; in the simulator the student must not be locked out.
        print(QStringLiteral("% Password required, but none set"));
        mode_ = cli_mode::user;
        return;
    }
    // From here the password or the user accounts are asked for, each with three tries.
    print(QStringLiteral("\nUser Access Verification\n"));
    // The pending answer keeps the prompt alive; the prompt holds itself only weakly.
    auto ask_password = std::make_shared<std::function<void(int)>>();
    const std::weak_ptr<std::function<void(int)>> weak_ask_password = ask_password;
    *ask_password = [this, weak_ask_password](int tries_left) {
        const auto ask_password = weak_ask_password.lock();
        ask(QStringLiteral("Password: "), true, [this, ask_password, tries_left](const QString& typed) {
            const line_config& con = device_.console;
            // The login kind is read again when answered, so a password is accepted only while the
            // console still uses password login.
            if (con.login == login_kind::password && typed == con.password) {
                mode_ = cli_mode::user;
            } else if (tries_left > 1) {
                (*ask_password)(tries_left - 1);
            } else {
                // After the third failure nothing more is asked and `mode_` is left as it was.
                print(QStringLiteral("% Bad passwords"));
            }
        });
    };
    if (console.login == login_kind::password) {
        (*ask_password)(3);
        return;
    }
    // Local login with no accounts lets the user in rather than asking questions no answer could
    // satisfy.
    if (device_.users.empty()) {
        print(QStringLiteral("% Login local is set, but there are no local user accounts"));
        mode_ = cli_mode::user;
        return;
    }
    auto ask_user = std::make_shared<std::function<void(int)>>();
    const std::weak_ptr<std::function<void(int)>> weak_ask_user = ask_user;
    *ask_user = [this, weak_ask_user](int tries_left) {
        const auto ask_user = weak_ask_user.lock();
        ask(QStringLiteral("Username: "), false, [this, ask_user, tries_left](const QString& name) {
            ask(QStringLiteral("Password: "), true, [this, ask_user, tries_left, name](const QString& typed) {
                for (const auto& user : device_.users) {
                    // The user name is compared with surrounding blanks removed; the password must
                    // match exactly.
                    if (user.name == name.trimmed() && user.value == typed) {
                        mode_ = cli_mode::user;
                        return;
                    }
                }
                print(QStringLiteral("\n% Login invalid\n"));
                // After the third bad pair no further question is asked and the mode stays
                // unchanged.
                if (tries_left > 1) {
                    (*ask_user)(tries_left - 1);
                }
            });
        });
    };
    (*ask_user)(3);
}

void cli_session::ask_enable_password(int tries_left) {
    ask(QStringLiteral("Password: "), true, [this, tries_left](const QString& typed) {
        // The enable secret takes precedence; the enable password is used only when no secret is
        // set, and when both are empty an empty answer matches.
        const QString& wanted =
            device_.enable_secret.isEmpty() ? device_.enable_password : device_.enable_secret;
        if (typed == wanted) {
            mode_ = cli_mode::privileged;
        } else if (tries_left > 1) {
            ask_enable_password(tries_left - 1);
        } else {
            // Goes through `error`, so the line that gave the last wrong answer counts as refused.
            error(QStringLiteral("% Bad secrets"));
        }
    });
}

void cli_session::run_exec_line(const QString& text, qsizetype offset) {
    // Always parses against the privileged exec tree, whatever the current mode.
    const parse_outcome outcome = parse_command(commands_of(cli_mode::privileged), text, context());
    if (outcome.status == parse_status::complete) {
        outcome.run(outcome.args);
        return;
    }
    // `offset` shifts the caret by where `text` starts within the typed line, counted after the
    // prompt saved by `run_line`.
    report(outcome, text, current_prompt_length_ + offset);
}

std::vector<line_config*> cli_session::current_lines() {
    if (console_line_) {
        return {&device_.console};
    }
    std::vector<line_config*> lines;
    // Clipped to the existing vty lines, so a range past the end yields fewer lines, and one with
    // `line_first_` above `line_last_` yields none.
    for (int n = line_first_; n <= line_last_ && n < int(device_.vty.size()); ++n) {
        lines.push_back(&device_.vty[std::size_t(n)]);
    }
    return lines;
}

} // namespace zelto::testsim
