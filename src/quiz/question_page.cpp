/*
 * Builds the HTML body of the question window's page for the question on display, along with the
 * pieces written around it: the page prefix read from q_bottom.ini, the script block that blocks
 * menus and selection, the tab strip, tutor-clip addresses and the embedded media player.
 * build_question_page drives the work. It rewrites picture references in the record, picks the
 * answer inputs and instruction by quiz_state.display_kind, and gathers exhibits, diagrams and the
 * tutor link. It then joins them in a fixed order. The helpers read and write the shared
 * quiz_state: font_size, input_html, option_count, correct_count, letter_labels and options.
 */
#include "quiz/question_page.h"

#include "quiz/question_display.h"
#include "quiz/quiz_state.h"
#include "quiz/simulator_markers.h"
#include "shell/basic_text.h"
#include "shell/program_folders.h"
#include "shell/run_error.h"
#include "shell/site_address.h"

#include <QFile>
#include <QTextStream>

namespace zelto {

namespace {

const QString crlf = QStringLiteral("\r\n");
const QString attachments_notice =
    QStringLiteral("<br><center><b>Please Scroll Down to See Exhibits and/or Diagrams");
const QString tutor_notice = QStringLiteral("<br><center><b>Please Scroll Down to See Online Tutor");
// Where a student without the player's plug-in can get it.
const QString media_player_download =
    QStringLiteral("https://www.microsoft.com/windows/windows-media-player");

// The twelve tab pictures; the question page shows only the first.
const char* const tab_pictures[] = {"Question.gif",   "Diagram_1.gif",  "Diagram_2.gif",   "Diagram_3.gif",
                                    "Exhibit_1.gif",  "Exhibit_2.gif",  "Exhibit_3.gif",   "explanation.gif",
                                    "Web_Link_1.gif", "Web_Link_2.gif", "Onlinetutor.gif", "clue.gif"};
// Only the first entry of tab_pictures is drawn by build_tab_strip; raising this draws more of the
// twelve listed tabs.
constexpr int shown_tabs = 1;

// Emits a style element that sets both BODY and TABLE to quiz_state.font_size in points and BODY
// to font_name. For example, size 12 and name Arial give BODY{font-size:12 pt}, TABLE{font-size:12
// pt} and BODY{font-family:Arial}. build_question_page fixes a font_size below 1 before this is
// called.
QString style_block() {
    const QString size = number_text(quiz_state.font_size);
    return QStringLiteral("<style>") + crlf + QStringLiteral("BODY{font-size:") + size +
           QStringLiteral(" pt}") + crlf + QStringLiteral("TABLE{font-size:") + size +
           QStringLiteral(" pt}") + crlf + QStringLiteral("BODY{font-family:") + quiz_state.font_name +
           QStringLiteral("}") + crlf + QStringLiteral("</style>") + crlf;
}

// The access key for option i is the first character of its letter label, lower-cased, so a label
// starting with A gives a; an empty label gives an empty key.
QString access_letter(int i) {
    return quiz_state.letter_labels[i].left(1).toLower();
}

// Emits a VBScript block setting varcount and questiontype for the page's script; the count goes
// in as text exactly as passed.
QString kind_script(const QString& count, const QString& type) {
    return QStringLiteral("<SCRIPT LANGUAGE=VBScript>") + crlf + QStringLiteral("varcount=") + count + crlf +
           QStringLiteral(" questiontype=\"") + type + QStringLiteral("\" </SCRIPT>") + crlf;
}

// Only a mark of exactly 1 pre-checks the input, so choices stored earlier in q.marks reappear
// selected.
QString checked_mark(const question_rec& q, int i) {
    return q.marks[i] == 1 ? QStringLiteral("checked") : QString();
}

// One radio input per option, all named radio1 so only one can be chosen, with values V1, V2 and
// so on. The loop stops at the smaller of option_count and answer_slots, so 4 options give V1 to
// V4.
QString radio_inputs(const question_rec& q) {
    QString html = kind_script(QString::number(quiz_state.option_count), QStringLiteral("radio"));
    for (int i = 1; i <= quiz_state.option_count && i <= answer_slots; ++i) {
        html += crlf + QStringLiteral("<input ") + checked_mark(q, i) +
                QStringLiteral(" type=radio accesskey=\"") + access_letter(i) +
                QStringLiteral("\"  name=\"radio1\" value=V") + QString::number(i) + QStringLiteral(">") +
                quiz_state.letter_labels[i] + q.answers[i] + QStringLiteral("</option><br>");
    }
    return html;
}

// Check boxes are named ans1, ans2 and so on with plain numeric values, so several can be ticked
// at once; the loop bound is the same as in radio_inputs.
QString check_box_inputs(const question_rec& q) {
    QString html = kind_script(QString::number(quiz_state.option_count), QStringLiteral("multiple"));
    for (int i = 1; i <= quiz_state.option_count && i <= answer_slots; ++i) {
        html += QStringLiteral("<input type=checkbox accesskey=\"") + access_letter(i) +
                QStringLiteral("\" ") + checked_mark(q, i) + QStringLiteral(" name=ans") +
                QString::number(i) + QStringLiteral(" value=") + QString::number(i) + QStringLiteral(">") +
                quiz_state.letter_labels[i] + q.answers[i] + QStringLiteral("</option><br>") + crlf;
    }
    return html;
}

// The fill-in box is pre-filled with the student's earlier typed answer through
// typed_text_for_page, which strips quotes so the value attribute is not cut short.
QString text_box(const question_rec& q) {
    return kind_script(QStringLiteral("1 "), QStringLiteral("fill")) + QStringLiteral("<p>&nbsp;</p>") +
           QStringLiteral("<p align=center><input type=text name=txt_fill size=40 value=\"") +
           typed_text_for_page(q.typed_answer) + QStringLiteral("\"></p onblur=alert(\"hi\")>") +
           QStringLiteral("<p align=center><b>Please Type Answer In Box Above</b></p>") +
           QStringLiteral("<br>");
}

// With the answer-count option at 1, the student is told there is exactly one answer.
QString radio_instruction() {
    return quiz_state.options.show_answer_count == 1 ? QStringLiteral("Select the 1 Best Answer.")
                                                     : QStringLiteral("Select the correct answer.");
}

struct kind_part {
    QString inputs;
    QString instruction;
};

// Picks inputs and instruction by display_kind. The three plain kinds are matched by exact name
// first; anything else goes through simulator_kind_of_display. For check boxes with the count
// shown, correct_count 2 gives Select the 2 best answers. A windows task shows radio buttons under
// the simulator instruction, while the other simulators get no inputs. An unrecognised kind yields
// empty inputs and an empty instruction.
kind_part inputs_for_kind(const question_rec& q) {
    const QString& kind = quiz_state.display_kind;
    const QString simulator_task = QStringLiteral("Complete the Task Using the Simulator");
    if (kind == QLatin1String("Radio_Button")) {
        return {radio_inputs(q), radio_instruction()};
    }
    if (kind == QLatin1String("Check_Box")) {
        return {check_box_inputs(q), quiz_state.options.show_answer_count == 1
                                         ? QStringLiteral("Select the ") +
                                               QString::number(quiz_state.correct_count) +
                                               QStringLiteral(" best answers.")
                                         : QStringLiteral("Select the correct answers.")};
    }
    if (kind == QLatin1String("Fill_In")) {
        return {text_box(q), QStringLiteral("Type the answer into the box")};
    }
    switch (simulator_kind_of_display(kind)) {
    case simulator_kind::drag_and_drop:
        return {QString(), QStringLiteral("Click the Next button when finished")};
    case simulator_kind::dialog_simulator:
    case simulator_kind::dialog_simulator2:
    case simulator_kind::device_simulator:
        return {QString(), simulator_task};
    case simulator_kind::windows_task:
        return {radio_inputs(q), simulator_task + QStringLiteral("<br>") + radio_instruction()};
    case simulator_kind::none:
        break;
    }
    return {};
}

// If the form's first element is a button, focus goes to the NEXT button; otherwise it goes to the
// first element. On Error Resume Next lets the script pass silently when the form has no elements
// or no NEXT.
QString focus_script() {
    return QStringLiteral("<script language=vbscript>") + crlf + QStringLiteral("On Error Resume Next") +
           crlf + QStringLiteral("dim myDoc") + crlf +
           QStringLiteral("myDoc = document.frm.elements(0).type") + crlf +
           QStringLiteral("if myDoc = \"button\" then ") + crlf + QStringLiteral("document.frm.NEXT.focus") +
           crlf + QStringLiteral("else") + crlf + QStringLiteral("document.frm.elements(0).focus") + crlf +
           QStringLiteral("end if") + crlf + QStringLiteral("</script>");
}

// Defines myfunction, the handler that returns 0 and that the Exhibit1 link's onclick calls.
QString link_script() {
    return QStringLiteral("<script language=javascript>") + crlf + QStringLiteral("function myfunction()") +
           crlf + QStringLiteral("{") + crlf + QStringLiteral("return 0;") + crlf + QStringLiteral("};") +
           crlf + QStringLiteral("</script>") + crlf + crlf;
}

// True when anything other than blanks remains after trim_blanks.
bool has_text(const QString& text) {
    return !trim_blanks(text).isEmpty();
}

struct attachments_part {
    QString html;
    QString notices;
};

// Collects the HTML placed after the question table and the notices shown under the instruction.
// The exhibit link appears only when exhibits[1] has text. Each diagram slot with text becomes an
// image from data_folder, unless it names a simulator marker or a device model. The attachments
// notice is assigned rather than appended, so it appears at most once however many attachments
// there are; the tutor notice is appended after it.
attachments_part attachments(const question_rec& q) {
    attachments_part part;
    QString notice;
    if (has_text(q.exhibits[1])) {
        notice = attachments_notice;
        part.html += QStringLiteral("<hr>") +
                     QStringLiteral("<a href=\"javascript:; void(' ');\"id=\"Exhibit1\"") +
                     QStringLiteral("onclick=myfunction()>") + QStringLiteral("Exhibit # ") + number_text(1) +
                     QStringLiteral(" Click Here</a>") + QStringLiteral("<br>");
    }
    for (int d = 1; d <= attachment_slots; ++d) {
        const QString& name = q.diagrams[d];
        if (!has_text(name) || is_simulator_marker(name) || is_device_model(name)) {
            continue;
        }
        notice = attachments_notice;
        part.html += QStringLiteral("<hr>Diagram ") + number_text(d) + QStringLiteral("<br>") +
                     QStringLiteral("<img src=\"") + program_folders.data_folder + name +
                     QStringLiteral("\"><p>");
    }
    part.notices = notice;
    // A tutor clip either embeds the player with a link to the download page, or, when
    // embed_media_player is 0, gives a plain link that opens the clip address in a new window.
    if (has_text(q.tutor_clip)) {
        part.notices += tutor_notice;
        const QString address = tutor_clip_address(q.tutor_clip);
        if (quiz_state.options.embed_media_player != 0) {
            part.html += QStringLiteral("<hr>Click the Play Button to Start the Online Tutor<br><br>") +
                         crlf + build_media_player(address) + crlf +
                         QStringLiteral("<br><p align=\"center\">") + crlf +
                         QStringLiteral("<a target=\"_blank\" href=\"") + media_player_download +
                         QStringLiteral("\">") + crlf +
                         QStringLiteral("Click Here</a> If You Cannot See the Online Tutor</p>") + crlf;
        } else {
            part.html += QStringLiteral("<hr>") + crlf + QStringLiteral("<a target=\"_blank\" href=\"") +
                         address + QStringLiteral("\"> ") + crlf +
                         QStringLiteral("Click Here to View the Online Tutor</a>") + crlf;
        }
    }
    return part;
}

} // namespace

// The quote search starts 8 characters on, just past <img src. For <img src="a.gif">, the quote is
// found at index 9 and folder is inserted at 10, giving <img src="FOLDERa.gif">. With no <img src,
// or no quote anywhere after it, the text comes back unchanged.
QString with_first_picture_in(const QString& text, const QString& folder) {
    const qsizetype start = text.indexOf(QLatin1String("<img src"));
    if (start < 0) {
        return text;
    }
    const qsizetype quote = text.indexOf(QLatin1Char('"'), start + 8);
    if (quote < 0) {
        return text;
    }
    QString out = text;
    out.insert(quote + 1, folder);
    return out;
}

QString with_picture_folder(const QString& text) {
    return with_first_picture_in(text, program_folders.data_folder);
}

QString media_player_download_page() {
    return media_player_download;
}

// For example, He said "hi" & left becomes He said hi &amp; left.
QString typed_text_for_page(const QString& typed) {
    QString kept = typed;
    kept.remove(QLatin1Char('"'));
    kept.remove(QLatin1Char('\''));
    return kept.toHtmlEscaped();
}

QString content_path(const QString& name) {
    return program_folders.data_folder + name;
}

// The active tab swaps the last four characters, its .gif ending, for _active.gif, so tab 1 active
// gives Question_active.gif. Each onclick passes the 1-based tab number to the page's tabclick,
// and every picture path is taken from data_folder.
QString build_tab_strip(int active) {
    QString tabs;
    for (int n = 1; n <= shown_tabs; ++n) {
        QString picture = QString::fromLatin1(tab_pictures[n - 1]);
        if (n == active) {
            picture = picture.left(picture.size() - 4) + QStringLiteral("_active.gif");
        }
        tabs += QStringLiteral("<img  align=top onclick=\"tabclick(") + QString::number(n) +
                QStringLiteral(")\" src=\"") + content_path(picture) + QStringLiteral("\">");
    }
    return QStringLiteral("<tr><td align=top height=2>") + tabs + QStringLiteral("</td></tr>");
}

// The extension check is case-insensitive and matches anywhere in the name. Clip intro gives
// site_url()/zeltoTV/tests/<product_code>/intro.wmv, while Talk.MP3 keeps its name.
QString tutor_clip_address(const QString& clip) {
    QString address =
        site_url() + QStringLiteral("/zeltoTV/tests/") + test_info.product_code + QLatin1Char('/') + clip;
    const QString upper = clip.toUpper();
    if (!upper.contains(QLatin1String(".MP3")) && !upper.contains(QLatin1String(".WAV")) &&
        !upper.contains(QLatin1String(".WMV"))) {
        address += QStringLiteral(".wmv");
    }
    return address;
}

// An object element with a fixed class id, AutoStart 0 so the clip waits to be started, and
// Filename set to url.
QString build_media_player(const QString& url) {
    return QStringLiteral("<center>") + crlf +
           QStringLiteral(
               "<object classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" id=\"MediaPlayer1\">") +
           crlf + QStringLiteral("  <param name=\"AutoStart\" value=\"0\">") + crlf +
           QStringLiteral("  <param name=\"Filename\" value=\"") + url + QStringLiteral("\">") + crlf +
           QStringLiteral("</object>") + crlf + QStringLiteral("</center>") + crlf;
}

// Changes q in place: its question, explanation and answers keep the data_folder prefix after this
// returns. The font size in quiz_state is corrected before style_block reads it. Assembly order is
// the style, then the table with the tab strip, the numbered question and the inputs. Next comes
// the instruction row with the notices and the <zzexplanation> placeholder. After that come the
// focus and link scripts, and last the attachments after the table.
QString build_question_page(question_rec& q) {
    q.question = with_picture_folder(q.question);
    q.explanation = with_picture_folder(q.explanation);
    for (int i = 1; i <= answer_slots; ++i) {
        q.answers[i] = with_picture_folder(q.answers[i]);
    }
    if (quiz_state.font_size < 1) {
        quiz_state.font_size = 12;
    }

    const kind_part kind = inputs_for_kind(q);
    // The same inputs are also stored in quiz_state.input_html besides being written into the
    // page.
    quiz_state.input_html = kind.inputs;
    const attachments_part extra = attachments(q);

    QString page = style_block();
    page += QStringLiteral("<table border=0 cellpadding=0 cellspacing=0 width=100% height=100% >");
    page += build_tab_strip(1);
    // The question is numbered by quiz_state.position, so position 3 shows 3.) before its text.
    page += QStringLiteral("<tr><td valign=top>") + number_text(quiz_state.position) + QStringLiteral(".) ") +
            q.question + QStringLiteral("<p>");
    page += kind.inputs;
    page += QStringLiteral("</td></tr>");
    page += QStringLiteral("<tr><td ><p align=center>") + kind.instruction + extra.notices +
            QStringLiteral("<zzexplanation>") + QStringLiteral("</td></tr>") +
            QStringLiteral("</td></tr></table>") + crlf;
    page += focus_script();
    page += link_script();
    page += extra.html;
    page += QStringLiteral("</BODY>");
    return page;
}

// Text mode folds the file's own line endings, so each line gets exactly one CR LF. The file is
// read as UTF-8, and an empty file gives an empty string.
QString read_page_prefix() {
    QFile file(program_folders.app_folder + QStringLiteral("q_bottom.ini"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw run_error(error_number::file_not_found);
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString text;
    QString line;
    while (in.readLineInto(&line)) {
        text += line + crlf;
    }
    return text;
}

QString build_page_script() {
    const QStringList lines = {
        QStringLiteral("<script language=JavaScript>"),
        QStringLiteral("<!--"),
        QString(),
        QStringLiteral("var message=\"Function Disabled!\";"),
        QString(),
        QStringLiteral("function clickIE4(){"),
        QStringLiteral("if (event.button==2){"),
        QStringLiteral("//alert(message);"),
        QStringLiteral("return false;"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function clickNS4(e){"),
        QStringLiteral("if (document.layers||document.getElementById&&!document.all){"),
        QStringLiteral("if (e.which==2||e.which==3){"),
        QStringLiteral("//alert(message);"),
        QStringLiteral("return false;"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function ErrHandler(){"),
        QStringLiteral("return true;"),
        QStringLiteral("}"),
        QStringLiteral("window.onerror = ErrHandler"),
        QString(),
        QStringLiteral("if (document.layers){"),
        QStringLiteral("document.captureEvents(Event.MOUSEDOWN);"),
        QStringLiteral("document.onmousedown=clickNS4;"),
        QStringLiteral("}"),
        QStringLiteral("else if (document.all&&!document.getElementById){"),
        QStringLiteral("document.onmousedown=clickIE4;"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("document.oncontextmenu=new Function('return false')"),
        QString(),
        QStringLiteral("// -->"),
        QStringLiteral("</script>"),
        QString(),
        QString(),
        QStringLiteral("<script language='JavaScript1.2'>"),
        QStringLiteral("function disableselect(e){"),
        QStringLiteral("return false"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("function reEnable(){"),
        QStringLiteral("return true"),
        QStringLiteral("}"),
        QString(),
        QStringLiteral("document.onselectstart=new Function ('return false')"),
        QString(),
        QStringLiteral("if (window.sidebar){"),
        QStringLiteral("document.onmousedown=disableselect"),
        QStringLiteral("document.onclick=reEnable"),
        QStringLiteral("}"),
        QStringLiteral("</script>"),
        QString(),
    };
    // Joining with CR LF and adding one more ends every entry in CR LF, with the empty entries
    // becoming blank lines.
    return lines.join(crlf) + crlf;
}

} // namespace zelto
