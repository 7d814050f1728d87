/*
 * Stores the study saver's delays, question order and launch target under the shared setting keys,
 * each write wrapped in ignore_failure so one failing write never stops the others.
 */
#include "setup/study_saver_config.h"

#include "shell/error_log.h"
#include "shell/settings.h"

#include <QDir>

namespace zelto {

void save_study_saver_configuration(const QString& answer_delay, const QString& correct_delay,
                                    bool random_order) {
    ignore_failure([&] { save_setting(setting::saver_answer_delay, answer_delay); });
    ignore_failure([&] { save_setting(setting::saver_correct_delay, correct_delay); });
    ignore_failure([&] { save_number_setting(setting::saver_random_order, random_order ? 1 : 0); });
}

void save_study_saver_target(const QString& part_number, const QString& app_folder,
                             const QString& program_file_name) {
    QString folder = app_folder;
    // A separator is added only when the folder ends in neither "/" nor the native one, so
    // "/opt/app" and "/opt/app/" both give "/opt/app/" before the file name.
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
    }
    ignore_failure([&] { save_setting(setting::saver_exam, part_number); });
    ignore_failure([&] { save_setting(setting::saver_program, folder + program_file_name); });
}

} // namespace zelto
