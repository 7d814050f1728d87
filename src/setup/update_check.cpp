/*
 * Saves a fetched release text as a quoted line in Version.txt and reads the last non-blank line
 * of that copy back as the newest release. judge_release compares that line with the loaded
 * release to pick one of three messages. download_page maps a part number to a download address
 * through a fixed table of ranges, falling back to the licence page.
 */
#include "setup/update_check.h"

#include "shell/basic_text.h"
#include "shell/file_replace.h"
#include "shell/run_error.h"
#include "shell/site_address.h"

#include <QDir>
#include <QRegularExpression>

namespace zelto {

QString release_copy_path(const QString& app_folder) {
    QString folder = app_folder;
    if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
    }
    return folder + QStringLiteral("Version.txt");
}

QByteArray release_copy_text(const QString& fetched) {
    // Example: a fetched 4.2 is stored as the bytes "4.2" followed by CR LF; newest_release_line
    // strips the quotes again.
    return (QLatin1Char('"') + fetched + QLatin1Char('"')).toUtf8() + "\r\n";
}

void write_release_copy(const QString& path, const QString& fetched) {
    replace_file(path, release_copy_text(fetched));
}

QString newest_release_line(const QByteArray& copy_text) {
    // The release file may end in a line break of its own, or use LF line ends; the
    // line that names the release is the last one with anything in it.
    const QStringList lines =
        QString::fromUtf8(copy_text).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Scanning from the end skips the empty entries a final line break leaves; trim_blanks removes
    // only spaces, so a tab counts as content.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        QString line = lines[i];
        line.remove(QLatin1Char('"'));
        if (!trim_blanks(line).isEmpty()) {
            return line;
        }
    }
    return QString();
}

update_verdict judge_release(const QString& newest, const QString& release) {
    // numeric_value reads only the leading number, so "4.5" against "4.2" is an update, and
    // unreadable text counts as 0.
    if (numeric_value(newest) > numeric_value(release)) {
        return update_verdict::update_available;
    }
    // This is a code-unit text comparison, not a numeric one: "4.10" is greater than "4.0", while
    // an empty line or "3.9" is not, and falls through to no_connection.
    if (QString::compare(newest, QStringLiteral("4.0"), Qt::CaseSensitive) > 0) {
        return update_verdict::latest_version;
    }
    return update_verdict::no_connection;
}

QString update_message(update_verdict verdict) {
    switch (verdict) {
    case update_verdict::update_available:
        return QStringLiteral("There is a update available.  Click OK to download");
    case update_verdict::latest_version:
        return QStringLiteral("You have the latest version.  Thank you for using Zelto Software.");
    case update_verdict::no_connection:
        break;
    }
    return QStringLiteral("You will need to have an active connection to the Internet to check for updates.");
}

const std::vector<download_range>& download_ranges() {
    // The build's ranges: a partner's exams go to the partner's practice-test page,
    // our featured exams to the featured page.
    static const std::vector<download_range> ranges = {
        {70000, 70999, QStringLiteral("https://partner.example.net/practice-tests/")},
        {61800, 61899, QStringLiteral("/featured/")},
    };
    return ranges;
}

QString download_page(const QString& part_number) {
    const QString digits = trim_blanks(part_number);
    bool whole = !digits.isEmpty();
    for (const QChar ch : digits) {
        whole = whole && ch.unicode() >= u'0' && ch.unicode() <= u'9';
    }
    // Any non-digit, including a sign or a point, makes the number -1, which lies in no range; "
    // 70123 " trims to 70123 and matches the first range.
    const double number = whole ? numeric_value(digits) : -1;
    for (const download_range& range : download_ranges()) {
        if (number >= range.first && number <= range.last) {
            return range.address.startsWith(QLatin1Char('/')) ? site_url() + range.address : range.address;
        }
    }
    return site_url() + QStringLiteral("/eula.htm");
}

} // namespace zelto
