/*
 * Reads and writes per-user INI settings through QSettings, with a process-wide queue of values
 * saved for later. get_setting looks in the queue, newest first, before the file, so a deferred
 * value reads back at once. save_setting and write_pending_settings move an application's queued
 * values into its store before syncing, so earlier values go in ahead of later ones.
 * save_setting_later arms one timer and one quit hook when the queue goes from empty to non-empty.
 */
#include "shell/settings_store.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTimer>

#include <vector>

namespace zelto {

namespace {

struct pending_value {
    QString application;
    QString section;
    QString key;
    QString value;
};

// The values kept by save_setting_later and not yet written, oldest first.
std::vector<pending_value>& pending_values() {
    static std::vector<pending_value> values;
    return values;
}

// Searches newest to oldest, so when one key was queued twice the last value wins: "30" then "45"
// reads "45".
const pending_value* pending_for(const QString& application, const QString& section, const QString& key) {
    const std::vector<pending_value>& values = pending_values();
    for (auto it = values.rbegin(); it != values.rend(); ++it) {
        if (it->application == application && it->section == section && it->key == key) {
            return &*it;
        }
    }
    return nullptr;
}

// Sets the values pending for the store's application into it, and forgets them.
void take_pending_into(QSettings& store, const QString& application) {
    std::vector<pending_value>& values = pending_values();
    // erase returns the next element, so the iterator advances only in the else branch; other
    // applications' values stay queued in their order.
    for (auto it = values.begin(); it != values.end();) {
        if (it->application == application) {
            store.beginGroup(it->section);
            store.setValue(it->key, it->value);
            store.endGroup();
            it = values.erase(it);
        } else {
            ++it;
        }
    }
}

// QSettings reports a failed write through status() after sync, and the file name tells the reader
// which file failed.
std::optional<QString> sync_store(QSettings& store) {
    store.sync();
    if (store.status() != QSettings::NoError) {
        return QStringLiteral("the settings file %1 could not be written").arg(store.fileName());
    }
    return std::nullopt;
}

} // namespace

// One INI file per application under the user's configuration folder
// ($XDG_CONFIG_HOME/zelto/<application>.ini); sections are groups. Keys may hold
// characters such as "#" that the INI format treats specially: QSettings escapes them.
QString get_setting(const QString& application, const QString& section, const QString& key,
                    const QString& default_value) {
    // A queued value answers first, because the file may still hold the older one.
    if (const pending_value* pending = pending_for(application, section, key)) {
        return pending->value;
    }
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zelto"), application);
    // An unreadable store is treated like an absent key.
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
    take_pending_into(store, application); // the earlier values first, as they came
    // Set after the queued values, so this value replaces a queued one for the same key.
    store.beginGroup(section);
    store.setValue(key, value);
    store.endGroup();
    return sync_store(store);
}

void save_setting_later(const QString& application, const QString& section, const QString& key,
                        const QString& value) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        save_setting(application, section, key, value); // no event loop to write it later
        return;
    }
    // Only a save into an empty queue arms the timer, so one timer covers every value queued
    // before it fires; write_pending_settings empties the queue, and the next save arms a new
    // timer.
    const bool first = pending_values().empty();
    pending_values().push_back({application, section, key, value});
    if (first) {
        QTimer::singleShot(pending_settings_latest_ms, app, [] { write_pending_settings(); });
        // A function-local static is initialised once per process, so re-arming never adds a
        // second quit handler.
        static const QMetaObject::Connection at_quit =
            QObject::connect(app, &QCoreApplication::aboutToQuit, app, [] { write_pending_settings(); });
    }
}

std::optional<QString> write_pending_settings() {
    std::optional<QString> problem;
    // Each pass takes the oldest value's application and writes all of that application's values,
    // so there is one pass per distinct application: "zeltotest", "zelto", "zeltotest" give two
    // passes.
    while (!pending_values().empty()) {
        const QString application = pending_values().front().application;
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("zelto"), application);
        take_pending_into(store, application);
        // Every application is still tried; a later failure replaces an earlier one, so only the
        // last problem is returned.
        if (std::optional<QString> failed = sync_store(store)) {
            problem = failed;
        }
    }
    return problem;
}

} // namespace zelto
