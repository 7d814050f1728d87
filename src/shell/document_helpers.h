#pragma once

#include <QString>

class QObject;

namespace zelto {

inline constexpr int show_normal = 1;
inline constexpr int show_maximized = 3;

// Opens a file name, path, "file:///" address, web or "mailto:" address with the
// program the desktop associates with it. The result is not looked at.
void open_document(QObject* owner, const QString& target, int show_mode);

// "file:///" + an absolute path, in this platform's form.
QString file_address(const QString& absolute_path);

// Percent-encodes a value for a query string (everything but unreserved characters).
QString url_value(const QString& value);

} // namespace zelto
