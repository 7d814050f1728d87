#include "shell/document_helpers.h"

#include "shell/services.h"

#include <QUrl>

namespace zelto {

void open_document(QObject* /*owner: the desktop places the new window itself*/, const QString& target,
                   int show_mode) {
    services().documents().open(target, show_mode);
}

QString file_address(const QString& absolute_path) {
    return QUrl::fromLocalFile(absolute_path).toString();
}

QString url_value(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace zelto
