#pragma once

#include "shell/services.h"
#include "support/service_doubles.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace zelto::testing {

// A fresh working folder and settings folder for one test case, the scripted
// message boxes, a recording document opener, a settable clock, a fixed random
// seed and the first exam's part number as the start-up argument. The working folder is the process's current
// folder while it lives.
class workspace {
  public:
    workspace();
    ~workspace();

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const;
    QString config_path() const;

    scripted_dialogs& dialogs() { return *dialogs_; }
    recording_opener& opener() { return *opener_; }
    settable_clock& clock() { return *clock_; }

  private:
    QTemporaryDir dir_;
    QString previous_folder_;
    scripted_dialogs* dialogs_;
    recording_opener* opener_;
    settable_clock* clock_;
};

// Reads a whole file as Latin-1 text ("" when missing).
QString read_text(const QString& file);
QStringList read_lines(const QString& file); // split at CR LF
void write_text(const QString& file, const QString& text);

// Compares two texts and, when they differ, reports the first differing line.
QString first_difference(const QString& expected, const QString& actual);

// The folder of the built program and its data.
QString app_folder();

} // namespace zelto::testing
