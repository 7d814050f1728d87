/*
 * Formats failures as lines of error.log and appends them. Each line holds the date, the procedure
 * text, the unit joined to the error number, and the description, each followed by " - ".
 * log_internal_failure wraps exceptions that are not run errors as number 51, with the source file
 * and line as the procedure text.
 */
#include "shell/error_log.h"

#include "shell/services.h"

#include <QFile>
#include <QLocale>

namespace zelto {

QString general_date_text(const QDateTime& when) {
    const QLocale locale = QLocale::system();
    // The long time format has its 't' (time zone) removed and is then trimmed.
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(when.time(),
                           locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed());
}

QString error_log_line(const QDateTime& when, const QString& procedure_text, const QString& unit,
                       const run_error& error) {
    return general_date_text(when) + QStringLiteral(" - ") + procedure_text + QStringLiteral(" - ") + unit +
           QString::number(error.number()) + QStringLiteral(" - ") + error.description() +
           QStringLiteral(" - ");
}

void log_error(const QString& procedure_text, const QString& unit, const run_error& error) {
    QFile log(QStringLiteral("error.log"));
    // A log that cannot be opened drops the line silently.
    if (!log.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    const QByteArray line =
        error_log_line(services().clock().now(), procedure_text, unit, error).toLocal8Bit() + "\r\n";
    log.write(line);
    log.close();
}

void log_internal_failure(const source_location& where, const std::exception& failure) {
    constexpr int internal_error = 51;
    const QString file = QString::fromUtf8(where.file_name()).section(QLatin1Char('/'), -1);
    log_error(file + QLatin1Char(':') + QString::number(where.line()), QString(),
              run_error(internal_error, QString::fromUtf8(failure.what())));
}

} // namespace zelto
