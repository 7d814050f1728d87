/*
 * Turns the markup in stored texts into plain text; "<br>" is replaced first, so an escaped
 * "&lt;br&gt;" ends as visible text, not a line break.
 */
#include "saver/strip_markup.h"

namespace zelto {

QString strip_markup(const QString& text) {
    QString plain = text;
    plain.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseSensitive);
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseSensitive);
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseSensitive);
    return plain;
}

} // namespace zelto
