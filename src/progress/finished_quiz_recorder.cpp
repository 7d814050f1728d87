/*
 * Holds the one attempt store of a run and the calls the quiz makes on it. progress_records()
 * builds and opens the store lazily from the list given to set_progress_arguments. That call drops
 * any store already built, so the next use follows the new list. Recording, resetting, listing and
 * due-review lookups all reach the database through that store, and recording and listing first
 * import the student's history report once.
 */
#include "progress/finished_quiz_recorder.h"

#include "content/progress_facts.h"
#include "content/records.h"
#include "progress/attempt_database_choice.h"
#include "progress/attempt_from_quiz.h"
#include "progress/history_import.h"
#include "progress/tracking_pause.h"
#include "quiz/quiz_state.h"
#include "review/history_report.h"
#include "shell/error_log.h"
#include "shell/services.h"
#include "shell/student_name.h"

#include <QCoreApplication>

#include <memory>

namespace zelto {

namespace {

QStringList& arguments() {
    static QStringList list;
    return list;
}

// The guarded initialiser below runs only on the first call, so the post routine that drops the
// store is registered exactly once.
std::unique_ptr<attempt_store>& records() {
    static std::unique_ptr<attempt_store> store;
    // The store closes its connections with the application: left to the end of the
    // process it would reach for QtSql's connection list after QtSql has ended.
    static const bool closed_with_application = [] {
        qAddPostRoutine([] { records().reset(); });
        return true;
    }();
    Q_UNUSED(closed_with_application);
    return store;
}

QString& choice_problem() {
    static QString problem;
    return problem;
}

} // namespace

void set_progress_arguments(const QStringList& list) {
    arguments() = list;
    records().reset();
}

attempt_store& progress_records() {
    if (!records()) {
        QString problem;
        // A problem in choosing the database is logged here and kept in choice_problem(), because
        // progress_tracking_problem() falls back to it.
        records() = std::make_unique<attempt_store>(chosen_attempt_database(arguments(), &problem));
        if (!problem.isEmpty()) {
            choice_problem() = problem;
            log_error(QStringLiteral("Progress tracking"), QString(),
                      run_error(error_number::invalid_call, problem));
        }
        // The result of open() is not checked: a failure leaves problem() set, and
        // progress_tracking_problem() reports it.
        records()->open();
    }
    return *records();
}

QString progress_tracking_problem() {
    // Calling this builds and opens the store if none exists yet. The store's own problem takes
    // precedence over a problem in choosing the database.
    const QString problem = progress_records().problem();
    return problem.isEmpty() ? choice_problem() : problem;
}

void record_finished_quiz() {
    ignore_failure([] {
        attempt_store& store = progress_records();
        const QString student = quiz_state.student_name.trimmed();
        // The report import runs before the new attempt is stored, so the first quiz recorded for
        // a student and exam also brings in that student's earlier history.
        import_history_report_once(store, history_report_name(), student, test_info.part_number,
                                   loaded_exam_option);
        quiz_context context;
        context.exam_option = loaded_exam_option;
        context.finished = services().clock().now();
        context.pass_percent = exam_pass_percent;
        remember_record_outcome(store.record(attempt_from_quiz(context)));
    });
}

void reset_records_of_current_student() {
    progress_records().reset_student(quiz_state.student_name.trimmed(), test_info.part_number,
                                     loaded_exam_option);
}

std::vector<attempt_record> progress_of_current_student() {
    attempt_store& store = progress_records();
    const QString student = quiz_state.student_name.trimmed();
    import_history_report_once(store, history_report_name(), student, test_info.part_number,
                               loaded_exam_option);
    return store.attempts(student, test_info.part_number, loaded_exam_option, true);
}

due_review questions_due_for_review(const QString& typed_name, QDate date) {
    QHash<QString, int> slot_of_key;
    // Slots start at 1 and stop at the smaller of the exam's question count and question_slots.
    // Empty keys are skipped, and a key found in two slots maps to the later one.
    for (int slot = 1; slot <= test_info.question_count && slot <= question_slots; ++slot) {
        if (!question_keys[slot].isEmpty()) {
            slot_of_key.insert(question_keys[slot], slot);
        }
    }
    // Normalised and then trimmed, like the name a finished quiz records, so the same student's
    // review cards are found.
    const QString student = normalised_student_name(typed_name).trimmed();
    return due_for_review(progress_records().review_cards(student, test_info.part_number), slot_of_key, date);
}

} // namespace zelto
