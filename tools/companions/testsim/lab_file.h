#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A lab: the device the student configures and its starting configuration.
//
//   # comment
//   device=Branch router
//   interfaces=GigabitEthernet0/0,GigabitEthernet0/1,Serial0/0/0
//   [startup]
//   hostname Router
//   interface GigabitEthernet0/0
//    shutdown
//
// The startup lines are configuration commands, run in global configuration mode
// exactly as if typed; lines beginning with "!" or "#" are comments.
namespace zelto::testsim {

struct lab_definition {
    QString device;                        // what the device is, shown in the window title
    QStringList interfaces;                // full names, in the lab's order
    QStringList startup;                   // one command per entry
    std::vector<int> startup_line_numbers; // the file line of each command
};

struct lab_reading {
    std::optional<lab_definition> lab;
    QString problem; // why there is no lab
};

lab_reading read_lab_file(const QString& path);
lab_reading parse_lab_text(const QString& text);

// The device a lab-less start gives: a router with two Gigabit Ethernet and two
// serial interfaces, all shut down.
lab_definition default_lab();

} // namespace zelto::testsim
