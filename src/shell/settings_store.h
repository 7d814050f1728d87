#pragma once

#include <QString>

#include <optional>

// The per-user settings store: application, section, key -> text.
namespace zelto {

// The stored text, or the default unchanged when the key is absent or the store
// cannot be read.
QString get_setting(const QString& application, const QString& section, const QString& key,
                    const QString& default_value);

// Creates what is needed and replaces any earlier value; the text reads back exactly.
// Returns why the store could not keep it (in plain words), or nothing when it did.
std::optional<QString> save_setting(const QString& application, const QString& section, const QString& key,
                                    const QString& value);

// Keeps the value as save_setting does, at once for this program (get_setting returns
// it, and a save_setting of the same application writes it first), but writes the file
// later: at write_pending_settings(), within pending_settings_latest_ms, or when the
// application quits, whichever comes first. For a write that must not hold up what the
// student waits to see; the file is replaced whole either way.
void save_setting_later(const QString& application, const QString& section, const QString& key,
                        const QString& value);

// Writes every value kept by save_setting_later; returns why the store could not keep
// one of them, or nothing when it did (or when nothing was pending).
std::optional<QString> write_pending_settings();

inline constexpr int pending_settings_latest_ms = 2000;

} // namespace zelto
