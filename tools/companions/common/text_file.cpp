#include "text_file.h"

#include "review/text_decoding.h"

#include <QFile>

namespace zelto::companion {

std::optional<QString> read_text_file(const QString& path, QString* problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (problem) {
            *problem = QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString());
        }
        return std::nullopt;
    }
    return decode_text_file(file.readAll());
}

} // namespace zelto::companion
