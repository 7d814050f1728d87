/*
 * Tells the student that an exercise cannot be loaded. It writes the failing result first, so the
 * one message can also say when that write failed.
 */
#include "load_failure.h"

#include "result_file.h"
#include "shell/services.h"

namespace zelto::companion {

void report_load_failure(const QString& title, const QString& message, const QString& folder,
                         const QString& file_name, const QString& failure_content) {
    QString text = message;
    const QString problem = write_result_file(folder, file_name, failure_content);
    if (!problem.isEmpty()) {
        text += QStringLiteral("\n\nThe result could not be written either: ") + problem;
    }
    services().dialogs().message(text, buttons::ok, title);
}

} // namespace zelto::companion
