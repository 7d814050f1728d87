#pragma once

#include <QString>

#include <optional>

// Reading the exercise files that authors write (decoded as decode_text_file says).
namespace zelto::companion {

// The text of the file, or nothing with `problem` saying why it cannot be read.
std::optional<QString> read_text_file(const QString& path, QString* problem = nullptr);

} // namespace zelto::companion
