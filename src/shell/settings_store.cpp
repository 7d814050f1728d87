#include "shell/settings_store.h"

#include <QSettings>

namespace zelto {

// One INI file per application under the user's configuration folder
// ($XDG_CONFIG_HOME/zelto/<application>.ini); sections are groups. Keys may hold
// characters such as "#" that the INI format treats specially: QSettings escapes them.
QString get_setting(const QString& application, const QString& section, const QString& key,
                    const QString& default_value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zelto"), application);
    if (store.status() != QSettings::NoError) {
        return default_value;
    }
    store.beginGroup(section);
    const QVariant value = store.value(key);
    if (!value.isValid()) {
        return default_value;
    }
    return value.toString();
}

std::optional<QString> save_setting(const QString& application, const QString& section, const QString& key,
                                    const QString& value) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zelto"), application);
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    store.sync();
    if (store.status() != QSettings::NoError) {
        return QStringLiteral("the settings file %1 could not be written").arg(store.fileName());
    }
    return std::nullopt;
}

} // namespace zelto
