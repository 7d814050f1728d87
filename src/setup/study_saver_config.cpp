#include "setup/study_saver_config.h"

#include "shell/error_log.h"
#include "shell/settings_store.h"

#include <QDir>

namespace zelto {

namespace {
const QString app = QStringLiteral("zelto_study_saver");
const QString section = QStringLiteral("settings");
} // namespace

void save_study_saver_configuration(const QString& answer_delay, const QString& correct_delay,
                                    bool random_order) {
    ignore_failure([&] { save_setting(app, section, QStringLiteral("aspeed"), answer_delay); });
    ignore_failure([&] { save_setting(app, section, QStringLiteral("cspeed"), correct_delay); });
    ignore_failure([&] {
        save_setting(app, section, QStringLiteral("RandQuestions"),
                     random_order ? QStringLiteral("1") : QStringLiteral("0"));
    });
}

void save_study_saver_target(const QString& part_number, const QString& app_folder,
                             const QString& program_file_name) {
    QString folder = app_folder;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
    }
    ignore_failure([&] { save_setting(app, section, QStringLiteral("which_test"), part_number); });
    ignore_failure(
        [&] { save_setting(app, section, QStringLiteral("where_test"), folder + program_file_name); });
}

} // namespace zelto
