/*
 * Builds the HTML answer page for the current question. compose_answer_body copies the question at
 * quiz_state.current_slot into quiz_state.current, points its pictures at the data folder, sets
 * last_grade and puts the verdict above or below the text. answer_page then reads
 * quiz_state.current to add the style, the QID line, exhibits, diagrams and the tutor, so it must
 * run after compose_answer_body. answer_document closes the page. web_link_in and
 * feedback_mail_target derive addresses from the same state and test_info.
 */
#include "review/answer_page.h"

#include "quiz/question_page.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "quiz/simulator_markers.h"
#include "shell/basic_text.h"
#include "shell/document_helpers.h"
#include "shell/program_folders.h"
#include "shell/settings.h"
#include "shell/site_address.h"

#include <QUrl>

#include <algorithm>

namespace zelto {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QChar quote = QLatin1Char('"');

// Slots count from 1, so slot 1 gives "A" and slot 3 gives "C", matching the loops that run from 1
// to answer_slots.
QString letter(int slot) {
    return QString(QChar(QLatin1Char('A').unicode() + slot - 1));
}

// Blank names never count. Otherwise ".TXT" anywhere in the name, in any case, is enough:
// "notes.txt" and "a.TXT.bak" both match.
bool names_text_exhibit(const QString& exhibit) {
    return !trim_blanks(exhibit).isEmpty() && exhibit.contains(QLatin1String(".TXT"), Qt::CaseInsensitive);
}

// The verdict line V: what the student answered and the correct answer(s).
QString verdict(const question_rec& q) {
    QString v;
    // Only a grade of 1 reads as correct; 99, which compose_answer_body sets for status 2, and any
    // other value give the "Incorrect" branch.
    if (quiz_state.last_grade == 1) {
        v = QStringLiteral("Correct.<br>The answer(s): ");
    } else {
        const int slot = quiz_state.current_slot;
        // The bounds check leaves the student's answer empty when current_slot lies outside
        // 0..question_slots.
        const QString chosen =
            slot >= 0 && slot <= question_slots ? quiz_state.chosen_letters[slot].toHtmlEscaped() : QString();
        v = QStringLiteral("Incorrect.  Your answer was: ") + chosen +
            QStringLiteral("<br>The correct answer(s): ");
    }
    // A fill-in question shows its expected text from answers[1] instead of letters.
    if (is_fill_in(q)) {
        return v + q.answers[1];
    }
    // Each slot with correct[i] == 1 appends a blank and its letter. With slots 1 and 3 correct,
    // the line ends "The answer(s):  A C".
    for (int i = 1; i <= answer_slots; ++i) {
        if (q.correct[i] == 1) {
            v += QLatin1Char(' ') + letter(i);
        }
    }
    return v;
}

QString style_block() {
    // Body and table text get the same point size. answer_page raises a size below 1 to 12 before
    // this runs.
    const QString size = number_text(quiz_state.font_size);
    return crlf + QStringLiteral("<style>") + crlf + QStringLiteral("BODY{font-size:") + size +
           QStringLiteral(" pt}") + crlf + QStringLiteral("TABLE{font-size:") + size +
           QStringLiteral(" pt}") + crlf + QStringLiteral("BODY{font-family:") + quiz_state.font_name +
           QStringLiteral("}") + crlf + QStringLiteral("</style>") + crlf;
}

QString exhibit_links(const question_rec& q) {
    QString links;
    // Only slots that name a text exhibit get a link. Slot 2 gives the id "Exhibit2" and the text
    // "Exhibit # 2". The onclick calls myfunction from link_script.
    for (int k = 1; k <= attachment_slots; ++k) {
        if (names_text_exhibit(q.exhibits[k])) {
            links += crlf + QStringLiteral("<hr><a href=") + quote +
                     QStringLiteral("javascript:; void(' ');") + quote + QStringLiteral("id=") + quote +
                     QStringLiteral("Exhibit") + QString::number(k) + quote +
                     QStringLiteral("onclick=myfunction()>Exhibit # ") + number_text(k) +
                     QStringLiteral(" Click Here</a><br>");
        }
    }
    return links;
}

// Every diagram slot that is not an exercise marker is a picture here, device models
// and the task-simulator marker included.
QString diagram_pictures(const question_rec& q) {
    QString pictures;
    for (int k = 1; k <= attachment_slots; ++k) {
        const QString& name = q.diagrams[k];
        // Blank slots and exercise markers are skipped. The name is appended to data_folder as it
        // stands.
        if (trim_blanks(name).isEmpty() || is_exercise_marker(name)) {
            continue;
        }
        pictures += crlf + QStringLiteral("<hr>Diagram ") + number_text(k) + QStringLiteral("<br>") + crlf +
                    QStringLiteral("<img src=") + quote + program_folders.data_folder + name + quote +
                    QStringLiteral("><p>");
    }
    return pictures;
}

QString tutor_block(const question_rec& q) {
    // Without a tutor clip the page has no tutor section at all.
    if (trim_blanks(q.tutor_clip).isEmpty()) {
        return QString();
    }
    const QString address = tutor_clip_address(q.tutor_clip);
    // A nonzero embed option gives an inline player plus a fallback link to the player download
    // page. Zero gives a plain link that opens the clip address in a new window.
    if (quiz_state.options.embed_media_player != 0) {
        return crlf + QStringLiteral("<hr>Click the Play Button to Start the Online Tutor<br><br>") + crlf +
               build_media_player(address) + crlf + QStringLiteral("<br><p align=") + quote +
               QStringLiteral("center") + quote + QStringLiteral(">") + crlf + QStringLiteral("<a target=") +
               quote + QStringLiteral("_blank") + quote + QStringLiteral(" href=") + quote +
               media_player_download_page() + quote + QStringLiteral(">") + crlf +
               QStringLiteral("Click Here</a> If You Cannot See the Online Tutor</p>") + crlf;
    }
    return QStringLiteral("<hr>") + crlf + QStringLiteral("<a target=") + quote + QStringLiteral("_blank") +
           quote + QStringLiteral(" href=") + quote + address + quote + QStringLiteral("> ") + crlf +
           QStringLiteral("Click Here to View the Online Tutor</a>") + crlf;
}

// This defines myfunction, which every exhibit link calls; it only returns 0.
QString link_script() {
    return QStringLiteral("<script language=javascript>") + crlf + QStringLiteral("function myfunction()") +
           crlf + QStringLiteral("{") + crlf + QStringLiteral("return 0;") + crlf + QStringLiteral("};") +
           crlf + QStringLiteral("</script>") + crlf;
}

// A value for the web-mail form: "#" becomes "_" as the form has always received it,
// then the whole value is percent-encoded so that it stays one value.
QString form_value(QString value) {
    return url_value(value.replace(QLatin1Char('#'), QLatin1Char('_')));
}

} // namespace

bool is_exercise_marker(const QString& diagram_slot_1) {
    // A Windows-task marker is not an exercise. Its slot is still shown as a picture, and its
    // answer page keeps the full body.
    const simulator_kind kind = simulator_kind_of_marker(diagram_slot_1);
    return kind != simulator_kind::none && kind != simulator_kind::windows_task;
}

QString compose_answer_body() {
    // An out-of-range slot keeps whatever quiz_state.current already holds, and rewrites its
    // pictures again.
    const int slot = quiz_state.current_slot;
    if (slot >= 0 && slot <= question_slots) {
        // The picture rewriting below works on this copy, so the question_table entry keeps its
        // own text.
        quiz_state.current = question_table[slot];
    }
    question_rec& q = quiz_state.current;
    const QString& folder = program_folders.data_folder;
    q.question = with_first_picture_in(q.question, folder);
    for (int i = 1; i <= answer_slots; ++i) {
        q.answers[i] = with_first_picture_in(q.answers[i], folder);
    }
    q.explanation = with_first_picture_in(q.explanation, folder);

    // Any status other than 1 or 2 leaves last_grade as it was, and that earlier value then
    // decides the verdict.
    if (q.status == 1) {
        quiz_state.last_grade = 1;
    } else if (q.status == 2) {
        quiz_state.last_grade = 99;
    }

    // The verdict is built only after last_grade is set, because it reads it.
    const QString v = verdict(q);
    QString body = QStringLiteral("<br><br>") + q.question;
    // Only non-blank answer slots are listed, each under its own slot letter. A blank slot 2
    // therefore shows A and then C.
    if (!is_fill_in(q)) {
        for (int i = 1; i <= answer_slots; ++i) {
            if (!trim_blanks(q.answers[i]).isEmpty()) {
                body += QStringLiteral("<br>") + letter(i) + QStringLiteral(".)  ") + q.answers[i];
            }
        }
    }
    body += QStringLiteral("<br><br><br>") + q.explanation + QStringLiteral("<br><br>") + q.reference;
    // Only put_answer "bottom" puts the verdict after the reference; any other value puts it in
    // front.
    if (test_info.put_answer == QLatin1String("bottom")) {
        body += QStringLiteral("<br><br><br>") + v;
    } else {
        body = v + body;
    }
    // For an exercise marker the whole body is replaced, which drops the question, the answers and
    // the verdict built above.
    if (is_exercise_marker(q.diagrams[1])) {
        body = q.explanation + QStringLiteral("<br><br>") + q.reference;
    }
    return body;
}

QString answer_page(const QString& body) {
    // The raised size is stored in quiz_state, so later pages keep it.
    if (quiz_state.font_size < 1) {
        quiz_state.font_size = 12;
    }
    const question_rec& q = quiz_state.current;
    return style_block() + body + QStringLiteral("<br><br> QID: ") + QString::number(q.question_id) +
           QLatin1Char(' ') + test_info.test_title + QStringLiteral(" v") + test_info.release +
           exhibit_links(q) + diagram_pictures(q) + tutor_block(q) + link_script();
}

QString answer_document(const QString& page) {
    // page_script has to open the document, because only the closing tags are added here.
    return quiz_state.page_script + page + QStringLiteral("</body></html>");
}

QString web_link_in(const QString& body) {
    const QString upper = body.toUpper();
    const qsizetype start =
        std::max(upper.lastIndexOf(QLatin1String("HTTP://")), upper.lastIndexOf(QLatin1String("HTTPS://")));
    if (start < 0) {
        return QString();
    }
    qsizetype end = start;
    // Tabs do not end the link; only a blank, CR, LF or "<" does.
    while (end < body.size()) {
        const QChar c = body[end];
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QLatin1Char('<')) {
            break;
        }
        ++end;
    }
    return trim_blanks(body.mid(start, end - start));
}

QString feedback_mail_target() {
    const question_rec& q = quiz_state.current;
    const QString subject = test_info.product_code + QLatin1Char(' ') + test_info.test_name +
                            QStringLiteral(" QuestionID=") + QString::number(q.question_id) +
                            QStringLiteral("  (v") + test_info.release + QStringLiteral(") ");
    // Every mail_type except "outlook" sends the student to the web-mail form on site_url.
    if (quiz_state.mail_type != QLatin1String("outlook")) {
        const QString email = get_setting(setting::student_email);
        return site_url() + QStringLiteral("/promo/email/zeltomail.asp?author=") +
               form_value(test_info.author_contact) + QStringLiteral("&email=") + form_value(email) +
               QStringLiteral("&subj=") + form_value(subject);
    }
    // The recipient keeps its "@"; everything else that is not plain is encoded.
    return QStringLiteral("mailto:") +
           QString::fromLatin1(QUrl::toPercentEncoding(test_info.author_contact, "@")) +
           QStringLiteral("?subject=") + url_value(subject) + QStringLiteral("&cc=") +
           url_value(quiz_state.feedback_address) + QStringLiteral("&BODY=") +
           url_value(QStringLiteral("Remember that answers are listed in random order."));
}

} // namespace zelto
