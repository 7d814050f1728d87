/*
 * Opens documents through the desktop service. When that fails, it builds a message naming a local
 * path or an address. open_document asks the documents service, fills a missing location with
 * document_location, and shows not_opened_text in an OK dialog. The other helpers build file
 * addresses and percent-encoded query values.
 */
#include "shell/document_helpers.h"

#include "shell/services.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace zelto {

void open_document(QObject* /*owner: the desktop places the new window itself*/, const QString& target,
                   int show_mode) {
    open_outcome outcome = services().documents().open(target, show_mode);
    if (outcome.result == open_outcome::kind::opened) {
        return;
    }
    // The service may leave the location empty; the target is then turned into a path or kept as
    // an address.
    if (outcome.location.isEmpty()) {
        outcome.location = document_location(target);
    }
    services().dialogs().message(not_opened_text(outcome), buttons::ok);
}

QString document_location(const QString& target) {
    const QUrl url(target, QUrl::TolerantMode);
    if (url.isLocalFile()) {
        return QDir::toNativeSeparators(url.toLocalFile());
    }
    const QString scheme = url.scheme();
    // No scheme, or a one-letter one as in "C:\a.txt", means a file name, resolved against the
    // working folder.
    if (scheme.isEmpty() || scheme.size() == 1 /* a drive letter */) {
        return QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath());
    }
    return target;
}

QString not_opened_text(const open_outcome& outcome) {
    // The same one-letter test decides between the file wording and the address wording.
    const bool file = QUrl(outcome.location).scheme().size() <= 1; // none, or a drive letter
    // Checked first, so a missing target always gets the not-found wording.
    if (outcome.result == open_outcome::kind::no_file) {
        return QStringLiteral("This file was not found:\n\n%1").arg(outcome.location);
    }
    if (file) {
        return QStringLiteral("There is no program on this computer that opens this file:\n\n%1\n\n"
                              "Please open it yourself with a web browser or text editor.")
            .arg(outcome.location);
    }
    return QStringLiteral("There is no program on this computer that opens this address:\n\n%1\n\n"
                          "Please copy it into a web browser or e-mail program.")
        .arg(outcome.location);
}

QString file_address(const QString& absolute_path) {
    return QUrl::fromLocalFile(absolute_path).toString();
}

QString url_value(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace zelto
