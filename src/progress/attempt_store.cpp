/*
 * Keeps finished-quiz attempts in SQL, either in a local SQLite file or on a shared PostgreSQL
 * server. With a server, that file serves as an outbox for attempts the server could not take.
 * attempt_store opens each connection lazily under its own unique name, checks and migrates the
 * schema on open, and remembers success in local_open_ and server_open_; a server failure closes
 * the connection so the next call reconnects. Each attempt is written in one transaction keyed by
 * its UUID, so a repeat is ignored, and this lets send_outbox resend safely. Problems are kept in
 * problem_ and logged once per distinct text through report.
 */
#include "progress/attempt_store.h"

#include "progress/attempt_schema.h"
#include "shell/error_log.h"
#include "shell/sql_statement.h"
#include "spaced_review/review_state_store.h"

#include <QAtomicInt>
#include <QFile>
#include <QSqlDatabase>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace zelto {

QString new_attempt_uuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

namespace {

// The atomic counter gives every call a new number, even across threads, so two stores never share
// or remove each other's Qt connections; a first call with "local" gives attempt_records_local_0.
QString unique_connection_name(const char* kind) {
    static QAtomicInt counter;
    return QStringLiteral("attempt_records_%1_%2")
        .arg(QLatin1String(kind))
        .arg(counter.fetchAndAddRelaxed(1));
}

// The connection of that name, made with the driver on first use (invalid without
// the driver).
QSqlDatabase named_connection(const QString& name, const QString& driver) {
    // database(name, false) fetches without opening. addDatabase registers a new connection that
    // is invalid when the driver plugin is missing, which callers check with isValid.
    return QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                        : QSqlDatabase::addDatabase(driver, name);
}

// Stored as ISO 8601 text in UTC, one fixed form for all rows, so the text of finished_utc sorts
// in time order.
QString utc_text(const QDateTime& when) {
    return when.toUTC().toString(Qt::ISODate);
}

// Parses what utc_text wrote; text it cannot parse gives an invalid QDateTime.
QDateTime from_utc_text(const QString& text) {
    return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

// The graded answers of an attempt for the spaced-review schedule; questions not
// graded, or without a content key to find them by, are not reviewed.
std::vector<graded_answer> graded_answers(const attempt_record& a) {
    // Keeps the asked order; each kept question carries whether it was right and its seconds
    // spent.
    std::vector<graded_answer> graded;
    for (const asked_question& q : a.questions) {
        if (!q.question_key.isEmpty() &&
            (q.status == QLatin1String("right") || q.status == QLatin1String("wrong"))) {
            graded.push_back({q.question_key, q.status == QLatin1String("right"), q.seconds_spent});
        }
    }
    return graded;
}

// The attempt's rows and the outbox entry, inside the caller's transaction; "" when
// written or when the attempt was there already (then nothing else is written either).
QString write_attempt_rows(QSqlDatabase db, const attempt_record& a, bool into_outbox) {
    // Runs inside write_attempt's transaction, so any problem returned here makes the caller roll
    // back every row already written.
    sql_statement insert(db);
    // ON CONFLICT DO NOTHING works on both SQLite and PostgreSQL; a repeated UUID inserts no row,
    // and rows_affected tells that case apart.
    if (!insert.run(QStringLiteral(
                        "INSERT INTO attempts (attempt_uuid, student, part_number, exam_option, quiz_choice, "
                        "quiz_kind, quiz_letter, mode, started_utc, finished_utc, seconds_used, "
                        "score_percent, right_count, total_count, pass_percent, origin) VALUES (?, ?, ?, ?, "
                        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (attempt_uuid) DO NOTHING"),
                    {a.attempt_uuid, text_value(a.student), text_value(a.part_number), a.exam_option,
                     a.quiz_choice, text_value(a.quiz_kind), text_value(a.quiz_letter), text_value(a.mode),
                     utc_text(a.started), utc_text(a.finished), a.seconds_used, a.score_percent, a.right,
                     a.total, a.pass_percent, text_value(a.origin)})) {
        return insert.failure(QStringLiteral("the attempt cannot be written"));
    }
    if (insert.rows_affected() == 0) { // stored before: nothing twice
        return QString();
    }
    for (const asked_question& q : a.questions) {
        if (!insert.run(
                QStringLiteral("INSERT INTO attempt_questions (attempt_uuid, asked_order, question_key, "
                               "question_id, category, category_name, status, answer, seconds_spent) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {a.attempt_uuid, q.asked_order, text_value(q.question_key), q.question_id, q.category,
                 text_value(q.category_name), q.status, text_value(q.answer), q.seconds_spent})) {
            return insert.failure(QStringLiteral("a question of the attempt cannot be written"));
        }
    }
    for (const category_result& c : a.categories) {
        if (!insert.run(QStringLiteral("INSERT INTO attempt_categories (attempt_uuid, category_name, "
                                       "right_count, total_count) VALUES (?, ?, ?, ?)"),
                        {a.attempt_uuid, text_value(c.category_name), c.right, c.total})) {
            return insert.failure(QStringLiteral("a category result of the attempt cannot be written"));
        }
    }
    // Each answered question's review is due from the day the quiz ended.
    const std::vector<graded_answer> graded = graded_answers(a);
    // The review states are written on the same connection, so they sit in the same transaction
    // and a rollback undoes them with the attempt.
    review_state_store states(db);
    if (!graded.empty() &&
        !states.apply_answers(a.student, a.part_number, graded, a.finished.toLocalTime().date())) {
        return states.problem();
    }
    // Only a local write made while a server is configured goes into the outbox.
    if (into_outbox &&
        !insert.run(QStringLiteral("INSERT INTO outbox (attempt_uuid) VALUES (?)"), {a.attempt_uuid})) {
        return insert.failure(QStringLiteral("the attempt cannot be kept for the server"));
    }
    return QString();
}

// Writes the attempt in one transaction; "" when done or when it was there already.
QString write_attempt(QSqlDatabase db, const attempt_record& a, bool into_outbox) {
    // If the transaction cannot start, nothing is written.
    if (!db.transaction()) {
        return sql_failure(QStringLiteral("no transaction"), db);
    }
    QString problem = write_attempt_rows(db, a, into_outbox);
    if (problem.isEmpty() && !db.commit()) {
        problem = sql_failure(QStringLiteral("commit failed"), db);
    }
    // A failed row or a failed commit is rolled back, so no partial attempt is ever left behind.
    if (!problem.isEmpty()) {
        db.rollback();
    }
    return problem;
}

// The stream order must match the column list of the question SELECT in read_details.
asked_question question_from(const QSqlQuery& query) {
    asked_question q;
    sql_row(query) >> q.asked_order >> q.question_key >> q.question_id >> q.category >> q.category_name >>
        q.status >> q.answer >> q.seconds_spent;
    return q;
}

// A failed query leaves that part empty without reporting. Categories come sorted by name and
// questions by asked order, both through the same statement object.
void read_details(QSqlDatabase db, attempt_record& a, bool with_questions) {
    sql_statement select(db);
    if (select.run(QStringLiteral("SELECT category_name, right_count, total_count FROM attempt_categories "
                                  "WHERE attempt_uuid = ? ORDER BY category_name"),
                   {a.attempt_uuid})) {
        while (select.next()) {
            category_result c;
            sql_row(select.query()) >> c.category_name >> c.right >> c.total;
            a.categories.push_back(c);
        }
    }
    if (with_questions &&
        select.run(QStringLiteral("SELECT asked_order, question_key, question_id, category, category_name, "
                                  "status, answer, seconds_spent FROM attempt_questions WHERE attempt_uuid = "
                                  "? ORDER BY asked_order"),
                   {a.attempt_uuid})) {
        while (select.next()) {
            a.questions.push_back(question_from(select.query()));
        }
    }
}

// The column order must match attempt_from. Callers append their own WHERE and ORDER BY, which is
// why the text ends in a space.
const QString attempt_columns = QStringLiteral(
    "SELECT attempt_uuid, student, part_number, exam_option, quiz_choice, quiz_kind, quiz_letter, mode, "
    "started_utc, finished_utc, seconds_used, score_percent, right_count, total_count, pass_percent, origin "
    "FROM attempts ");

// The times come back as text and are parsed to UTC.
attempt_record attempt_from(const QSqlQuery& query) {
    attempt_record a;
    QString started;
    QString finished;
    sql_row(query) >> a.attempt_uuid >> a.student >> a.part_number >> a.exam_option >> a.quiz_choice >>
        a.quiz_kind >> a.quiz_letter >> a.mode >> started >> finished >> a.seconds_used >> a.score_percent >>
        a.right >> a.total >> a.pass_percent >> a.origin;
    a.started = from_utc_text(started);
    a.finished = from_utc_text(finished);
    return a;
}

// Reads every matching attempt first, then fetches their details in a second pass once the main
// query has been read to its end. Only a failure of the main query returns false, and out is
// appended to, not cleared.
bool read_attempts(QSqlDatabase db, const QString& where, const QVariantList& values, bool with_questions,
                   std::vector<attempt_record>& out) {
    sql_statement select(db);
    if (!select.run(attempt_columns + where, values)) {
        return false;
    }
    while (select.next()) {
        out.push_back(attempt_from(select.query()));
    }
    for (attempt_record& a : out) {
        read_details(db, a, with_questions);
    }
    return true;
}

// Removes every record of one student and exam in one transaction; the first failing statement
// rolls everything back and its problem is returned.
QString delete_student(QSqlDatabase db, const QString& student, const QString& part_number, int exam_option) {
    if (!db.transaction()) {
        return sql_failure(QStringLiteral("no transaction"), db);
    }
    sql_statement remove(db);
    const QString chosen = QStringLiteral(
        "attempt_uuid IN (SELECT attempt_uuid FROM attempts WHERE student = ? AND part_number = ? AND "
        "exam_option = ?)");
    const QVariantList values = {student, part_number, exam_option};
    // The review states of the questions these attempts asked go first, while the
    // attempts still say which questions those are.
    const QList<std::pair<QString, QVariantList>> statements = {
        {QStringLiteral("DELETE FROM review_states WHERE student = ? AND part_number = ? AND question_key IN "
                        "(SELECT question_key FROM attempt_questions WHERE ") +
             chosen + QStringLiteral(")"),
         QVariantList{student, part_number} + values},
        {QStringLiteral("DELETE FROM attempt_questions WHERE ") + chosen, values},
        {QStringLiteral("DELETE FROM attempt_categories WHERE ") + chosen, values},
        {QStringLiteral("DELETE FROM outbox WHERE ") + chosen, values},
        {QStringLiteral("DELETE FROM attempts WHERE student = ? AND part_number = ? AND exam_option = ?"),
         values},
        {QStringLiteral(
             "DELETE FROM imported_reports WHERE student = ? AND part_number = ? AND exam_option = ?"),
         values},
    };
    // The order matters: attempts are deleted after the tables whose subqueries look them up.
    for (const auto& [statement, bound] : statements) {
        if (!remove.run(statement, bound)) {
            const QString problem = remove.failure(QStringLiteral("the records cannot be cleared"));
            db.rollback();
            return problem;
        }
    }
    return db.commit() ? QString() : sql_failure(QStringLiteral("commit failed"), db);
}

} // namespace

// Only the names are made here; no connection is opened until first use.
attempt_store::attempt_store(attempt_database where)
    : where_(std::move(where)), local_name_(unique_connection_name("local")),
      server_name_(unique_connection_name("server")) {}

// Closes and unregisters both connections so their names do not stay in Qt's connection registry
// after the store is gone.
attempt_store::~attempt_store() {
    for (const QString& name : {local_name_, server_name_}) {
        if (QSqlDatabase::contains(name)) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

// Every call sets problem_, even to empty, but only a new non-empty text is logged. For example,
// the texts A, A, B, A log A, then B, then A again.
void attempt_store::report(const QString& problem) {
    problem_ = problem;
    if (problem.isEmpty() || problem == logged_problem_) {
        return;
    }
    logged_problem_ = problem;
    log_error(QStringLiteral("Progress tracking paused"), QString(),
              run_error(error_number::path_file_access, problem));
}

// Opens at most once per store. A failed open leaves local_open_ false, so the next call tries
// again from the start.
bool attempt_store::open_local() {
    if (local_open_) {
        return true;
    }
    QSqlDatabase db = named_connection(local_name_, QStringLiteral("QSQLITE"));
    if (!db.isValid()) {
        report(QStringLiteral("the SQLite driver of Qt SQL is not installed"));
        return false;
    }
    const QString file = where_.local_file;
    db.setDatabaseName(file);
    // Waits up to 3000 ms for a lock held by another connection before failing.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        report(sql_failure(file + QStringLiteral(" cannot be opened"), db));
        return false;
    }
    sql_statement setup(db);
    // Reading first: a file that is no database, or is newer, is refused before
    // anything could be written to it.
    const bool readable = setup.run(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    QString problem;
    if (!readable) {
        problem = setup.failure(QStringLiteral("not a usable database"));
    } else {
        const int version = stored_attempt_schema_version(db, &problem);
        if (problem.isEmpty() && version > attempt_schema_version) {
            problem = newer_schema_problem(version);
        }
    }
    // WAL and full sync are set only once the file is known to be usable, so a refused file is
    // never changed by them.
    if (problem.isEmpty() && (!setup.run(QStringLiteral("PRAGMA journal_mode=WAL")) ||
                              !setup.run(QStringLiteral("PRAGMA synchronous=FULL")))) {
        problem = setup.failure(QStringLiteral("cannot be set up"));
    }
    if (problem.isEmpty()) {
        const schema_check check = prepare_attempt_schema(db);
        problem = check.problem;
    }
    // The setup query is finished before any close, so no active statement holds the connection.
    setup.query().finish();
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
    QSqlDatabase db = named_connection(server_name_, QStringLiteral("QPSQL"));
    if (!db.isValid()) {
        report(QStringLiteral("the PostgreSQL driver of Qt SQL is not installed"));
        return false;
    }
    // A host that starts with "/" is the folder of the server's Unix socket.
    const QString host = QUrl::fromPercentEncoding(url.host(QUrl::FullyEncoded).toLatin1());
    const QString socket = QUrlQuery(url).queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    db.setHostName(socket.isEmpty() ? host : socket);
    // With no port in the address, url.port() is -1 and the driver's default port is kept.
    if (url.port() > 0) {
        db.setPort(url.port());
    }
    // The path without its leading "/" names the database, so /quiz gives quiz.
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    // No password here: libpq reads PGPASSWORD or the password file itself.
    db.setConnectOptions(QStringLiteral("connect_timeout=3"));
    if (!db.open()) {
        report(sql_failure(QStringLiteral("the progress server cannot be reached"), db));
        return false;
    }
    // A server whose schema is newer, unreadable or fails to migrate is closed again and reported.
    const schema_check check = prepare_attempt_schema(db);
    if (!check.ok) {
        db.close();
        report(QStringLiteral("the progress server: ") + check.problem);
        return false;
    }
    server_open_ = true;
    return true;
}

// Resets the remembered state so the next open_server reconnects and checks the schema again.
void attempt_store::close_server() {
    if (QSqlDatabase::contains(server_name_)) {
        QSqlDatabase::database(server_name_, false).close();
    }
    server_open_ = false;
}

// Clears the last problem first, so problem_ afterwards tells only about this open. With a server
// configured, false means the server failed even if the local outbox opened.
bool attempt_store::open() {
    problem_.clear();
    if (where_.server.isEmpty()) {
        return open_local();
    }
    if (!open_server()) {
        open_local(); // the outbox
        return false;
    }
    // A successful server open sends any attempts waiting locally.
    send_outbox();
    return true;
}

// With a server, it first sends the outbox, then writes to the server, and on failure falls back
// to the local file with an outbox entry. recorded is true only when the server took the attempt,
// and kept_locally only when the fallback did. Without a server, recorded means the local write
// succeeded.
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
            // The connection is dropped so that the next call reconnects.
            close_server();
            report(QStringLiteral("the progress server: ") + problem);
        }
        // The server's problem stays in the outcome even when the local copy succeeds.
        outcome.problem = problem_;
        if (open_local()) {
            // Passing true puts the attempt in the outbox, where it waits for the next successful
            // server contact.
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

// Gives 0 both for an empty outbox and when the file cannot be opened or the count fails. Opening
// can create the local file.
int attempt_store::outbox_size() {
    if (!open_local()) {
        return 0;
    }
    sql_statement count(QSqlDatabase::database(local_name_, false));
    return count.run(QStringLiteral("SELECT COUNT(*) FROM outbox")) && count.next()
               ? count.query().value(0).toInt()
               : 0;
}

int attempt_store::send_outbox() {
    // The exists check keeps a store with a server from creating a local database just to find an
    // empty outbox.
    if (where_.server.isEmpty() || !QFile::exists(where_.local_file) || !open_local() || !open_server()) {
        return 0;
    }
    QSqlDatabase local = QSqlDatabase::database(local_name_, false);
    std::vector<attempt_record> waiting;
    // Waiting attempts are read with their questions, oldest finish first, because write_attempt
    // needs every row again.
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
            // A server failure stops the run, and the remaining attempts stay queued for a later
            // call.
            break;
        }
        sql_statement sent_one(local);
        // Each delete is its own statement, so the outbox shrinks by one entry per attempt the
        // server took.
        if (!sent_one.run(QStringLiteral("DELETE FROM outbox WHERE attempt_uuid = ?"), {a.attempt_uuid})) {
            report(sent_one.failure(where_.local_file + QStringLiteral(": the outbox cannot be updated")));
            break;
        }
        ++sent;
    }
    // The count of attempts sent in this call only.
    return sent;
}

// Attempts are ordered by finish time, with the UUID breaking ties. The server is read after the
// outbox is sent; if that read fails, the connection is dropped and the local file is read
// instead, and it holds only attempts once kept locally.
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
        // Rows already read by the failed server query are discarded before the local read.
        out.clear();
    }
    if (open_local()) {
        read_attempts(QSqlDatabase::database(local_name_, false), where, values, with_questions, out);
    }
    return out;
}

// Clears the server when one is configured, and the local file too. false when either clear fails,
// or when there is no server and the local file cannot be opened.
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
    // With a server, the local file is cleared only if it already exists, so no empty file is
    // created for it.
    if ((where_.server.isEmpty() || QFile::exists(where_.local_file)) && open_local()) {
        const QString problem =
            delete_student(QSqlDatabase::database(local_name_, false), student, part_number, exam_option);
        if (!problem.isEmpty()) {
            report(where_.local_file + QStringLiteral(": ") + problem);
            ok = false;
        }
    } else if (where_.server.isEmpty()) {
        // Without a server, a local file that cannot be opened counts as failure; with a server, a
        // missing local file is not one.
        ok = false;
    }
    return ok;
}

// The server when configured and reachable, else the local file, else nothing; unlike the other
// server reads, this does not send the outbox.
std::optional<QSqlDatabase> attempt_store::database_in_use() {
    if (!where_.server.isEmpty() && open_server()) {
        return QSqlDatabase::database(server_name_, false);
    }
    if (open_local()) {
        return QSqlDatabase::database(local_name_, false);
    }
    return std::nullopt;
}

// false both when the report was not imported and when no database opens or the query fails.
bool attempt_store::report_imported(const QString& student, const QString& part_number, int exam_option) {
    const std::optional<QSqlDatabase> db = database_in_use();
    if (!db) {
        return false;
    }
    sql_statement select(*db);
    return select.run(
               QStringLiteral("SELECT 1 FROM imported_reports WHERE student = ? AND part_number = ? AND "
                              "exam_option = ?"),
               {student, part_number, exam_option}) &&
           select.next();
}

bool attempt_store::mark_report_imported(const QString& student, const QString& part_number,
                                         int exam_option) {
    const std::optional<QSqlDatabase> db = database_in_use();
    if (!db) {
        return false;
    }
    sql_statement insert(*db);
    // ON CONFLICT DO NOTHING lets a second mark succeed without adding a row.
    return insert.run(
        QStringLiteral("INSERT INTO imported_reports (student, part_number, exam_option) VALUES (?, ?, ?) "
                       "ON CONFLICT DO NOTHING"),
        {student, part_number, exam_option});
}

// With the server unreachable, database_in_use falls back to the local file's review states.
std::vector<keyed_review_card> attempt_store::review_cards(const QString& student,
                                                           const QString& part_number) {
    if (!where_.server.isEmpty() && open_server()) {
        send_outbox(); // the server's states include what waited here
    }
    const std::optional<QSqlDatabase> db = database_in_use();
    // Empty when no database can be opened.
    return db ? review_state_store(*db).cards(student, part_number) : std::vector<keyed_review_card>();
}

} // namespace zelto
