#include "review/history_report.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/results_file.h"
#include "review/results_summary.h"
#include "shell/basic_text.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/file_replace.h"
#include "shell/file_update_lock.h"
#include "shell/services.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace zelto {

namespace {

QString header_line() {
    return QStringLiteral("<html><center><h2> History Report for ") + quiz_state.student_name +
           QStringLiteral(" </h2><h3> ") + test_info.test_title +
           QStringLiteral(" </h3></center>Best Possible Result 100%<hr align=left width=100% size=15 NOSHADE "
                          "COLOR=RED><hr><p>&nbsp;</p></html>");
}

// "Quiz A".."Quiz D"; the all-questions run, the final exam and the review of due
// questions carry their own names.
QString entry_heading() {
    static const char* const labels[] = {"",       "Quiz A",        "Quiz B",     "Quiz C",
                                         "Quiz D", "All Questions", "Final Exam", "Due for Review"};
    const int choice = quiz_state.quiz_choice;
    const QString label = choice >= 1 && choice <= due_review_choice ? QString::fromLatin1(labels[choice])
                                                                     : QStringLiteral("Quiz ");
    return QStringLiteral("<p><b> ") + label + QStringLiteral(" - Results:</b><br>");
}

QString entry_line(const QStringList& texts, const QStringList& names) {
    const int length = quiz_state.quiz_length;
    const int percent = whole_percent(quiz_state.right_count, length);
    const QDateTime now = services().clock().now();
    QString line = entry_heading() + number_text(percent) + QStringLiteral("%&nbsp;&nbsp;") +
                   QLatin1Char('(') + QString::number(quiz_state.right_count) + QLatin1Char('/') +
                   QString::number(length) + QLatin1Char(')') +
                   QStringLiteral("&nbsp;&nbsp;-&nbsp;&nbsp;Date: ") +
                   QLocale::system().dayName(now.date().dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
                   general_date_text(now) + QStringLiteral("<hr align=left width=") +
                   QString::number(percent) + QStringLiteral("% size=15 NOSHADE COLOR=NAVY>");
    if (quiz_state.time_ran_out) {
        // Inside the entry's one line, after its bar: readers of the line before it
        // see the same entry as ever.
        line += QStringLiteral("<i>Time expired: graded as far as answered.</i><br>");
    }
    if (!texts.isEmpty()) {
        line += QStringLiteral(
            "<b> Module Results:</b><table border=0 cellpadding=0 cellspacing=0 "
            "style=\"border-collapse: collapse\" bordercolor=#111111 width=50% id=AutoNumber1> "
            "<tr> <td width=50 align=center><u>&nbsp;% </u></td>   <td><u>&nbsp;Exam Module "
            "</u></td></tr>");
        for (qsizetype i = 0; i < texts.size(); ++i) {
            line += QStringLiteral("<tr><td  align=center>") + texts[i] + QStringLiteral("</td><td>") +
                    names.value(i) + QStringLiteral("</td></tr>");
        }
        line += QStringLiteral("</table><p>&nbsp;</p>");
    }
    return line;
}

QByteArray to_file_text(const QString& text) {
    return text.toUtf8();
}

// Every file of the student that a reset deletes.
QStringList student_history_files() {
    QStringList files{results_file_name(), history_report_name()};
    const QString earlier = earlier_results_file_name();
    if (!earlier.isEmpty()) {
        files << earlier;
    }
    return files;
}

} // namespace

QString history_report_name() {
    return QStringLiteral("history.") + test_info.part_number + QLatin1Char('.') + student_name_for_files() +
           QStringLiteral(".htm");
}

void save_history(const QStringList& category_score_texts, const QStringList& category_score_names) {
    const QString report = history_report_name();
    // Another copy of the program finishing a quiz of the same student waits here, so
    // that neither replaces the report with one built before the other's entry.
    const file_update_lock lock(report);

    // The report as it is, or the header alone for a student's first quiz. A report
    // that is there but cannot be read is left alone (file_error): writing the new one
    // from anything else would lose the student's earlier entries. A link in its place
    // is not followed: the file it points to is never read or written.
    const std::optional<QByteArray> existing = read_file_unless_link(report);
    const QByteArray old_report = existing ? *existing : to_file_text(header_line()) + "\r\n";

    // The scratch copy "temp.hist" of the earlier report, left on disk, the owner's alone.
    ignore_failure([&] { replace_file(QStringLiteral("temp.hist"), old_report, file_access::owner_only); });

    // The report: the header, the new entry, then every earlier entry. It
    // replaces the old report only once it is complete, so a failure at any point
    // leaves the old report as it was.
    const qsizetype first_end = old_report.indexOf('\n');
    QByteArray header = first_end < 0 ? old_report : old_report.left(first_end + 1);
    if (!header.endsWith('\n')) {
        header += "\r\n";
    }
    // The earlier entries are written from the report as read, not copied again.
    const QByteArrayView rest =
        first_end < 0 ? QByteArrayView() : QByteArrayView(old_report).sliced(first_end + 1);
    const QByteArray entry = to_file_text(entry_line(category_score_texts, category_score_names));
    replace_file(report, {header, entry, "\r\n", rest});
}

void view_history(QObject* owner) {
    const QString report = history_report_name();
    if (!QFile::exists(report)) {
        services().dialogs().message(QStringLiteral("No history found for user ") + quiz_state.student_name +
                                         QStringLiteral(".  Please take a quiz first and try again."),
                                     buttons::ok);
        return;
    }
    open_document(owner, file_address(QFileInfo(report).absoluteFilePath()), show_maximized);
}

void reset_history(const std::function<void()>& clear_student_records) {
    const QString name = quiz_state.student_name;
    if (services().dialogs().message(QStringLiteral("Are you sure you want to clear all history for user ") +
                                         name + QLatin1Char('?'),
                                     buttons::yes_no, QStringLiteral("Clear History?")) == answer::no) {
        services().dialogs().message(QStringLiteral("History NOT cleared."), buttons::ok);
        return;
    }
    QStringList left;
    for (const QString& file : student_history_files()) {
        const file_update_lock lock(file);
        if (!QFile::remove(file) && QFileInfo::exists(file)) {
            left << file;
        }
    }
    ignore_failure([] { read_results_file(); });
    if (clear_student_records) {
        ignore_failure(clear_student_records);
    }
    if (!left.isEmpty()) {
        const QString cause = QStringLiteral("%1 could not be deleted").arg(left.join(QStringLiteral(", ")));
        log_error(QStringLiteral("reset_history()"), QStringLiteral("pick_a_quiz"),
                  file_error(error_number::permission_denied, left.first(), cause));
        services().dialogs().message(
            name + QStringLiteral(" history could not be cleared: ") + cause + QLatin1Char('.'), buttons::ok);
        return;
    }
    services().dialogs().message(name + QStringLiteral(" history has been cleared."), buttons::ok);
}

} // namespace zelto
