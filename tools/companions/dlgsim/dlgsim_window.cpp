/*
 * Builds a settings dialog from a parsed dialog simulation and grades it. The constructor turns
 * each screen into a tab through build_screen, which makes one widget per control and records in
 * answers_ the control with a function that reads that widget's present answer. solved walks
 * answers_ through answer_right, write_result stores the grade in the result file, and
 * close_question gives the text asked on closing. open_dlgsim checks the argument, loads the file,
 * and either builds the window or reports the failure.
 */
#include "dlgsim_window.h"

#include "exercise_argument.h"
#include "load_failure.h"
#include "result_file.h"
#include "review/file_name_case.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zelto::dlgsim {

namespace {

const QString window_title = QStringLiteral("Dialog Simulation");
// The result file's name: the grade written on OK and the Failure written when loading fails both
// go to this one name.
const QString result_file = QStringLiteral("OUT.ini");

} // namespace

dlgsim_window::dlgsim_window(dialog_simulation simulation, QString program_folder, QWidget* parent)
    : submit_on_close(parent), simulation_(std::move(simulation)),
      program_folder_(std::move(program_folder)) {
    setObjectName(QStringLiteral("dlgsim_window"));
    setWindowTitle(simulation_.title);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("screen_tabs"));
    // Screens are numbered from 1 here, so the first screen's controls are named field_1_1,
    // check_1_2 and so on, and a screen without a caption gets a tab such as "Page 1".
    for (std::size_t s = 0; s < simulation_.screens.size(); ++s) {
        const sim_screen& screen = simulation_.screens[s];
        tabs->addTab(build_screen(screen, int(s + 1)),
                     screen.caption.isEmpty() ? QStringLiteral("Page %1").arg(s + 1) : screen.caption);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok_button"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel_button"));
    // Only OK grades directly; Cancel just closes the window, leaving any question about
    // submitting to the close handling of submit_on_close.
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgsim_window::submit_and_close);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addWidget(buttons);
    setMinimumWidth(460);
}

// Each entry pushed to answers_ points into simulation_.screens, so those vectors must not change
// once the window is built. The page has no parent here; the tab widget takes it over in addTab.
QWidget* dlgsim_window::build_screen(const sim_screen& screen, int number) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("screen_%1").arg(number));
    auto* form = new QFormLayout(page);
    form->setRowWrapPolicy(QFormLayout::DontWrapRows);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    form->setLabelAlignment(Qt::AlignLeft);
    int index = 0;
    for (const sim_control& control : screen.controls) {
        // The counter runs over all controls of the screen whatever their kind, so the third
        // control of screen 1 is "1_3" whether it is a field, a check or a choice.
        const QString name = QStringLiteral("%1_%2").arg(number).arg(++index);
        switch (control.kind) {
        case control_kind::field: {
            auto* edit = new QLineEdit(control.initial, page);
            edit->setObjectName(QStringLiteral("field_") + name);
            form->addRow(control.label + QLatin1Char(':'), edit);
            answers_.emplace_back(&control, [edit] { return edit->text(); });
            break;
        }
        case control_kind::check: {
            auto* box = new QCheckBox(control.label, page);
            box->setObjectName(QStringLiteral("check_") + name);
            // Only the exact text "1" ticks the box; an empty or any other initial value leaves it
            // clear.
            box->setChecked(control.initial == QLatin1String("1"));
            form->addRow(box);
            answers_.emplace_back(
                &control, [box] { return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); });
            break;
        }
        case control_kind::choice:
            // Four or fewer options become option buttons, five or more a list: the test printer
            // simulation's three-option choice shows buttons, its six-option port choice a combo
            // box.
            if (control.options.size() <= 4) {
                // A few options: option buttons, as settings dialogs show them.
                auto* group = new QGroupBox(control.label, page);
                group->setObjectName(QStringLiteral("choice_") + name);
                auto* options = new QVBoxLayout(group);
                auto* buttons = new QButtonGroup(group);
                for (const QString& option : control.options) {
                    auto* button = new QRadioButton(option, group);
                    button->setObjectName(
                        QStringLiteral("choice_%1_option_%2").arg(name).arg(buttons->buttons().size() + 1));
                    // An initial text that matches no option exactly leaves every button clear,
                    // and the answer is then an empty string.
                    button->setChecked(option == control.initial);
                    buttons->addButton(button);
                    options->addWidget(button);
                }
                form->addRow(group);
                answers_.emplace_back(&control, [buttons] {
                    return buttons->checkedButton() ? buttons->checkedButton()->text() : QString();
                });
            } else {
                auto* combo = new QComboBox(page);
                combo->setObjectName(QStringLiteral("choice_") + name);
                combo->addItems(control.options);
                // On a non-editable combo box, a text that is no option changes nothing, so the
                // first item, made current by addItems, stays shown.
                combo->setCurrentText(control.initial);
                form->addRow(control.label + QLatin1Char(':'), combo);
                answers_.emplace_back(&control, [combo] { return combo->currentText(); });
            }
            break;
        }
    }
    return page;
}

// Reads the widgets afresh on each call and stops at the first wrong answer; a simulation with no
// controls counts as solved.
bool dlgsim_window::solved() const {
    for (const auto& [control, answer] : answers_) {
        if (!answer_right(*control, answer())) {
            return false;
        }
    }
    return true;
}

QString dlgsim_window::write_result() {
    return companion::write_result_file(program_folder_, result_file,
                                        companion::answer_result_text(solved()));
}

QString dlgsim_window::close_question() const {
    return QStringLiteral("Do you want to submit your settings before closing?");
}

// Three failures share one report: an empty name, a name that is not plain (the tests refuse
// "61820Q../zeltodata/x.sim"), or a file that cannot be read or parsed.
std::unique_ptr<dlgsim_window> open_dlgsim(const QString& argument, const QString& program_folder) {
    const QString name = companion::exercise_of_argument(argument);
    sim_reading reading;
    if (name.isEmpty()) {
        reading.problem =
            QStringLiteral("No simulation was named. Start the program with the part number, \"Q\" "
                           "and the simulation's file name, for example 61820Qnf_ipv4settings.sim.");
    } else if (!companion::is_plain_name(name)) {
        reading.problem = QStringLiteral("\"%1\" is not a simulation file name.").arg(name);
    } else {
        // The file is looked up without regard to case, so "61820QPRINTER.SIM" opens printer.sim.
        reading = read_simulation_file(find_file_any_case(program_folder, name));
    }
    if (!reading.simulation) {
        companion::report_load_failure(window_title,
                                       QStringLiteral("The dialog simulation \"%1\" cannot be loaded.\n\n%2")
                                           .arg(argument.trimmed(), reading.problem),
                                       program_folder, result_file, companion::answer_result_text(false));
        return nullptr;
    }
    return std::make_unique<dlgsim_window>(*reading.simulation, program_folder);
}

} // namespace zelto::dlgsim
