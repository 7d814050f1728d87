#pragma once

#include <QString>

// The study saver's configuration as the set-up window stores it.
namespace zelto {

// "aspeed", "cspeed" and "RandQuestions" under "zelto_study_saver" / "settings",
// numbers without a leading blank.
void save_study_saver_configuration(const QString& answer_delay, const QString& correct_delay,
                                    bool random_order);

// What the screen-saver file starts: "which_test" = the exam's part number and
// "where_test" = the program file (app_folder + its file name).
void save_study_saver_target(const QString& part_number, const QString& app_folder,
                             const QString& program_file_name);

} // namespace zelto
