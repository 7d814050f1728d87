#pragma once

#include "shell/services.h"

#include <QString>

class QObject;

namespace zelto {

inline constexpr int show_normal = 1;
inline constexpr int show_maximized = 3;

// Opens a file name, path, "file:///" address, web or "mailto:" address with the
// program the desktop associates with it. When the desktop has no program for it, or
// the file is not there, a message names the file or address so that the student
// can open it another way; the caller goes on either way.
void open_document(QObject* owner, const QString& target, int show_mode);

// Where a target points, as a student would give it to another program: the local
// path of a "file:///" address or of a bare or relative file name (against the
// working folder), any other address as it is.
QString document_location(const QString& target);

// The message shown when a document could not be opened.
QString not_opened_text(const open_outcome& outcome);

// "file:///" + an absolute path, in this platform's form.
QString file_address(const QString& absolute_path);

// Percent-encodes a value for a query string (everything but unreserved characters).
QString url_value(const QString& value);

} // namespace zelto
