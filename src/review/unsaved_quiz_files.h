#pragma once

#include "shell/run_error.h"

#include <QString>
#include <QStringList>

#include <exception>

namespace zelto {

// The files of a finished quiz (results file, history entry) that could not be
// saved: each failure is written to the error log with its cause as it happens, and
// the student is told once, plainly, when all are done.
class unsaved_quiz_files {
  public:
    // Runs one saving step; its failure is logged under `procedure_text` and kept.
    template <class Step> void save(const QString& procedure_text, Step&& step) {
        try {
            step();
        } catch (const run_error& e) {
            note(procedure_text, e);
        } catch (const std::exception& e) {
            note(procedure_text, run_error(error_number::invalid_call, QString::fromUtf8(e.what())));
        }
    }

    bool any() const { return !causes_.isEmpty(); }
    // "Your score history could not be saved: <causes>. The results of this quiz are
    // shown but not recorded."
    QString message() const;
    // Shows the message (OK) when a step failed; nothing otherwise.
    void tell_student() const;

  private:
    void note(const QString& procedure_text, const run_error& error);

    QStringList causes_;
};

} // namespace zelto
