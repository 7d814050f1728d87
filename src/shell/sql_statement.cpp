/*
 * Runs SQL through one QSqlQuery, re-preparing only when the text changes, and formats error
 * lines.
 */
#include "shell/sql_statement.h"

#include <QSqlError>

namespace zelto {

bool sql_statement::run(const QString& text, const QVariantList& values) {
    if (values.isEmpty()) { // no placeholder; PostgreSQL prepares no table changes
        prepared_text_.clear();
        return query_.exec(text);
    }
    // The remembered text is cleared first, so a failed prepare is retried on the next run of the
    // same text.
    if (text != prepared_text_) {
        prepared_text_.clear();
        if (!query_.prepare(text)) {
            return false;
        }
        prepared_text_ = text;
    }
    // Values are bound by position, so they must come in the order of their placeholders.
    for (int i = 0; i < values.size(); ++i) {
        query_.bindValue(i, values[i]);
    }
    return query_.exec();
}

QString sql_statement::failure(const QString& what) const {
    return what + QStringLiteral(": ") + query_.lastError().text().trimmed();
}

QString sql_failure(const QString& what, const QSqlDatabase& db) {
    return what + QStringLiteral(": ") + db.lastError().text().trimmed();
}

QVariant text_value(const QString& text) {
    // A null QString becomes an empty string, so the database stores "" and not NULL.
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace zelto
