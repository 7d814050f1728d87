#include "progress/attempt_store.h"

#include "progress/attempt_schema.h"
#include "shell/error_log.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace zelto {

QString new_attempt_uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

QString unique_connection_name(const char* kind) {
    static QAtomicInt counter;
    return QStringLiteral("attempt_records_%1_%2")
        .arg(QLatin1String(kind))
        .arg(counter.fetchAndAddRelaxed(1));
}

QString utc_text(const QDateTime& when) {
    return when.toUTC().toString(Qt::ISODate);
}

QDateTime from_utc_text(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

QString sql_failure(const QString& what, const QSqlError& error) {
    return what + QStringLiteral(": ") + error.text().trimmed();
}

// Texts are stored as texts: an empty one is "", never NULL.
QVariant text_value(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// Runs one prepared statement with its values bound in order.
bool run(QSqlQuery& query, const QString& statement, const QVariantList& values) {
    if (!query.prepare(statement)) {
        return false;
    }
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    return query.exec();
}

// Writes the attempt in one transaction; "" when done or when it was there already.
QString write_attempt(QSqlDatabase db, const attempt_record& a, bool into_outbox) {
    if (!db.transaction()) {
        return sql_failure(QStringLiteral("no transaction"), db.lastError());
    }
    QSqlQuery query(db);
    const auto fail = [&](const QString& what) {
        const QString problem = sql_failure(what, query.lastError());
        db.rollback();
        return problem;
    };
    if (!run(query,
             QStringLiteral(
                 "INSERT INTO attempts (attempt_uuid, student, part_number, exam_option, quiz_choice, "
                 "quiz_kind, quiz_letter, mode, started_utc, finished_utc, seconds_used, "
                 "score_percent, right_count, total_count, pass_percent, origin) VALUES (?, ?, ?, ?, "
                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (attempt_uuid) DO NOTHING"),
             {a.attempt_uuid, text_value(a.student), text_value(a.part_number), a.exam_option, a.quiz_choice,
              text_value(a.quiz_kind), text_value(a.quiz_letter), text_value(a.mode), utc_text(a.started),
              utc_text(a.finished), a.seconds_used, a.score_percent, a.right, a.total, a.pass_percent,
              text_value(a.origin)})) {
        return fail(QStringLiteral("the attempt cannot be written"));
    }
    if (query.numRowsAffected() == 0) { // stored before: nothing twice
        return db.commit() ? QString() : sql_failure(QStringLiteral("commit failed"), db.lastError());
    }
    for (const asked_question& q : a.questions) {
        if (!run(query,
                 QStringLiteral(
                     "INSERT INTO attempt_questions (attempt_uuid, asked_order, question_key, "
                     "question_id, category, category_name, status, answer, seconds_spent) VALUES (?, "
                     "?, ?, ?, ?, ?, ?, ?, ?)"),
                 {a.attempt_uuid, q.asked_order, text_value(q.question_key), q.question_id, q.category,
                  text_value(q.category_name), q.status, text_value(q.answer), q.seconds_spent})) {
            return fail(QStringLiteral("a question of the attempt cannot be written"));
        }
    }
    for (const category_result& c : a.categories) {
        if (!run(query,
                 QStringLiteral("INSERT INTO attempt_categories (attempt_uuid, category_name, right_count, "
                                "total_count) VALUES (?, ?, ?, ?)"),
                 {a.attempt_uuid, text_value(c.category_name), c.right, c.total})) {
            return fail(QStringLiteral("a category result of the attempt cannot be written"));
        }
    }
    if (into_outbox &&
        !run(query, QStringLiteral("INSERT INTO outbox (attempt_uuid) VALUES (?)"), {a.attempt_uuid})) {
        return fail(QStringLiteral("the attempt cannot be kept for the server"));
    }
    if (!db.commit()) {
        const QString problem = sql_failure(QStringLiteral("commit failed"), db.lastError());
        db.rollback();
        return problem;
    }
    return QString();
}

void read_details(QSqlDatabase db, attempt_record& a, bool with_questions) {
    QSqlQuery query(db);
    if (run(query,
            QStringLiteral("SELECT category_name, right_count, total_count FROM attempt_categories WHERE "
                           "attempt_uuid = ? ORDER BY category_name"),
            {a.attempt_uuid})) {
        while (query.next()) {
            a.categories.push_back(
                {query.value(0).toString(), query.value(1).toInt(), query.value(2).toInt()});
        }
    }
    if (!with_questions) {
        return;
    }
    if (run(query,
            QStringLiteral("SELECT asked_order, question_key, question_id, category, category_name, status, "
                           "answer, seconds_spent FROM attempt_questions WHERE attempt_uuid = ? ORDER BY "
                           "asked_order"),
            {a.attempt_uuid})) {
        while (query.next()) {
            asked_question q;
            q.asked_order = query.value(0).toInt();
            q.question_key = query.value(1).toString();
            q.question_id = query.value(2).toInt();
            q.category = query.value(3).toInt();
            q.category_name = query.value(4).toString();
            q.status = query.value(5).toString();
            q.answer = query.value(6).toString();
            q.seconds_spent = query.value(7).toInt();
            a.questions.push_back(q);
        }
    }
}

const QString attempt_columns = QStringLiteral(
    "SELECT attempt_uuid, student, part_number, exam_option, quiz_choice, quiz_kind, quiz_letter, mode, "
    "started_utc, finished_utc, seconds_used, score_percent, right_count, total_count, pass_percent, origin "
    "FROM attempts ");

attempt_record attempt_from(const QSqlQuery& query) {
    attempt_record a;
    a.attempt_uuid = query.value(0).toString();
    a.student = query.value(1).toString();
    a.part_number = query.value(2).toString();
    a.exam_option = query.value(3).toInt();
    a.quiz_choice = query.value(4).toInt();
    a.quiz_kind = query.value(5).toString();
    a.quiz_letter = query.value(6).toString();
    a.mode = query.value(7).toString();
    a.started = from_utc_text(query.value(8).toString());
    a.finished = from_utc_text(query.value(9).toString());
    a.seconds_used = query.value(10).toInt();
    a.score_percent = query.value(11).toInt();
    a.right = query.value(12).toInt();
    a.total = query.value(13).toInt();
    a.pass_percent = query.value(14).toInt();
    a.origin = query.value(15).toString();
    return a;
}

bool read_attempts(QSqlDatabase db, const QString& where, const QVariantList& values, bool with_questions,
                   std::vector<attempt_record>& out) {
    QSqlQuery query(db);
    if (!run(query, attempt_columns + where, values)) {
        return false;
    }
    while (query.next()) {
        out.push_back(attempt_from(query));
    }
    for (attempt_record& a : out) {
        read_details(db, a, with_questions);
    }
    return true;
}

QString delete_student(QSqlDatabase db, const QString& student, const QString& part_number, int exam_option) {
    if (!db.transaction()) {
        return sql_failure(QStringLiteral("no transaction"), db.lastError());
    }
    QSqlQuery query(db);
    const QString chosen = QStringLiteral(
        "attempt_uuid IN (SELECT attempt_uuid FROM attempts WHERE student = ? AND part_number = ? AND "
        "exam_option = ?)");
    const QVariantList values = {student, part_number, exam_option};
    const QStringList statements = {
        QStringLiteral("DELETE FROM attempt_questions WHERE ") + chosen,
        QStringLiteral("DELETE FROM attempt_categories WHERE ") + chosen,
        QStringLiteral("DELETE FROM outbox WHERE ") + chosen,
        QStringLiteral("DELETE FROM attempts WHERE student = ? AND part_number = ? AND exam_option = ?"),
        QStringLiteral(
            "DELETE FROM imported_reports WHERE student = ? AND part_number = ? AND exam_option = ?"),
    };
    for (const QString& statement : statements) {
        if (!run(query, statement, values)) {
            const QString problem =
                sql_failure(QStringLiteral("the records cannot be cleared"), query.lastError());
            db.rollback();
            return problem;
        }
    }
    return db.commit() ? QString() : sql_failure(QStringLiteral("commit failed"), db.lastError());
}

} // namespace

attempt_store::attempt_store(attempt_database where)
    : where_(std::move(where)), local_name_(unique_connection_name("local")),
      server_name_(unique_connection_name("server")) {}

attempt_store::~attempt_store() {
    for (const QString& name : {local_name_, server_name_}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

void attempt_store::report(const QString& problem) {
    problem_ = problem;
    if (problem.isEmpty() || problem == logged_problem_) {
        return;
    }
    logged_problem_ = problem;
    log_error(QStringLiteral("Progress tracking paused"), QString(),
              run_error(error_number::path_file_access, problem));
}

bool attempt_store::open_local() {
    if (local_open_) {
        return true;
    }
    QSqlDatabase db = QSqlDatabase::contains(local_name_)
                          ? QSqlDatabase::database(local_name_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), local_name_);
    if (!db.isValid()) {
        report(QStringLiteral("the SQLite driver of Qt SQL is not installed"));
        return false;
    }
    const QString file = where_.local_file;
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        report(sql_failure(file + QStringLiteral(" cannot be opened"), db.lastError()));
        return false;
    }
    QSqlQuery query(db);
    // Reading first: a file that is no database, or is newer, is refused before
    // anything could be written to it.
    const bool readable = query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    QString problem;
    if (!readable) {
        problem = sql_failure(QStringLiteral("not a usable database"), query.lastError());
    } else {
        const int version = stored_attempt_schema_version(db, &problem);
        if (problem.isEmpty() && version > attempt_schema_version) {
            problem = newer_schema_problem(version);
        }
    }
    if (problem.isEmpty() && (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")) ||
                              !query.exec(QStringLiteral("PRAGMA synchronous=FULL")))) {
        problem = sql_failure(QStringLiteral("cannot be set up"), query.lastError());
    }
    if (problem.isEmpty()) {
        const schema_check check = prepare_attempt_schema(db);
        problem = check.problem;
    }
    query.finish();
    if (!problem.isEmpty()) {
        db.close();
        report(file + QStringLiteral(": ") + problem);
        return false;
    }
    local_open_ = true;
    return true;
}

bool attempt_store::open_server() {
    if (server_open_) {
        return true;
    }
    const QUrl url(where_.server);
    if (!url.isValid() ||
        (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))) {
        report(QStringLiteral("the progress database is no postgresql:// address"));
        return false;
    }
    QSqlDatabase db = QSqlDatabase::contains(server_name_)
                          ? QSqlDatabase::database(server_name_, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), server_name_);
    if (!db.isValid()) {
        report(QStringLiteral("the PostgreSQL driver of Qt SQL is not installed"));
        return false;
    }
    // A host that starts with "/" is the folder of the server's Unix socket.
    const QString host = QUrl::fromPercentEncoding(url.host(QUrl::FullyEncoded).toLatin1());
    const QString socket = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    db.setHostName(socket.isEmpty() ? host : socket);
    if (url.port() > 0) {
        db.setPort(url.port());
    }
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    // No password here: libpq reads PGPASSWORD or the password file itself.
    db.setConnectOptions(QStringLiteral("connect_timeout=3"));
    if (!db.open()) {
        report(sql_failure(QStringLiteral("the progress server cannot be reached"), db.lastError()));
        return false;
    }
    const schema_check check = prepare_attempt_schema(db);
    if (!check.ok) {
        db.close();
        report(QStringLiteral("the progress server: ") + check.problem);
        return false;
    }
    server_open_ = true;
    return true;
}

void attempt_store::close_server() {
    if (QSqlDatabase::contains(server_name_)) {
        QSqlDatabase::database(server_name_, false).close();
    }
    server_open_ = false;
}

bool attempt_store::open() {
    problem_.clear();
    if (where_.server.isEmpty()) {
        return open_local();
    }
    if (!open_server()) {
        open_local(); // the outbox
        return false;
    }
    send_outbox();
    return true;
}

record_outcome attempt_store::record(const attempt_record& attempt) {
    record_outcome outcome;
    if (!where_.server.isEmpty()) {
        if (open_server()) {
            send_outbox();
            const QString problem =
                write_attempt(QSqlDatabase::database(server_name_, false), attempt, false);
            if (problem.isEmpty()) {
                problem_.clear();
                outcome.recorded = true;
                return outcome;
            }
            close_server();
            report(QStringLiteral("the progress server: ") + problem);
        }
        outcome.problem = problem_;
        if (open_local()) {
            const QString problem = write_attempt(QSqlDatabase::database(local_name_, false), attempt, true);
            outcome.kept_locally = problem.isEmpty();
            if (!problem.isEmpty()) {
                report(where_.local_file + QStringLiteral(": ") + problem);
                outcome.problem = problem_;
            }
        }
        return outcome;
    }
    if (!open_local()) {
        outcome.problem = problem_;
        return outcome;
    }
    const QString problem = write_attempt(QSqlDatabase::database(local_name_, false), attempt, false);
    if (!problem.isEmpty()) {
        report(where_.local_file + QStringLiteral(": ") + problem);
        outcome.problem = problem_;
        return outcome;
    }
    problem_.clear();
    outcome.recorded = true;
    return outcome;
}

int attempt_store::outbox_size() {
    if (!open_local()) {
        return 0;
    }
    QSqlQuery query(QSqlDatabase::database(local_name_, false));
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM outbox")) && query.next() ? query.value(0).toInt()
                                                                                     : 0;
}

int attempt_store::send_outbox() {
    if (where_.server.isEmpty() || !QFile::exists(where_.local_file) || !open_local() || !open_server()) {
        return 0;
    }
    QSqlDatabase local = QSqlDatabase::database(local_name_, false);
    std::vector<attempt_record> waiting;
    if (!read_attempts(local,
                       QStringLiteral("WHERE attempt_uuid IN (SELECT attempt_uuid FROM outbox) ORDER BY "
                                      "finished_utc"),
                       {}, true, waiting)) {
        return 0;
    }
    int sent = 0;
    for (const attempt_record& a : waiting) {
        // Stored on the server first, then taken out of the outbox: a run cut in
        // between sends it again, and the server keeps the one it has.
        const QString problem = write_attempt(QSqlDatabase::database(server_name_, false), a, false);
        if (!problem.isEmpty()) {
            close_server();
            report(QStringLiteral("the progress server: ") + problem);
            break;
        }
        QSqlQuery query(local);
        if (!run(query, QStringLiteral("DELETE FROM outbox WHERE attempt_uuid = ?"), {a.attempt_uuid})) {
            report(sql_failure(where_.local_file + QStringLiteral(": the outbox cannot be updated"),
                               query.lastError()));
            break;
        }
        ++sent;
    }
    return sent;
}

std::vector<attempt_record> attempt_store::attempts(const QString& student, const QString& part_number,
                                                    int exam_option, bool with_questions) {
    std::vector<attempt_record> out;
    const QString where = QStringLiteral(
        "WHERE student = ? AND part_number = ? AND exam_option = ? ORDER BY finished_utc, attempt_uuid");
    const QVariantList values = {student, part_number, exam_option};
    if (!where_.server.isEmpty() && open_server()) {
        send_outbox();
        if (read_attempts(QSqlDatabase::database(server_name_, false), where, values, with_questions, out)) {
            return out;
        }
        close_server();
        out.clear();
    }
    if (open_local()) {
        read_attempts(QSqlDatabase::database(local_name_, false), where, values, with_questions, out);
    }
    return out;
}

bool attempt_store::reset_student(const QString& student, const QString& part_number, int exam_option) {
    bool ok = true;
    if (!where_.server.isEmpty()) {
        const QString problem = open_server() ? delete_student(QSqlDatabase::database(server_name_, false),
                                                               student, part_number, exam_option)
                                              : problem_;
        if (!problem.isEmpty()) {
            report(problem);
            ok = false;
        }
    }
    if ((where_.server.isEmpty() || QFile::exists(where_.local_file)) && open_local()) {
        const QString problem =
            delete_student(QSqlDatabase::database(local_name_, false), student, part_number, exam_option);
        if (!problem.isEmpty()) {
            report(where_.local_file + QStringLiteral(": ") + problem);
            ok = false;
        }
    } else if (where_.server.isEmpty()) {
        ok = false;
    }
    return ok;
}

bool attempt_store::report_imported(const QString& student, const QString& part_number, int exam_option) {
    const bool server = !where_.server.isEmpty() && open_server();
    if (!server && !open_local()) {
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(server ? server_name_ : local_name_, false));
    return run(query,
               QStringLiteral("SELECT 1 FROM imported_reports WHERE student = ? AND part_number = ? AND "
                              "exam_option = ?"),
               {student, part_number, exam_option}) &&
           query.next();
}

bool attempt_store::mark_report_imported(const QString& student, const QString& part_number,
                                         int exam_option) {
    const bool server = !where_.server.isEmpty() && open_server();
    if (!server && !open_local()) {
        return false;
    }
    QSqlQuery query(QSqlDatabase::database(server ? server_name_ : local_name_, false));
    return run(
        query,
        QStringLiteral("INSERT INTO imported_reports (student, part_number, exam_option) VALUES (?, ?, ?) "
                       "ON CONFLICT DO NOTHING"),
        {student, part_number, exam_option});
}

} // namespace zelto
