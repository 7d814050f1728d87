/*
 * Lets a student work on one Linux lab. The lab's sandbox folder is built only when first needed;
 * a desktop terminal is started with its shell inside that folder; the answer keys are checked
 * against the folder; the Show Me steps are replayed in a throwaway copy; the lab can be reset;
 * and Done writes the result file. The constructor reads the exercise inputs from the working
 * folder and fills sandbox_problem_. When sandbox_problem_ is not empty, every work button stays
 * disabled and the result lists each key as not checked. watch_terminal tracks the terminal
 * through the lab's lock, both on a 500 ms timer and when the started process ends; its two flags,
 * terminal_starting_ and terminal_open_, drive update_buttons. Reset and write_result both refuse
 * to act while a shell may still be working in the lab.
 */
#include "linuxlab_window.h"

#include "exercise_argument.h"
#include "exercise_inputs.h"
#include "lab_checker.h"
#include "load_failure.h"
#include "result_file.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

namespace zelto::linuxlab {

namespace {

// Used as the window title prefix and also as the title of the load failure report in
// open_linuxlab.
const QString window_title = QStringLiteral("Linux Lab");
// open_linuxlab strips this ending from the given name and then appends it again to build the lab
// file's path.
const QString lab_ending = QStringLiteral(".linux");
// How long a terminal program may take to show the lab's shell.
constexpr qint64 terminal_start_ms = 20000;

// The desktop's terminal, or xterm.
QString terminal_program() {
    // findExecutable returns an empty string when the program is not on PATH, and that is the case
    // that falls back to xterm.
    const QString desktop = QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator"));
    return desktop.isEmpty() ? QStringLiteral("xterm") : desktop;
}

} // namespace

// place_ and sandbox_problem_ are built from the members, not from the moved-from parameters. This
// works because the header declares them after lab_name_, lab_ and working_folder_.
linuxlab_window::linuxlab_window(QString lab_name, linux_lab lab, QString program_folder,
                                 QString working_folder)
    : lab_name_(std::move(lab_name)), lab_(std::move(lab)), program_folder_(std::move(program_folder)),
      working_folder_(std::move(working_folder)),
      place_(lab_place_in(working_folder_, lab_name_, lab_.host, lab_.ids)),
      sandbox_problem_(sandbox_problem(lab_.ids)) {
    setObjectName(QStringLiteral("linuxlab_window"));
    setWindowTitle(window_title + QStringLiteral(" - ") + lab_.host);
    const testsim::exercise_inputs inputs = testsim::read_exercise_inputs(working_folder_);
    // The Show Me lines are joined with newlines and then split again into the commands that
    // show_me runs one at a time.
    show_me_steps_ = testsim::show_me_commands(inputs.show_me.join(QLatin1Char('\n')));
    answer_lines_ = inputs.answer_lines;
    // The check programs are only looked for when the sandbox itself works, so a sandbox problem
    // is the one reported first.
    if (sandbox_problem_.isEmpty()) {
        // A lab that cannot be graded here is left like one that cannot run.
        sandbox_problem_ = missing_check_program(answer_keys_of(answer_lines_));
    }

    auto* task = new QTextBrowser(this);
    task->setObjectName(QStringLiteral("task"));
    // The fallback text goes into setHtml, so the lab name is escaped first.
    task->setHtml(inputs.has_task
                      ? inputs.task_html
                      : QStringLiteral("Lab %1: no task was given.").arg(lab_name_.toHtmlEscaped()));
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->setWordWrap(true);
    output_ = new QPlainTextEdit(this);
    output_->setObjectName(QStringLiteral("output"));
    output_->setReadOnly(true);
    // A fixed font keeps check_work's padded "done" and "not yet" columns lined up.
    output_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    terminal_button_ = new QPushButton(QStringLiteral("Open &Terminal"), this);
    check_button_ = new QPushButton(QStringLiteral("&Check My Work"), this);
    show_me_button_ = new QPushButton(QStringLiteral("&Show Me"), this);
    reset_button_ = new QPushButton(QStringLiteral("&Reset Lab"), this);
    auto* done_button = new QPushButton(QStringLiteral("&Done"), this);
    terminal_button_->setObjectName(QStringLiteral("open_terminal"));
    check_button_->setObjectName(QStringLiteral("check_work"));
    show_me_button_->setObjectName(QStringLiteral("show_me"));
    reset_button_->setObjectName(QStringLiteral("reset_lab"));
    done_button->setObjectName(QStringLiteral("done"));
    connect(terminal_button_, &QPushButton::clicked, this, &linuxlab_window::open_terminal);
    connect(check_button_, &QPushButton::clicked, this, &linuxlab_window::check_work);
    connect(show_me_button_, &QPushButton::clicked, this, &linuxlab_window::show_me);
    connect(reset_button_, &QPushButton::clicked, this, &linuxlab_window::reset_lab);
    connect(done_button, &QPushButton::clicked, this, &linuxlab_window::submit_and_close);
    // A terminal is followed by the lock its shell holds in the lab, not by the
    // process started: some terminal programs hand the window to a server and return.
    connect(&terminal_watch_, &QTimer::timeout, this, &linuxlab_window::watch_terminal);
    // A terminal that ends early is seen at once instead of at the next timer tick.
    connect(&terminal_, &QProcess::finished, this, &linuxlab_window::watch_terminal);
    terminal_watch_.setInterval(500);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {terminal_button_, check_button_, show_me_button_, reset_button_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    buttons->addWidget(done_button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(task, 3);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    layout->addWidget(output_, 2);
    resize(760, 600);

    // Shown once here; update_buttons keeps pointing the student to this text.
    if (!sandbox_problem_.isEmpty()) {
        show_output(sandbox_problem_ +
                    QStringLiteral("\n\nPress Done to leave the lab; the question counts as "
                                   "not solved, and you can go on with the next one."));
    }
    // A terminal left open on this lab by an earlier start of the lab is followed too.
    watch_terminal();
    // watch_terminal never starts the timer itself, so the poll is only started here when a
    // terminal is found open, or in open_terminal.
    if (terminal_open_) {
        terminal_watch_.start();
    }
}

// Only the process this window started is stopped; the wait of up to 3 s keeps the QProcess from
// being destroyed while it is still running.
linuxlab_window::~linuxlab_window() {
    if (terminal_.state() != QProcess::NotRunning) {
        terminal_.terminate();
        terminal_.waitForFinished(3000);
    }
}

// Worked cases after Open Terminal sets terminal_starting_. When the shell holds the lock,
// terminal_open_ becomes true and the starting flag clears. When the shell came and already left
// between two polls, its start name is found, both flags end false and the timer stops. When the
// program exits with code 1 and no shell, the "ended with code 1" message is shown. When nothing
// happens for 20000 ms, "showed no shell" is shown.
void linuxlab_window::watch_terminal() {
    // The shell of this start may have come and gone since the last look: it leaves
    // its start's name behind, written while it held the lock, so the name is read
    // before the lock.
    const bool shell_came = terminal_starting_ && terminal_started(place_, terminal_start_name_);
    // With a sandbox problem the lab is never counted as open, whatever is on disk.
    terminal_open_ = sandbox_problem_.isEmpty() && terminal_open(place_);
    if (terminal_open_ || shell_came) {
        terminal_starting_ = false;
    } else if (terminal_starting_) {
        // The program started ended without a shell in the lab: it failed, or it
        // handed over to a server that did not open the terminal in time.
        const bool failed = terminal_.state() == QProcess::NotRunning &&
                            (terminal_.exitStatus() != QProcess::NormalExit || terminal_.exitCode() != 0);
        // terminal_started_ is restarted by each open_terminal, so the 20 s limit counts from the
        // latest start.
        if (failed || terminal_started_.hasExpired(terminal_start_ms)) {
            terminal_starting_ = false;
            show_output(QStringLiteral("The terminal did not open (%1 %2).\n%3")
                            .arg(terminal_.program(),
                                 failed ? QStringLiteral("ended with code %1").arg(terminal_.exitCode())
                                        : QStringLiteral("showed no shell"),
                                 QString::fromLocal8Bit(terminal_.readAllStandardError()).trimmed()));
        }
    }
    // Polling stops only when nothing is left to wait for. Another click of Open Terminal or a new
    // window starts it again.
    if (!terminal_open_ && !terminal_starting_) {
        terminal_watch_.stop();
    }
    update_buttons();
}

// Checking stays enabled while a terminal is open because it only reads the lab. Opening a second
// terminal and resetting stay disabled while a shell may be using the folders. The status text
// takes the first case that matches, in the order written.
void linuxlab_window::update_buttons() {
    const bool usable = sandbox_problem_.isEmpty();
    const bool busy = terminal_open_ || terminal_starting_;
    terminal_button_->setEnabled(usable && !busy);
    check_button_->setEnabled(usable);
    show_me_button_->setEnabled(usable && !show_me_steps_.isEmpty());
    reset_button_->setEnabled(usable && !busy);
    status_->setText(
        !usable              ? QStringLiteral("This lab cannot be worked on here: see why below.")
        : terminal_starting_ ? QStringLiteral("The terminal is starting...")
        : terminal_open_
            ? QStringLiteral("The lab's terminal is open: Check My Work sees what you did in it. "
                             "Type exit in it (or close it) before Reset Lab or Done.")
            : QStringLiteral("You work as root on %1. Your changes stay until you press "
                             "Reset Lab or Done.")
                  .arg(lab_.host));
}

void linuxlab_window::show_output(const QString& text) {
    output_->setPlainText(text);
}

// Creates the lab lazily on first use. On failure the problem is left in the output pane, which
// reset_lab depends on.
bool linuxlab_window::ensure_lab() {
    if (lab_exists(place_)) {
        return true;
    }
    const QString problem = create_lab(place_, lab_);
    if (!problem.isEmpty()) {
        show_output(problem);
        return false;
    }
    return true;
}

void linuxlab_window::open_terminal() {
    if (!ensure_lab()) {
        return;
    }
    // A fresh name for each start lets watch_terminal tell this start's shell from one left by an
    // earlier start.
    terminal_start_name_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const lab_command command = terminal_command(place_, terminal_start_name_);
    terminal_.setProgram(terminal_program());
    // The arguments become "-T root@<host> -e <program> <arguments...>", so the lab's command runs
    // inside the terminal window.
    terminal_.setArguments(QStringList{QStringLiteral("-T"), QStringLiteral("root@") + lab_.host,
                                       QStringLiteral("-e"), command.program} +
                           command.arguments);
    terminal_.start();
    // This confirms only that the terminal program launched, not that a shell reached the lab;
    // watch_terminal decides that later.
    if (!terminal_.waitForStarted()) {
        show_output(QStringLiteral("The terminal could not be started (%1): %2")
                        .arg(terminal_.program(), terminal_.errorString()));
        return;
    }
    terminal_starting_ = true;
    terminal_started_.start();
    terminal_watch_.start();
    update_buttons();
}

// Lists each key with "done" or "not yet" and a total; for example, 3 keys of which 2 hold end
// with "2 of 3 met.".
void linuxlab_window::check_work() {
    if (!ensure_lab()) {
        return;
    }
    QString text = QStringLiteral("Your work, key by key:\n\n");
    int holding = 0;
    const std::vector<key_state> states = check_lab(place_, answer_keys_of(answer_lines_));
    for (const key_state& state : states) {
        holding += state.holds ? 1 : 0;
        text += (state.holds ? QStringLiteral("  done      ") : QStringLiteral("  not yet   ")) + state.key +
                QLatin1Char('\n');
    }
    text += QStringLiteral("\n%1 of %2 met.").arg(holding).arg(states.size());
    show_output(text);
}

void linuxlab_window::show_me() {
    // The copy lives beside the student's lab under the name "<lab>-show-me", so the student's own
    // place_ is never touched.
    const lab_place copy =
        lab_place_in(working_folder_, lab_name_ + QStringLiteral("-show-me"), lab_.host, lab_.ids);
    QString transcript =
        QStringLiteral("The solution, run in a fresh copy of the lab (yours is unchanged):\n\n");
    const QString problem = create_lab(copy, lab_);
    if (!problem.isEmpty()) {
        show_output(problem);
        return;
    }
    for (const QString& step : show_me_steps_) {
        // Each step runs in its own session with a trailing newline, and its output follows a
        // "root@<host>:~# <step>" prompt line in the transcript.
        const script_run run = run_in_lab(copy, step + QLatin1Char('\n'));
        transcript += QStringLiteral("root@%1:~# %2\n%3").arg(lab_.host, step, run.output);
    }
    const std::vector<key_state> states = check_lab(copy, answer_keys_of(answer_lines_));
    int holding = 0;
    for (const key_state& state : states) {
        holding += state.holds ? 1 : 0;
    }
    transcript += QStringLiteral("\nThe solution meets %1 of %2 keys.").arg(holding).arg(states.size());
    // The copy is removed only after its keys were checked, so the total describes the state the
    // solution left behind.
    remove_lab(copy);
    show_output(transcript);
}

void linuxlab_window::reset_lab() {
    // The terminal state is refreshed first, so a shell that has just exited no longer blocks the
    // reset.
    watch_terminal();
    if (terminal_open_ || terminal_starting_) {
        return; // its shell works in the folders that would be thrown away
    }
    remove_lab(place_);
    // When rebuilding fails, ensure_lab has already put the problem into the output pane, and
    // showing its current text again keeps that problem visible.
    show_output(ensure_lab() ? QStringLiteral("The lab is back in its starting state.")
                             : output_->toPlainText());
}

// Returns an empty string on success; any other string is the problem handed back to the caller.
// While a shell may still be writing to the lab, nothing is graded.
QString linuxlab_window::write_result() {
    watch_terminal();
    if (terminal_open_ || terminal_starting_) {
        return QStringLiteral(
            "The lab's terminal is still open. Type exit in it first, so that your work is saved.");
    }
    std::vector<key_state> states;
    // When the sandbox is unusable or the lab was never built, every key is recorded as "not
    // checked" and not holding, instead of being read.
    if (sandbox_problem_.isEmpty() && lab_exists(place_)) {
        states = check_lab(place_, answer_keys_of(answer_lines_));
    } else {
        for (const answer_key& key : answer_keys_of(answer_lines_)) {
            states.push_back(key_state{key.key, key.value, QStringLiteral("not checked"), false});
        }
    }
    const QString problem =
        companion::write_result_file(program_folder_, QStringLiteral("out.ini"), result_file_text(states));
    // The lab is removed only after out.ini was written, so a failed write leaves the student's
    // work in place.
    if (problem.isEmpty()) {
        remove_lab(place_);
    }
    return problem;
}

QString linuxlab_window::close_question() const {
    return QStringLiteral("Do you want to submit the lab's state before closing the lab?");
}

// For example, " net1.linux " becomes "net1" and is read from program_folder +
// "zeltodata/labs/net1.linux". The program folder is joined directly, with no separator added.
// When reading fails, a report with a failing [general] result goes to out.ini and null is
// returned.
std::unique_ptr<QWidget> open_linuxlab(const QString& lab_name, const QString& program_folder,
                                       const QString& working_folder) {
    QString name = lab_name.trimmed();
    if (name.endsWith(lab_ending)) {
        name.chop(lab_ending.size());
    }
    lab_reading reading;
    // Only names that is_plain_name accepts are turned into a path under the labs folder.
    if (companion::is_plain_name(name)) {
        reading = read_linux_lab(program_folder + QStringLiteral("zeltodata/labs/") + name + lab_ending);
    } else {
        reading.problem = QStringLiteral("\"%1\" is not a lab name.").arg(name);
    }
    if (!reading.lab) {
        companion::report_load_failure(
            window_title,
            QStringLiteral("The lab \"%1\" cannot be loaded, so the lab cannot start.\n\n%2")
                .arg(name, reading.problem),
            program_folder, QStringLiteral("out.ini"),
            QStringLiteral("[general]\r\n") + companion::answer_result_text(false));
        return nullptr;
    }
    return std::make_unique<linuxlab_window>(name, *reading.lab, program_folder, working_folder);
}

} // namespace zelto::linuxlab
