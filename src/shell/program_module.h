#pragma once

#include <QString>
#include <QtGlobal>

// The program's modules beside the browser module (the program folder's "engine"
// sub-folder, or the folder given to set_browser_module_folder): parts whose libraries
// the program loads only when a student first uses them, so that it starts without.
namespace zelto {

// The path of the module file `file_name` ("zelto_charts.so").
QString program_module_path(const QString& file_name);

// The entry point `symbol` of the module `file_name`, loaded once and kept loaded.
// nullptr, with what is wrong in *failure ("<path> is missing"), when the module is
// missing, cut short, not a library for this machine or lacks the entry point: such a
// file is never loaded.
QFunctionPointer program_module_function(const QString& file_name, const char* symbol, QString* failure);

// What a student is told when a module cannot be used: `what` cannot be done (a
// sentence start such as "The charts cannot be shown"), why, and what to reinstall.
QString program_module_message(const QString& what, const QString& failure);

} // namespace zelto
