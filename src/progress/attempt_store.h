#pragma once

#include "progress/attempt_record.h"
#include "spaced_review/review_state_store.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

// The attempt records: a SQLite file in the working folder, or a shared PostgreSQL
// server with the local file as its outbox. A database that cannot be used never
// stops a quiz: every operation reports what went wrong, and the error log gets one
// line per new problem.
namespace zelto {

inline constexpr const char* default_attempt_file = "zelto.sqlite";

struct attempt_database {
    QString local_file = QString::fromLatin1(default_attempt_file);
    // "" for the local file only; otherwise a PostgreSQL address
    // postgresql://user@host:port/database (the password comes from the PostgreSQL
    // password file or PGPASSWORD, never from here).
    QString server;
};

struct record_outcome {
    bool recorded = false;     // on the server, or in the local file when there is none
    bool kept_locally = false; // the server was out of reach: waiting in the outbox
    QString problem;           // "" when all went well
};

class attempt_store {
  public:
    explicit attempt_store(attempt_database where = {});
    ~attempt_store();
    attempt_store(const attempt_store&) = delete;
    attempt_store& operator=(const attempt_store&) = delete;

    // Opens the database, creating a missing local file and migrating older schemas.
    // False when progress tracking is paused; problem() says why.
    bool open();
    QString problem() const { return problem_; }

    // The attempt with its questions and categories, in one transaction with the
    // review state of each graded question (wrong: again, right: good, or hard when
    // much slower than the quiz's median). An attempt whose UUID is already stored is
    // not stored again, and its answers are not reviewed again.
    record_outcome record(const attempt_record& attempt);

    // Sends what waits in the outbox to the server; the number sent.
    int send_outbox();
    int outbox_size();

    // The student's attempts of an exam, oldest first, with categories (and questions
    // when asked for).
    std::vector<attempt_record> attempts(const QString& student, const QString& part_number, int exam_option,
                                         bool with_questions = false);

    // The student's spaced-review state of every question reviewed in an exam (the
    // server's, or the local file's while the server is out of reach).
    std::vector<keyed_review_card> review_cards(const QString& student, const QString& part_number);

    // Removes the student's records of that exam (local file and server), with the
    // review states of the questions those attempts asked.
    bool reset_student(const QString& student, const QString& part_number, int exam_option);

    // The earlier history report of a student and exam has been imported.
    bool report_imported(const QString& student, const QString& part_number, int exam_option);
    bool mark_report_imported(const QString& student, const QString& part_number, int exam_option);

  private:
    bool open_local();
    bool open_server();
    void close_server();
    void report(const QString& problem);
    // The server when one is named and reachable, else the local file; none when
    // neither opens.
    std::optional<QSqlDatabase> database_in_use();

    attempt_database where_;
    QString local_name_;
    QString server_name_;
    bool local_open_ = false;
    bool server_open_ = false;
    QString problem_;
    QString logged_problem_;
};

} // namespace zelto
