/*
 * Creates and upgrades the attempt-record tables. migration(n) lists the statements that take a
 * database from version n - 1 to n. prepare_attempt_schema reads the stored version, refuses one
 * newer than attempt_schema_version, then runs each missing migration in order through migrate_to,
 * each in its own transaction. The version is a single row in schema_version, created inside the
 * first migration. A database therefore always sits at the last migration that committed, and a
 * later call resumes from there.
 */
#include "progress/attempt_schema.h"

#include "shell/sql_statement.h"
#include "spaced_review/review_state_store.h"

#include <QStringList>

namespace zelto {

namespace {

// Migration n brings a database from version n - 1 to n. Statements are fixed text:
// no value is ever built into them. Version 2 adds each student's spaced-review state
// per question.
const QStringList& migration(int version) {
    // Function-local statics are built once, on the first call, and returned by const reference;
    // migrate_to copies the list before adding to it.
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
    // Any version other than 1 or 2 gets this empty list.
    static const QStringList none;
    switch (version) {
    case 1:
        return version_1;
    case 2:
        // Version 2's statements are supplied by the spaced-review module.
        return review_state_migration();
    default:
        return none;
    }
}

} // namespace

// With no schema_version table, the database has no attempt records yet: 0 is returned and
// *problem is left alone. A failed read also returns 0 but sets *problem, so callers must check
// problem before trusting a 0.
int stored_attempt_schema_version(QSqlDatabase& db, QString* problem) {
    if (!db.tables().contains(QStringLiteral("schema_version"))) {
        return 0;
    }
    sql_statement select(db);
    if (!select.run(QStringLiteral("SELECT MAX(version) FROM schema_version")) || !select.next()) {
        *problem = select.failure(QStringLiteral("the schema version cannot be read"));
        return 0;
    }
    // An empty schema_version table gives a NULL maximum, which reads as 0.
    return select.query().value(0).toInt();
}

// With found_version 3 and attempt_schema_version 2, this reads "the database has schema version
// 3, newer than this program's 2; it is left unchanged".
QString newer_schema_problem(int found_version) {
    return QStringLiteral("the database has schema version %1, newer than this program's %2; it is left "
                          "unchanged")
        .arg(found_version)
        .arg(attempt_schema_version);
}

namespace {

// One migration in its own transaction: its statements and the new version, or nothing.
QString migrate_to(QSqlDatabase& db, int version) {
    // All statements and the version row commit together or not at all. The returned text is empty
    // on success, otherwise it names the step that failed.
    if (!db.transaction()) {
        return sql_failure(QStringLiteral("no transaction"), db);
    }
    // A copy, because version 1 gets the schema_version table put in front of its own statements.
    QStringList statements = migration(version);
    if (version == 1) {
        // Creating schema_version inside the first migration means that, on SQLite and PostgreSQL
        // where table creation rolls back, a failed first migration leaves no version table, and
        // the next run starts again from 0.
        statements.prepend(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    }
    sql_statement step(db);
    QString problem;
    for (const QString& statement : statements) {
        if (!step.run(statement)) {
            problem = step.failure(QStringLiteral("migration to version %1 failed").arg(version));
            // The first failing statement stops the loop; the later steps below are skipped
            // because problem is no longer empty.
            break;
        }
    }
    // One row holds the version.
    const QString record_version = version == 1
                                       ? QStringLiteral("INSERT INTO schema_version (version) VALUES (?)")
                                       : QStringLiteral("UPDATE schema_version SET version = ?");
    // Version 1 inserts the only row, and each later migration overwrites it in place, bound as a
    // parameter rather than built into the text.
    if (problem.isEmpty() && !step.run(record_version, {version})) {
        problem = step.failure(QStringLiteral("the schema version cannot be written"));
    }
    if (problem.isEmpty() && !db.commit()) {
        problem = sql_failure(QStringLiteral("migration to version %1 failed").arg(version), db);
    }
    if (!problem.isEmpty()) {
        // The rollback also covers a failed commit, not only a failed statement.
        db.rollback();
    }
    return problem;
}

} // namespace

// A version-0 database runs migrations 1 and 2, a version-1 database runs only 2, and a version-2
// database runs none but still gets ok set. A read failure or a newer version returns at once with
// ok false and nothing written.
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
    // Stops at the first failed migration; the versions already committed stay.
    for (int version = check.found_version + 1; version <= attempt_schema_version; ++version) {
        check.problem = migrate_to(db, version);
        if (!check.problem.isEmpty()) {
            return check;
        }
    }
    check.ok = true;
    return check;
}

} // namespace zelto
