/*
 * Puts Qt versions of the program's services in place. The message and input dialogs open over the
 * active window and use the application title when none is given. The desktop opener hands
 * documents and addresses to the desktop, and install_desktop_services registers both with
 * services().
 */
#include "shell/ui/qt_dialogs.h"

#include "shell/document_helpers.h"
#include "shell/program_folders.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace zelto {

void install_desktop_services() {
    services().install(std::make_unique<qt_dialogs>());
    services().install(std::make_unique<desktop_opener>());
}

QString application_title() {
    return QStringLiteral("Zelto Practice Tests");
}

answer qt_dialogs::message(const QString& text, buttons kind, const QString& title) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? application_title() : title);
    box.setText(text);
    // Plain text, so markup in a message shows exactly as written.
    box.setTextFormat(Qt::PlainText);
    switch (kind) {
    case buttons::ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case buttons::ok_cancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case buttons::yes_no:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setIcon(QMessageBox::Question);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return answer::yes;
    case QMessageBox::No:
        return answer::no;
    case QMessageBox::Cancel:
        return answer::cancel;
    default:
        // Any other result counts as ok, except an ok_cancel box closed without any button
        // clicked, which counts as cancel.
        return kind == buttons::ok_cancel && box.clickedButton() == nullptr ? answer::cancel : answer::ok;
    }
}

std::optional<QString> qt_dialogs::input(const QString& prompt, const QString& title,
                                         const QString& default_text) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), title.isEmpty() ? application_title() : title,
                              prompt, QLineEdit::Normal, default_text, &ok);
    // Cancelling gives nullopt; OK with an empty field gives an empty string.
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

namespace {
// True when the desktop has a program for compiled help files.
bool desktop_opens_chm() {
    // Without xdg-mime, no viewer can be found and the HTML pages are used.
    const QString xdg_mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdg_mime.isEmpty()) {
        return false;
    }
    QProcess query;
    query.start(xdg_mime, {QStringLiteral("query"), QStringLiteral("default"),
                           QStringLiteral("application/vnd.ms-htmlhelp")});
    // A default program counts only when xdg-mime names one within three seconds.
    return query.waitForFinished(3000) && !query.readAllStandardOutput().trimmed().isEmpty();
}
} // namespace

open_outcome desktop_opener::open(const QString& target, int /*show_mode: the desktop sizes the window*/) {
    QString location = document_location(target);
    // The help file: where no CHM viewer is installed, the same pages as HTML.
    if (target.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive) && !desktop_opens_chm()) {
        const QString pages = program_folders.app_folder + QStringLiteral("help/index.htm");
        if (QFileInfo::exists(pages)) {
            location = QDir::toNativeSeparators(pages);
        }
    }
    QUrl url(target, QUrl::TolerantMode);
    // For example, "C:/tests/a.htm" parses with the scheme "c" and is treated as a local file,
    // like a path with no scheme.
    if (url.isLocalFile() || url.scheme().size() <= 1 /* none, or a drive letter */) {
        url = QUrl::fromLocalFile(location);
        // A missing local file is reported without asking the desktop to open anything.
        if (!QFileInfo::exists(location)) {
            return {open_outcome::kind::no_file, location};
        }
    }
    // False when no opener (xdg-open, a browser) could be started at all.
    if (!QDesktopServices::openUrl(url)) {
        return {open_outcome::kind::no_program, location};
    }
    return {open_outcome::kind::opened, location};
}

} // namespace zelto
