#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

namespace zelto::companion {

// The program's own folder, ending in "/".
QString program_folder();

// Runs a companion program: the application, the message boxes on screen and the
// window that `open_window` makes from the command line. A null window (the
// exercise could not be loaded, the student has been told) ends the program with
// exit code 1.
int run_companion(int& argc, char** argv, const QString& application_name,
                  const std::function<std::unique_ptr<QWidget>(const QStringList& arguments)>& open_window);

} // namespace zelto::companion
