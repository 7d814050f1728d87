#include "review/history_report.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/results_file.h"
#include "shell/basic_text.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/services.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <cmath>

namespace zelto {

namespace {

QString header_line() {
    return QStringLiteral("<html><center><h2> History Report for ") + quiz_state.student_name +
           QStringLiteral(" </h2><h3> ") + test_info.test_title +
           QStringLiteral(" </h3></center>Best Possible Result 100%<hr align=left width=100% size=15 NOSHADE "
                          "COLOR=RED><hr><p>&nbsp;</p></html>");
}

QString entry_heading() {
    static const char* const labels[] = {"", "A", "B", "C", "D"};
    if (quiz_state.quiz_choice == 5) {
        return QStringLiteral("<p><b> Final Exam - Results:</b><br>");
    }
    const int choice = quiz_state.quiz_choice;
    const QString letter = choice >= 1 && choice <= 4 ? QString::fromLatin1(labels[choice]) : QString();
    return QStringLiteral("<p><b> Quiz ") + letter + QStringLiteral(" - Results:</b><br>");
}

QString entry_line(const QStringList& texts, const QStringList& names) {
    const int length = quiz_state.quiz_length;
    const int percent =
        length > 0
            ? static_cast<int>(std::floor(static_cast<double>(quiz_state.right_count) / length * 100.0))
            : 0;
    const QDateTime now = services().clock().now();
    QString line = entry_heading() + number_text(percent) + QStringLiteral("%&nbsp;&nbsp;") +
                   QLatin1Char('(') + QString::number(quiz_state.right_count) + QLatin1Char('/') +
                   QString::number(length) + QLatin1Char(')') +
                   QStringLiteral("&nbsp;&nbsp;-&nbsp;&nbsp;Date: ") +
                   QLocale::system().dayName(now.date().dayOfWeek(), QLocale::LongFormat) + QLatin1Char(' ') +
                   general_date_text(now) + QStringLiteral("<hr align=left width=") +
                   QString::number(percent) + QStringLiteral("% size=15 NOSHADE COLOR=NAVY>");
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

} // namespace

QString history_report_name() {
    return QStringLiteral("history.") + test_info.part_number + QLatin1Char('.') +
           trim_blanks(quiz_state.student_name) + QStringLiteral(".htm");
}

void save_history(const QStringList& category_score_texts, const QStringList& category_score_names) {
    const QString report = history_report_name();
    const QString scratch = QStringLiteral("temp.hist");

    // 1. The scratch copy: the report as it is, or the header alone.
    ignore_failure([&] {
        QSaveFile copy(scratch);
        if (!copy.open(QIODevice::WriteOnly)) {
            throw run_error(error_number::path_file_access);
        }
        QFile existing(report);
        if (existing.exists()) {
            if (!existing.open(QIODevice::ReadOnly)) {
                throw run_error(error_number::path_file_access);
            }
            copy.write(existing.readAll());
        } else {
            copy.write(to_file_text(header_line()) + "\r\n");
        }
        if (!copy.commit()) {
            throw run_error(error_number::path_file_access);
        }
    });

    // 2. to 5. The report: the header, the new entry, then every earlier entry.
    // Written to a new file that replaces the old one only once it is complete.
    ignore_failure([&] {
        QFile source(scratch);
        if (!source.open(QIODevice::ReadOnly)) {
            throw run_error(error_number::file_not_found);
        }
        const QByteArray all = source.readAll();
        const qsizetype first_end = all.indexOf('\n');
        QByteArray header = first_end < 0 ? all : all.left(first_end + 1);
        const QByteArray rest = first_end < 0 ? QByteArray() : all.mid(first_end + 1);
        if (!header.endsWith('\n')) {
            header += "\r\n";
        }
        QSaveFile out(report);
        if (!out.open(QIODevice::WriteOnly)) {
            throw run_error(error_number::path_file_access);
        }
        out.write(header);
        out.write(to_file_text(entry_line(category_score_texts, category_score_names)) + "\r\n");
        out.write(rest);
        if (!out.commit()) {
            throw run_error(error_number::path_file_access);
        }
    });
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

void reset_history() {
    const QString name = quiz_state.student_name;
    if (services().dialogs().message(QStringLiteral("Are you sure you want to clear all history for user ") +
                                         name + QLatin1Char('?'),
                                     buttons::yes_no, QStringLiteral("Clear History?")) == answer::no) {
        services().dialogs().message(QStringLiteral("History NOT cleared."), buttons::ok);
        return;
    }
    QFile::remove(results_file_name());
    QFile::remove(history_report_name());
    ignore_failure([] { read_results_file(); });
    services().dialogs().message(name + QStringLiteral(" history has been cleared."), buttons::ok);
}

} // namespace zelto
