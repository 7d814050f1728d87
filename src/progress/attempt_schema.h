#pragma once

#include <QSqlDatabase>
#include <QString>

// The attempt records' tables, one migration per schema version. The same statements
// run on SQLite and PostgreSQL.
namespace zelto {

// The version this build writes; a database at a higher version is refused.
inline constexpr int attempt_schema_version = 2;

struct schema_check {
    bool ok = false;
    int found_version = 0; // 0: a new, empty database
    QString problem;       // why the database cannot be used, for the error log
};

// The version stored in the database, 0 when it has no attempt records yet; a read
// failure is put into *problem.
int stored_attempt_schema_version(QSqlDatabase& db, QString* problem);

// The clear line for a database written by a newer program.
QString newer_schema_problem(int found_version);

// Reads the database's version and brings it up to attempt_schema_version, each
// migration in its own transaction. A newer database is refused and left untouched.
schema_check prepare_attempt_schema(QSqlDatabase& db);

} // namespace zelto
