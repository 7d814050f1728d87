/*
 * Turns an old HTML history report into attempt records and stores them once per student and exam.
 * Each line after the first is matched against an entry pattern. A matching line gives one
 * attempt, with its category results taken from the same line, and any other line is skipped.
 * import_history_report_once asks the store whether the import is done, records each attempt, and
 * marks the import done only when none failed.
 */
#include "progress/history_import.h"

#include "progress/attempt_store.h"
#include "quiz/quiz_state.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUuid>

namespace zelto {

namespace {

// The system's date and time form as the report's entries were written in it.
QDateTime entry_time(const QString& text) {
    const QLocale locale = QLocale::system();
    // Qt's time-zone field 't' is removed from the long time format before parsing.
    const QString time_format = locale.timeFormat(QLocale::LongFormat).remove(QLatin1Char('t')).trimmed();
    // The first space-separated word, the weekday, is dropped. The rest must match the short date
    // format, a space, then that time format.
    const QString without_weekday = text.section(QLatin1Char(' '), 1).trimmed();
    QDateTime when = locale.toDateTime(without_weekday, locale.dateFormat(QLocale::ShortFormat) +
                                                            QLatin1Char(' ') + time_format);
    // A two-digit year is read into the 1900s, so one that lands before 1970 is moved a century
    // later.
    if (when.isValid() && when.date().year() < 1970) {
        when = when.addYears(100); // a two-digit year
    }
    return when;
}

int quiz_choice_of(const QString& label) {
    // "Quiz A" to "Quiz D" give 1 to 4 from the letter. A bare "Quiz " label fails the length
    // check, matches no other label and so gives 0, with kind "Quiz" and no letter.
    if (label.startsWith(QLatin1String("Quiz ")) && label.size() == 6) {
        return label.at(5).unicode() - 'A' + 1;
    }
    if (label == QLatin1String("All Questions")) {
        return 5;
    }
    if (label == QLatin1String("Due for Review")) {
        return due_review_choice;
    }
    return label == QLatin1String("Final Exam") ? 6 : 0;
}

} // namespace

std::vector<attempt_record> attempts_from_history_report(const QByteArray& report, const QString& student,
                                                         const QString& part_number, int exam_option,
                                                         const QDateTime& fallback) {
    // The score may be negative. The entry must start the trimmed line, and the date is the
    // shortest text before "<hr align=left".
    static const QRegularExpression entry(QStringLiteral(
        "^<p><b> (Quiz [A-D]|Quiz |All Questions|Final Exam|Due for Review) - Results:</b><br> "
        "?(-?\\d+)%&nbsp;&nbsp;\\((\\d+)/"
        "(\\d+)\\)&nbsp;&nbsp;-&nbsp;&nbsp;Date: (.*?)<hr align=left"));
    static const QRegularExpression category(
        QStringLiteral("<tr><td  align=center> *(\\d+)% \\((\\d+)/(\\d+)\\)</td><td>(.*?)</td></tr>"));
    static const QUuid import_namespace(QStringLiteral("{6d1f3c52-8a4e-4e1b-9c35-1f0b8e2a7d44}"));

    QList<QByteArray> lines = report.split('\n');
    if (!lines.isEmpty()) {
        // The first line is never parsed, even if it holds an entry.
        lines.removeFirst(); // the header
    }
    std::vector<attempt_record> out;
    int newer = 0;
    for (const QByteArray& raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch()) {
            continue;
        }
        attempt_record a;
        // The UUID is name-based (version 5): the same student, part, option and trimmed line
        // always give the same UUID, so two identical lines give one UUID.
        a.attempt_uuid = QUuid::createUuidV5(import_namespace,
                                             student + QLatin1Char('\n') + part_number + QLatin1Char('\n') +
                                                 QString::number(exam_option) + QLatin1Char('\n') + line)
                             .toString(QUuid::WithoutBraces);
        a.student = student;
        a.part_number = part_number;
        a.exam_option = exam_option;
        const QString label = m.captured(1);
        a.quiz_choice = quiz_choice_of(label);
        a.quiz_kind = a.quiz_choice >= 1 && a.quiz_choice <= 4 ? QStringLiteral("Quiz") : label.trimmed();
        a.quiz_letter = a.quiz_choice >= 1 && a.quiz_choice <= 4 ? label.right(1) : QString();
        a.mode = QString();
        a.score_percent = m.captured(2).toInt();
        a.right = m.captured(3).toInt();
        a.total = m.captured(4).toInt();
        a.finished = entry_time(m.captured(5));
        if (!a.finished.isValid()) {
            // newer counts the matched entries above this one. With the fallback at T, the third
            // entry gets T less two minutes.
            a.finished = fallback.addSecs(-60 * newer);
        }
        a.finished = a.finished.toUTC();
        a.started = a.finished;
        a.origin = QStringLiteral("history report");
        for (auto it = category.globalMatch(line); it.hasNext();) {
            const QRegularExpressionMatch c = it.next();
            a.categories.push_back({c.captured(4), c.captured(2).toInt(), c.captured(3).toInt()});
        }
        out.insert(out.begin(), a); // the report holds the newest first
        ++newer;
    }
    return out;
}

int import_history_report_once(attempt_store& store, const QString& report_file, const QString& student,
                               const QString& part_number, int exam_option) {
    if (store.report_imported(student, part_number, exam_option)) {
        return 0;
    }
    QFile file(report_file);
    int imported = 0;
    // If the report cannot be opened, nothing is imported but the import is still marked done, so
    // a missing report is not looked for again.
    if (file.open(QIODevice::ReadOnly)) {
        const auto attempts = attempts_from_history_report(file.readAll(), student, part_number, exam_option,
                                                           QFileInfo(file).lastModified().toUTC());
        for (const attempt_record& a : attempts) {
            if (!store.record(a).recorded) {
                // The count covers only this run. Without the mark, report_imported() stays false
                // and the whole report is parsed again.
                return imported; // tried again on the next use
            }
            ++imported;
        }
    }
    store.mark_report_imported(student, part_number, exam_option);
    return imported;
}

} // namespace zelto
