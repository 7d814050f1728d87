#pragma once

#include "shell/run_error.h"

#include <QDateTime>
#include <QString>

#include <exception>
#include <source_location>
#include <version>

namespace zelto {

// Appends one line for a failure to "error.log" in the working folder and closes
// the file at once. A log that cannot be opened or written drops the line.
void log_error(const QString& procedure_text, const QString& unit, const run_error& error);

// The line as it is written (without the CR LF).
QString error_log_line(const QDateTime& when, const QString& procedure_text, const QString& unit,
                       const run_error& error);

// The system's general date format: short date, a blank, long time.
QString general_date_text(const QDateTime& when);

// Runs the steps of a logging procedure: a step that fails writes one line and the
// next step runs. Any C++ exception counts as a failure of that step.
class logged_steps {
  public:
    logged_steps(QString procedure_text, QString unit)
        : procedure_(std::move(procedure_text)), unit_(std::move(unit)) {}

    template <class Step> void operator()(Step&& step) const {
        try {
            step();
        } catch (const run_error& e) {
            log_error(procedure_, unit_, e);
        } catch (const std::exception& e) {
            log_error(procedure_, unit_, run_error(error_number::invalid_call, QString::fromUtf8(e.what())));
        }
    }

  private:
    QString procedure_;
    QString unit_;
};

// Where a step stands in the source. clang 14 with this standard library has no
// std::source_location (it lacks the builtin the library needs), so the fuzz build
// gets the same two facts from the older builtins.
#if defined(__cpp_lib_source_location)
using source_location = std::source_location;
#else
struct source_location {
    static constexpr source_location current(const char* file = __builtin_FILE(),
                                             unsigned line = __builtin_LINE()) noexcept {
        return {file, line};
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr unsigned line() const noexcept { return line_; }
    const char* file_;
    unsigned line_;
};
#endif

// Writes the line for a failure that is not one of the program's own run errors (a
// fault in the program, such as an index out of range): the procedure text is the
// source file and line of the step, the number 51 (Internal error), the description
// the exception's message.
void log_internal_failure(const source_location& where, const std::exception& failure);

// Runs a step whose failure is ignored: a run error of the program's own skips the
// step without a trace. Any other exception is a fault, so its message goes to the
// error log first; either way the program goes on with the next step.
template <class Step>
void ignore_failure(Step&& step, const source_location& where = source_location::current()) {
    try {
        step();
    } catch (const run_error&) {
    } catch (const std::exception& failure) {
        log_internal_failure(where, failure);
    }
}

} // namespace zelto
