#pragma once

#include <QString>

// The INI files the companion programs leave for the engine to grade.
namespace zelto::companion {

// "[Answer]" with result=Success or result=Failure, lines ended by CR LF.
QString answer_result_text(bool success);

// Replaces `file_name` in `folder` (or in the folder the engine names in the
// environment, see result_folder_variable) as a whole with `content` (UTF-8). Other
// spellings of the same name ("out.ini" / "OUT.ini") are removed first, so that
// the engine, which matches the name without regard to case, reads this file.
// Returns an empty text on success, otherwise what went wrong.
QString write_result_file(const QString& folder, const QString& file_name, const QString& content);

} // namespace zelto::companion
