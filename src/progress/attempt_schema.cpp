#include "progress/attempt_schema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace zelto {

namespace {

// Migration n brings a database from version n - 1 to n. Statements are fixed text:
// no value is ever built into them. A later version adds its own entry (the spaced
// review state per student and question key goes into a table of its own).
const QStringList& migration(int version) {
    static const QStringList version_1 = {
        QStringLiteral("CREATE TABLE attempts ("
                       " attempt_uuid TEXT PRIMARY KEY,"
                       " student TEXT NOT NULL,"
                       " part_number TEXT NOT NULL,"
                       " exam_option INTEGER NOT NULL,"
                       " quiz_choice INTEGER NOT NULL,"
                       " quiz_kind TEXT NOT NULL,"
                       " quiz_letter TEXT NOT NULL,"
                       " mode TEXT NOT NULL,"
                       " started_utc TEXT NOT NULL,"
                       " finished_utc TEXT NOT NULL,"
                       " seconds_used INTEGER NOT NULL,"
                       " score_percent INTEGER NOT NULL,"
                       " right_count INTEGER NOT NULL,"
                       " total_count INTEGER NOT NULL,"
                       " pass_percent INTEGER NOT NULL,"
                       " origin TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX attempts_by_student ON attempts (student, part_number, exam_option, "
                       "finished_utc)"),
        QStringLiteral("CREATE TABLE attempt_questions ("
                       " attempt_uuid TEXT NOT NULL,"
                       " asked_order INTEGER NOT NULL,"
                       " question_key TEXT NOT NULL,"
                       " question_id INTEGER NOT NULL,"
                       " category INTEGER NOT NULL,"
                       " category_name TEXT NOT NULL,"
                       " status TEXT NOT NULL CHECK (status IN ('right', 'wrong', 'not graded')),"
                       " answer TEXT NOT NULL,"
                       " seconds_spent INTEGER NOT NULL,"
                       " PRIMARY KEY (attempt_uuid, asked_order))"),
        QStringLiteral("CREATE INDEX attempt_questions_by_key ON attempt_questions (question_key)"),
        QStringLiteral("CREATE TABLE attempt_categories ("
                       " attempt_uuid TEXT NOT NULL,"
                       " category_name TEXT NOT NULL,"
                       " right_count INTEGER NOT NULL,"
                       " total_count INTEGER NOT NULL,"
                       " PRIMARY KEY (attempt_uuid, category_name))"),
        // Attempts of a local file that still wait to be sent to the shared server.
        QStringLiteral("CREATE TABLE outbox (attempt_uuid TEXT PRIMARY KEY)"),
        // Which student and exam had their earlier history report imported.
        QStringLiteral("CREATE TABLE imported_reports ("
                       " student TEXT NOT NULL,"
                       " part_number TEXT NOT NULL,"
                       " exam_option INTEGER NOT NULL,"
                       " PRIMARY KEY (student, part_number, exam_option))"),
    };
    static const QStringList none;
    return version == 1 ? version_1 : none;
}

QString failure(const QString& what, const QSqlError& error) {
    return what + QStringLiteral(": ") + error.text().trimmed();
}

} // namespace

int stored_attempt_schema_version(QSqlDatabase& db, QString* problem) {
    if (!db.tables().contains(QStringLiteral("schema_version"))) {
        return 0;
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !query.next()) {
        *problem = failure(QStringLiteral("the schema version cannot be read"), query.lastError());
        return 0;
    }
    return query.value(0).toInt();
}

QString newer_schema_problem(int found_version) {
    return QStringLiteral("the database has schema version %1, newer than this program's %2; it is left "
                          "unchanged")
        .arg(found_version)
        .arg(attempt_schema_version);
}

schema_check prepare_attempt_schema(QSqlDatabase& db) {
    schema_check check;
    check.found_version = stored_attempt_schema_version(db, &check.problem);
    if (!check.problem.isEmpty()) {
        return check;
    }
    if (check.found_version > attempt_schema_version) {
        check.problem = newer_schema_problem(check.found_version);
        return check;
    }
    QSqlQuery query(db);
    for (int version = check.found_version + 1; version <= attempt_schema_version; ++version) {
        if (!db.transaction()) {
            check.problem = failure(QStringLiteral("no transaction"), db.lastError());
            return check;
        }
        QStringList statements = migration(version);
        if (version == 1) {
            statements.prepend(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
        }
        bool ok = true;
        for (const QString& statement : statements) {
            if (!query.exec(statement)) {
                check.problem =
                    failure(QStringLiteral("migration to version %1 failed").arg(version), query.lastError());
                ok = false;
                break;
            }
        }
        if (ok) {
            ok = query.prepare(QStringLiteral("INSERT INTO schema_version (version) VALUES (?)"));
            query.addBindValue(version);
            ok = ok && query.exec();
            if (!ok) {
                check.problem =
                    failure(QStringLiteral("the schema version cannot be written"), query.lastError());
            }
        }
        if (!ok || !db.commit()) {
            if (ok) {
                check.problem =
                    failure(QStringLiteral("migration to version %1 failed").arg(version), db.lastError());
            }
            db.rollback();
            return check;
        }
    }
    check.ok = true;
    return check;
}

} // namespace zelto
