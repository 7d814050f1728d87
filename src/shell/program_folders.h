#pragma once

#include <QString>

// Where the program and the loaded exam's files lie. Both folders end in the
// separator; they are empty until the start window sets the program folder and the
// bank loader the data folder.
namespace zelto {

struct program_folders_rec {
    QString app_folder;  // the folder of the program and its data files
    QString data_folder; // app_folder + the exam's data word + separator
};

extern program_folders_rec program_folders;

} // namespace zelto
