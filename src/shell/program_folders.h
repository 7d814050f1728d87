#pragma once

#include <QString>

// Where the program and the loaded exam's files lie. Both folders end in the
// separator; they are empty until the start window sets the program folder and the
// bank loader the data folder.
namespace zelto {

struct program_folders_rec {
    QString app_folder;  // the folder of the program and its data files
    QString data_folder; // app_folder + the exam's data word + separator
    // Where the companion programs leave their result files for grading: empty for
    // app_folder itself; another folder when app_folder cannot be written (an
    // installed program), see result_folder_for.
    QString result_folder;
};

extern program_folders_rec program_folders;

// The folder the companion programs' result files are read from and removed in.
const QString& companion_results_folder();

// app_folder when this process may write there, otherwise the working folder (with
// the separator): an installed program folder belongs to the system, while the
// student's working folder always takes files.
QString result_folder_for(const QString& app_folder);

} // namespace zelto
