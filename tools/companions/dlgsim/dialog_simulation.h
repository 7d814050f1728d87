#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// A dialog simulation (Sims/<name>.sim): the screens of a settings dialog and the
// settings the task asks for.
//
//   title=Secure the wireless network
//   [screen]
//   caption=Wireless Settings
//   field=Network name (SSID)|Campus-Net        label|expected text[|text shown at first]
//   check=Broadcast network name|0              label|expected state (1 ticked, 0 clear)[|state at first]
//   choice=Security mode|WPA3-Personal|Open,WEP,WPA2-Personal,WPA3-Personal[|option at first]
//
// Lines beginning with "#" are comments. A field is right when its text, without
// surrounding blanks and without regard to case, is the expected text.
namespace zelto::dlgsim {

enum class control_kind { field, check, choice };

struct sim_control {
    control_kind kind = control_kind::field;
    QString label;
    QString expected; // field: the text; check: "1" or "0"; choice: one of the options
    QStringList options;
    QString initial; // what the control shows at first
};

struct sim_screen {
    QString caption;
    std::vector<sim_control> controls;
};

struct dialog_simulation {
    QString title;
    std::vector<sim_screen> screens;
};

struct sim_reading {
    std::optional<dialog_simulation> simulation;
    QString problem;
};

sim_reading read_simulation_file(const QString& path);
sim_reading parse_simulation_text(const QString& text);

// Whether a control's answer (field text, "1"/"0", the option chosen) is right.
bool answer_right(const sim_control& control, const QString& answer);

} // namespace zelto::dlgsim
