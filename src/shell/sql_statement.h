#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>

// Running fixed SQL text with its values bound in order, and reading a result row
// column by column. Values are always bound, never built into the text.
namespace zelto {

class sql_statement {
  public:
    explicit sql_statement(const QSqlDatabase& db) : query_(db) {}

    // Prepares `text` (once while the same text runs again), binds `values` to its
    // placeholders in order and runs it. Text without values runs unprepared.
    bool run(const QString& text, const QVariantList& values = {});

    // The next result row; false after the last.
    bool next() { return query_.next(); }
    int rows_affected() const { return query_.numRowsAffected(); }
    QSqlQuery& query() { return query_; }

    // "what: the database's reason", a line for the error log.
    QString failure(const QString& what) const;

  private:
    QSqlQuery query_;
    QString prepared_text_;
};

// "what: the database's reason" for a failure of the connection itself.
QString sql_failure(const QString& what, const QSqlDatabase& db);

// The columns of the current row in order, from `first` on:
// `sql_row(query) >> name >> count;`
class sql_row {
  public:
    explicit sql_row(const QSqlQuery& query, int first = 0) : query_(query), next_(first) {}
    sql_row& operator>>(QString& text) {
        text = query_.value(next_++).toString();
        return *this;
    }
    sql_row& operator>>(int& number) {
        number = query_.value(next_++).toInt();
        return *this;
    }
    sql_row& operator>>(double& real) {
        real = query_.value(next_++).toDouble();
        return *this;
    }

  private:
    const QSqlQuery& query_;
    int next_;
};

// Texts are stored as texts: an empty one is "", never NULL.
QVariant text_value(const QString& text);

} // namespace zelto
