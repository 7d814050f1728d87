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

} // namespace zelto
