/*
 * Builds the simulator window from a lab definition and the exercise inputs, and opens it by lab
 * name. `start_device` creates a fresh `device_config` and a `cli_session` bound to it, and
 * attaches the session to the console. `typed_lines_` counts lines the student entered since that
 * start, and `may_discard_work` asks only when it is non-zero. Show Me replay restarts the device,
 * locks the console and lets `replay_timer_` feed one queued script line per tick. Submitting
 * turns the device's configuration into answer keys in `out.ini`. A lab that cannot be loaded
 * produces a failure report instead of a window.
 */
#include "testsim_window.h"

#include "device_console.h"
#include "exercise_argument.h"
#include "lab_device.h"
#include "load_failure.h"
#include "result_file.h"
#include "review/file_name_case.h"
#include "shell/services.h"
#include "sim_keys.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextDocumentFragment>
#include <QVBoxLayout>
#include <algorithm>

namespace zelto::testsim {

namespace {

const QString window_title = QStringLiteral("Device Simulator");

} // namespace

QString task_plain_text(const QString& html) {
    // Qt turns `<br>` into U+2028, paragraph ends into U+2029 and `&nbsp;` into U+00A0. These are
    // mapped to `\n` and a space. For example `a<br>b&nbsp;c` becomes `a\nb c`, and trimming drops
    // edge whitespace.
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::Nbsp, QLatin1Char(' '));
    return text.trimmed();
}

testsim_window::testsim_window(lab_definition lab, exercise_inputs inputs, QString program_folder,
                               QWidget* parent)
    : submit_on_close(parent), lab_(std::move(lab)), inputs_(std::move(inputs)),
      program_folder_(std::move(program_folder)) {
    setObjectName(QStringLiteral("testsim_window"));
    setWindowTitle(lab_.device.isEmpty() ? window_title : window_title + QStringLiteral(" - ") + lab_.device);

    auto* task_box = new QGroupBox(QStringLiteral("Task"), this);
    task_box->setObjectName(QStringLiteral("task_box"));
    auto* task_text = new QPlainTextEdit(task_box);
    task_text->setObjectName(QStringLiteral("task_text"));
    task_text->setReadOnly(true);
    task_text->setPlainText(task_plain_text(inputs_.task_html));
    // Line count is newlines plus 2, clamped to 3..9. One newline gives 3 lines; ten newlines give
    // 12, which is clamped to 9. The height adds 12 pixels for the frame.
    const int task_lines = std::clamp(int(task_text->toPlainText().count(QLatin1Char('\n'))) + 2, 3, 9);
    task_text->setFixedHeight(task_text->fontMetrics().lineSpacing() * task_lines + 12);
    // Click focus only, so Tab never leaves the console for the task text.
    task_text->setFocusPolicy(Qt::ClickFocus);
    auto* task_layout = new QVBoxLayout(task_box);
    task_layout->addWidget(task_text);
    task_box->setVisible(inputs_.has_task);

    console_ = new device_console(this);
    auto* hint = new QLabel(QStringLiteral("Type ? for help.  Up and Down recall earlier commands.  "
                                           "Tab completes a word.  Ctrl+Z leaves configuration mode."),
                            this);
    hint->setObjectName(QStringLiteral("console_hint"));
    auto* console_side = new QWidget(this);
    auto* console_layout = new QVBoxLayout(console_side);
    console_layout->setContentsMargins(0, 0, 0, 0);
    console_layout->addWidget(console_, 1);
    console_layout->addWidget(hint);
    hint->setWordWrap(true);
    // A console line holds 80 characters, as on a terminal.
    console_->setMinimumWidth(console_->fontMetrics().horizontalAdvance(QString(80, QLatin1Char('m'))) + 40);

    show_me_box_ = new QGroupBox(QStringLiteral("Show Me"), this);
    show_me_box_->setObjectName(QStringLiteral("show_me_box"));
    auto* script = new QPlainTextEdit(show_me_box_);
    script->setObjectName(QStringLiteral("show_me_text"));
    script->setReadOnly(true);
    script->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    script->setLineWrapMode(QPlainTextEdit::NoWrap);
    script->setPlainText(inputs_.show_me.join(QLatin1Char('\n')));
    replay_button_ = new QPushButton(QStringLiteral("&Replay on the Device"), show_me_box_);
    replay_button_->setObjectName(QStringLiteral("replay_button"));
    auto* show_me_layout = new QVBoxLayout(show_me_box_);
    show_me_layout->addWidget(script, 1);
    show_me_layout->addWidget(replay_button_);
    // Room for about 40 fixed-width characters plus 40 pixels of frame and margin.
    show_me_box_->setMinimumWidth(script->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 40 + 40);
    show_me_box_->hide();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(console_side);
    splitter->addWidget(show_me_box_);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // Neither pane can be dragged down to nothing.
    splitter->setChildrenCollapsible(false);

    show_me_button_ = new QPushButton(QStringLiteral("&Show Me"), this);
    show_me_button_->setObjectName(QStringLiteral("show_me_button"));
    show_me_button_->setCheckable(true);
    // Without a script, Show Me stays disabled and its tooltip says why.
    show_me_button_->setEnabled(!inputs_.show_me.isEmpty());
    show_me_button_->setToolTip(inputs_.show_me.isEmpty()
                                    ? QStringLiteral("This exercise has no Show Me script.")
                                    : QStringLiteral("Show the commands that solve the task."));
    auto* reset_button = new QPushButton(QStringLiteral("Reset &Lab"), this);
    reset_button->setObjectName(QStringLiteral("reset_button"));
    auto* done_button = new QPushButton(QStringLiteral("&Done"), this);
    done_button->setObjectName(QStringLiteral("done_button"));
    done_button->setToolTip(QStringLiteral("Submit the device's configuration and close the simulator."));
    for (QPushButton* button : {show_me_button_, reset_button, done_button, replay_button_}) {
        // Tab focus only, so clicking a button leaves the keyboard in the console.
        button->setFocusPolicy(Qt::TabFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(show_me_button_);
    buttons->addWidget(reset_button);
    buttons->addStretch(1);
    buttons->addWidget(done_button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(task_box);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    connect(show_me_button_, &QPushButton::toggled, show_me_box_, &QWidget::setVisible);
    connect(replay_button_, &QPushButton::clicked, this, &testsim_window::replay_show_me);
    connect(reset_button, &QPushButton::clicked, this, &testsim_window::reset_lab);
    connect(done_button, &QPushButton::clicked, this, &testsim_window::submit_and_close);
    // Lines typed by the replay are not counted. After a replay the counter stays 0, so a reset
    // then asks nothing.
    connect(console_, &device_console::line_entered, this, [this] {
        if (!replaying()) {
            ++typed_lines_;
        }
    });
    // The default replay pace; `set_replay_interval` can change it.
    replay_timer_.setInterval(300);
    connect(&replay_timer_, &QTimer::timeout, this, &testsim_window::replay_next_line);

    start_device();
    console_->setFocus();
    // The width makes room for the Show Me pane even while it is hidden, and is at least 1100
    // pixels.
    resize(std::max(minimumSizeHint().width() + show_me_box_->minimumWidth(), 1100), 720);
}

testsim_window::~testsim_window() = default;

void testsim_window::start_device() {
    // Stopping the timer and unlocking the console ends any replay in progress before the device
    // is replaced.
    replay_timer_.stop();
    console_->set_locked(false);
    // The old session holds a reference to the old device, so it is destroyed before `device_` is
    // replaced.
    session_.reset();
    lab_device built = build_lab_device(lab_);
    device_ = std::make_unique<device_config>(std::move(built.device));
    session_ = std::make_unique<cli_session>(*device_);
    QString opening;
    // Each problem found while building the lab becomes a `%` line above the first prompt.
    for (const QString& problem : built.problems) {
        opening += QStringLiteral("% The lab's starting configuration has a problem: ") + problem +
                   QLatin1Char('\n');
    }
    opening += session_->start();
    console_->attach(session_.get(), opening);
    typed_lines_ = 0;
}

bool testsim_window::may_discard_work(const QString& question) {
    // Short-circuit: with nothing typed, no question is shown and the work may be discarded.
    return typed_lines_ == 0 ||
           services().dialogs().message(question, buttons::yes_no, windowTitle()) == answer::yes;
}

void testsim_window::reset_lab() {
    if (may_discard_work(QStringLiteral("Start the lab again from its starting configuration?\n\n"
                                        "Everything you have configured will be lost."))) {
        start_device();
        console_->setFocus();
    }
}

void testsim_window::replay_show_me() {
    // An empty script returns before asking anything.
    if (inputs_.show_me.isEmpty() ||
        !may_discard_work(
            QStringLiteral("The Show Me replay starts the lab again from its starting configuration "
                           "and types the commands that solve the task.\n\n"
                           "Everything you have configured will be lost. Replay the commands?"))) {
        return;
    }
    // The restart comes first because `start_device` unlocks the console; locking afterwards keeps
    // the keyboard out until the queue is empty.
    start_device();
    replay_queue_ = inputs_.show_me;
    console_->set_locked(true);
    replay_button_->setEnabled(false);
    replay_timer_.start();
}

void testsim_window::replay_next_line() {
    // The tick after the last line finds the queue empty. A script of n lines therefore takes n+1
    // ticks, and `replaying()` stays true until that final tick.
    if (replay_queue_.isEmpty()) {
        replay_timer_.stop();
        console_->set_locked(false);
        replay_button_->setEnabled(true);
        console_->setFocus();
        return;
    }
    console_->type_line(replay_queue_.takeFirst());
}

QString testsim_window::write_result() {
    const auto values =
        device_key_values(*device_, contract_patterns(), answer_key_names(inputs_.answer_lines));
    return companion::write_result_file(program_folder_, QStringLiteral("out.ini"), out_ini_text(values));
}

QString testsim_window::close_question() const {
    return QStringLiteral("Do you want to submit the device's configuration before closing the simulator?");
}

std::unique_ptr<testsim_window> open_testsim(const QString& lab_name, const QString& program_folder,
                                             const QString& working_folder) {
    const exercise_inputs inputs = read_exercise_inputs(working_folder);
    // A blank or whitespace-only name opens the built-in default lab.
    const QString name = lab_name.trimmed();
    if (name.isEmpty()) {
        return std::make_unique<testsim_window>(default_lab(), inputs, program_folder);
    }
    const QString labs_folder = program_folder + QStringLiteral("zeltodata/labs");
    lab_reading reading;
    // Only a plain name is looked up. Anything else, such as `../../secret`, becomes a problem
    // message without touching the file system.
    if (companion::is_plain_name(name)) {
        // The lab file is found even when its name differs in letter case.
        reading = read_lab_file(find_file_any_case(labs_folder, name + QStringLiteral(".lab")));
    } else {
        reading.problem = QStringLiteral("\"%1\" is not a lab name.").arg(name);
    }
    if (!reading.lab) {
        // The message is shown to the student, and `out.ini` gets a `general` section with a
        // failing answer result, so the question grades wrong.
        companion::report_load_failure(
            window_title,
            QStringLiteral("The lab \"%1\" cannot be loaded, so the simulator cannot start.\n\n%2")
                .arg(name, reading.problem),
            program_folder, QStringLiteral("out.ini"),
            QStringLiteral("[general]\r\n") + companion::answer_result_text(false));
        return nullptr;
    }
    return std::make_unique<testsim_window>(*reading.lab, inputs, program_folder);
}

} // namespace zelto::testsim
