/*
 * Collects the causes of failed saving steps. note logs each failure and keeps its cause once.
 * message joins the kept causes with "; ", and tell_student shows that message only when at least
 * one cause was kept.
 */
#include "review/unsaved_quiz_files.h"

#include "shell/error_log.h"
#include "shell/file_replace.h"
#include "shell/services.h"

namespace zelto {

void unsaved_quiz_files::note(const QString& procedure_text, const run_error& error) {
    log_error(procedure_text, QStringLiteral("quest3"), error);
    const auto* file_failure = dynamic_cast<const file_error*>(&error);
    const QString cause = file_failure != nullptr ? file_failure->cause() : error.description();
    // Repeats are dropped: two steps that fail with the same cause appear once in the message.
    if (!causes_.contains(cause)) {
        causes_ << cause;
    }
}

QString unsaved_quiz_files::message() const {
    return QStringLiteral("Your score history could not be saved: ") + causes_.join(QStringLiteral("; ")) +
           QStringLiteral(". The results of this quiz are shown but not recorded.");
}

void unsaved_quiz_files::tell_student() const {
    if (any()) {
        services().dialogs().message(message(), buttons::ok);
    }
}

} // namespace zelto
