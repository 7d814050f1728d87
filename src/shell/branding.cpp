/*
 * Reads the partner code and brand line from "oem.oem" in the working folder and works out from
 * them whether this is a branded build and which edition name to show. read_branding_file fills
 * the shared branding record that edition_name later compares with the build's partner code, so it
 * must run first.
 */
#include "shell/branding.h"

#include "build_config.h"
#include "shell/basic_text.h"
#include "shell/run_error.h"

#include <QFile>

namespace zelto {

branding_rec branding;
int16 saver_mode = 0;

namespace {
// Reads one line without its line end, as a line-input statement does.
bool read_line(QFile& file, QString& line) {
    // An exhausted file returns false, so a missing second line becomes the input-past-end error.
    if (file.atEnd()) {
        return false;
    }
    QByteArray bytes = file.readLine();
    // Every trailing CR and LF is removed, so LF and CR LF line ends give the same text.
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) {
        bytes.chop(1);
    }
    line = QString::fromLocal8Bit(bytes);
    return true;
}
} // namespace

void read_branding_file() {
    // Reset first, so a missing file leaves the build unbranded.
    branding.branded = 0;
    QFile file(QStringLiteral("oem.oem"));
    if (!file.exists()) {
        return;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw run_error(error_number::path_file_access);
    }
    if (!read_line(file, branding.partner_code) || !read_line(file, branding.brand_line)) {
        throw run_error(error_number::input_past_end);
    }
    file.close();
    // Only spaces are trimmed and case is ignored, so " zelto " counts as branded.
    if (trim_blanks(branding.brand_line).toUpper() == QLatin1String("ZELTO")) {
        branding.branded = 1;
    }
}

QString edition_name() {
    // The partner code is compared without trimming, ignoring case only.
    if (branding.branded == 1 &&
        branding.partner_code.toUpper() == QString::fromUtf8(build::partner_code).toUpper()) {
        return QString::fromUtf8(build::edition_name);
    }
    return QString();
}

} // namespace zelto
