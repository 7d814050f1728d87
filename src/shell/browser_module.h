#pragma once

#include <QString>

#include <optional>

// The module that holds the browser engine (zelto_browser.so in the program folder's
// "engine" sub-folder),
// checked before it is loaded: a module that is missing, cut short or not a library
// for this machine is never loaded.
namespace zelto {

// The module's path: in the program folder's "engine" sub-folder, or in the folder
// given to set_browser_module_folder.
QString browser_module_path();
// Looks for the module in another folder (an empty folder: the program's again).
void set_browser_module_folder(const QString& folder);

// What is wrong with the module file at `path`, in plain words ("is missing", "is
// damaged"), or nothing when it is a whole shared library for this machine.
std::optional<QString> browser_module_problem(const QString& path);
std::optional<QString> browser_module_problem();

// What a student is told when the module cannot be used: what is wrong and what to
// reinstall.
QString browser_module_message(const QString& problem);

} // namespace zelto
