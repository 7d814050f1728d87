// The question page, byte for byte, for every display kind and the attachments.
#include "quiz/question_page.h"
#include "quiz/quiz_state.h"
#include "shell/program_folders.h"
#include "shell/run_error.h"
#include "support/test_support.h"

#include <QImage>
#include <QtTest>

using namespace zelto;

namespace {

// Stem shared by every question that three_options builds; page_head types it out after the
// position "4.)", so the two must change together.
const QString stem = QStringLiteral("Which one?");

// The parts of a page that do not depend on the question, typed out as the page
// must carry them.
QString page_head(const QString& size = QStringLiteral(" 12")) {
    // Builds the expected opening of each page. The style block repeats the font size for BODY and
    // TABLE and names the font from quiz_state. The tab image sits under data_folder, and the
    // position comes from init. The size argument carries its own leading space as the page writes
    // it, so the default " 12" matches font_size 12 from init.
    return QStringLiteral("<style>\r\nBODY{font-size:") + size + QStringLiteral(" pt}\r\nTABLE{font-size:") +
           size +
           QStringLiteral(" pt}\r\nBODY{font-family:Times New Roman}\r\n</style>\r\n"
                          "<table border=0 cellpadding=0 cellspacing=0 width=100% height=100% >"
                          "<tr><td align=top height=2><img  align=top onclick=\"tabclick(1)\" "
                          "src=\"/data/Question_active.gif\"></td></tr>"
                          "<tr><td valign=top> 4.) Which one?<p>");
}

// Builds the expected closing of a page: the centred instruction, the zzexplanation marker, a
// VBScript block that focuses NEXT when the form's first element is a button and otherwise focuses
// that element, and the empty myfunction that exhibit links call. Notices are not a separate
// argument because the page puts them straight after the instruction text, so callers append them
// to instruction.
QString page_tail(const QString& instruction, const QString& attachments = QString()) {
    return QStringLiteral("</td></tr><tr><td ><p align=center>") + instruction +
           QStringLiteral(
               "<zzexplanation></td></tr></td></tr></table>\r\n"
               "<script language=vbscript>\r\nOn Error Resume Next\r\ndim myDoc\r\n"
               "myDoc = document.frm.elements(0).type\r\nif myDoc = \"button\" then \r\n"
               "document.frm.NEXT.focus\r\nelse\r\ndocument.frm.elements(0).focus\r\nend if\r\n</script>"
               "<script language=javascript>\r\nfunction myfunction()\r\n{\r\nreturn 0;\r\n};\r\n"
               "</script>\r\n\r\n") +
           attachments + QStringLiteral("</BODY>");
}

// Script header for radio pages; varcount follows quiz_state.option_count, which init sets to 3.
const QString radio_script3 =
    QStringLiteral("<SCRIPT LANGUAGE=VBScript>\r\nvarcount=3\r\n questiontype=\"radio\" </SCRIPT>\r\n");
// Only the second input carries checked because three_options sets marks[2]. The labels come from
// letter_labels ("B.\t"), and the values run V1..V3.
const QString radio_inputs_b_marked = QStringLiteral(
    "\r\n<input  type=radio accesskey=\"a\"  name=\"radio1\" value=V1>A.\tOne</option><br>"
    "\r\n<input checked type=radio accesskey=\"b\"  name=\"radio1\" value=V2>B.\tTwo</option><br>"
    "\r\n<input  type=radio accesskey=\"c\"  name=\"radio1\" value=V3>C.\tThree</option><br>");
// Check box form of the same three options, with questiontype "multiple" and names ans1..ans3.
// Here "checked" follows the access key, whereas radio inputs place it before type.
const QString check_boxes_b_marked =
    QStringLiteral("<SCRIPT LANGUAGE=VBScript>\r\nvarcount=3\r\n questiontype=\"multiple\" </SCRIPT>\r\n"
                   "<input type=checkbox accesskey=\"a\"  name=ans1 value=1>A.\tOne</option><br>\r\n"
                   "<input type=checkbox accesskey=\"b\" checked name=ans2 value=2>B.\tTwo</option><br>\r\n"
                   "<input type=checkbox accesskey=\"c\"  name=ans3 value=3>C.\tThree</option><br>\r\n");
// Appended to the instruction when an exhibit link or a diagram is shown; tutor_notice marks a
// tutor clip. The row "diagram notice before tutor notice" fixes the order of the two notices.
const QString notice = QStringLiteral("<br><center><b>Please Scroll Down to See Exhibits and/or Diagrams");
const QString tutor_notice = QStringLiteral("<br><center><b>Please Scroll Down to See Online Tutor");

// Fills answer slots 1 to 3 and leaves slot 0 unused. Only the second slot is marked, and that
// mark is what the page shows as checked.
question_rec three_options() {
    question_rec q;
    q.question = stem;
    q.answers[1] = QStringLiteral("One");
    q.answers[2] = QStringLiteral("Two");
    q.answers[3] = QStringLiteral("Three");
    q.marks[2] = 1;
    return q;
}

} // namespace

// Every test drives the page through the global quiz_state, program_folders and test_info, so init
// must restore them before each test.
class test_question_page : public QObject {
    Q_OBJECT

  private slots:
    // A fresh workspace per test keeps q_bottom.ini from leaking between tests, and app_folder
    // points into it with a trailing slash. ZELTO_SITE_URL and product_code 61999 feed the tutor
    // links. The loop gives letter_labels 1..6, for example i=1 gives "A.\t" and i=3 gives "C.\t".
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        qputenv("ZELTO_SITE_URL", "https://tutor.example");
        program_folders.data_folder = QStringLiteral("/data/");
        program_folders.app_folder = ws_->path() + QLatin1Char('/');
        quiz_state.font_size = 12;
        quiz_state.font_name = QStringLiteral("Times New Roman");
        quiz_state.position = 4;
        quiz_state.option_count = 3;
        quiz_state.correct_count = 2;
        for (int i = 1; i <= 6; ++i) {
            quiz_state.letter_labels[i] = QString(QChar(u'A' + (i - 1))) + QStringLiteral(".\t");
        }
        test_info.product_code = QStringLiteral("61999");
    }
    void cleanup() { ws_.reset(); }

    // Each row is one display kind. show_count switches the count in the instruction on or off,
    // and typed matters only to Fill_In.
    void every_display_kind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("show_count");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");

        // The radio instruction says "1 Best Answer" even though init sets correct_count to 2, so
        // the radio count does not follow correct_count; the check box rows below do show 2.
        QTest::newRow("radio, option 2 marked, with count")
            << "Radio_Button" << 1 << QString()
            << page_head() + radio_script3 + radio_inputs_b_marked +
                   page_tail(QStringLiteral("Select the 1 Best Answer."));
        QTest::newRow("radio without count") << "Radio_Button" << 0 << QString()
                                             << page_head() + radio_script3 + radio_inputs_b_marked +
                                                    page_tail(QStringLiteral("Select the correct answer."));
        QTest::newRow("check boxes, two correct, with count")
            << "Check_Box" << 1 << QString()
            << page_head() + check_boxes_b_marked + page_tail(QStringLiteral("Select the 2 best answers."));
        QTest::newRow("check boxes, two correct, without count")
            << "Check_Box" << 0 << QString()
            << page_head() + check_boxes_b_marked + page_tail(QStringLiteral("Select the correct answers."));
        // Quotes and apostrophes leave the typed text; what is left is escaped.
        QTest::newRow("fill-in shown again with its typed text")
            << "Fill_In" << 1 << QStringLiteral("say \"hi\" it's <b>bold</b> & done")
            << page_head() +
                   QStringLiteral(
                       "<SCRIPT LANGUAGE=VBScript>\r\nvarcount=1 \r\n questiontype=\"fill\" </SCRIPT>\r\n"
                       "<p>&nbsp;</p><p align=center><input type=text name=txt_fill size=40 "
                       "value=\"say hi its &lt;b&gt;bold&lt;/b&gt; &amp; done\"></p onblur=alert(\"hi\")>"
                       "<p align=center><b>Please Type Answer In Box Above</b></p><br>") +
                   page_tail(QStringLiteral("Type the answer into the box"));
        // Drag and drop has no inputs, only head and tail, which is why the attachments test uses
        // this kind to isolate attachment output.
        QTest::newRow("drag and drop")
            << "Drag_Drop" << 1 << QString()
            << page_head() + page_tail(QStringLiteral("Click the Next button when finished"));
        // Three simulator kinds share one expected page, and each kind string doubles as its row
        // name.
        for (const char* kind : {"MS_Sim", "MS_Sim2", "Sim"}) {
            QTest::newRow(kind) << kind << 1 << QString()
                                << page_head() +
                                       page_tail(QStringLiteral("Complete the Task Using the Simulator"));
        }
        // WinSim combines the radio inputs with the simulator instruction, joined by <br>, before
        // the count sentence.
        QTest::newRow("windows task")
            << "WinSim" << 1 << QString()
            << page_head() + radio_script3 + radio_inputs_b_marked +
                   page_tail(
                       QStringLiteral("Complete the Task Using the Simulator<br>Select the 1 Best Answer."));
    }
    // The int column is cast to the int16 option field. On a mismatch, first_difference reports
    // where the strings part, so the failure does not dump two whole pages.
    void every_display_kind() {
        QFETCH(QString, kind);
        QFETCH(int, show_count);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        quiz_state.display_kind = kind;
        quiz_state.options.show_answer_count = static_cast<int16>(show_count);
        question_rec q = three_options();
        q.typed_answer = typed;
        const QString page = build_question_page(q);
        QVERIFY2(page == expected, qPrintable(testing::first_difference(expected, page)));
    }

    // Each list holds three slots, copied into indices 1 to 3 of the question. notices is what
    // follows the instruction, and attachments is what precedes </BODY>.
    void attachments_data() {
        QTest::addColumn<QStringList>("exhibits");
        QTest::addColumn<QStringList>("diagrams");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("embed");
        QTest::addColumn<QString>("notices");
        QTest::addColumn<QString>("attachments");

        // Only slot 1 yields an exhibit link. The row after it shows that files in slots 2 and 3
        // give neither link nor notice, and a single space in slot 1 counts as empty.
        const QString exhibit_link =
            QStringLiteral("<hr><a href=\"javascript:; void(' ');\"id=\"Exhibit1\"onclick=myfunction()>"
                           "Exhibit #  1 Click Here</a><br>");
        QTest::newRow("exhibit 1 linked") << QStringList{"net.txt", "", ""} << QStringList{"", "", ""}
                                          << QString() << 0 << notice << exhibit_link;
        QTest::newRow("exhibits in slots 2 and 3 only: no link, no notice")
            << QStringList{" ", "two.txt", "three.txt"} << QStringList{"", "", ""} << QString() << 0
            << QString() << QString();
        QTest::newRow("diagram in slot 3 only")
            << QStringList{"", "", ""} << QStringList{"", "", "d3.gif"} << QString() << 0 << notice
            << QStringLiteral("<hr>Diagram  3<br><img src=\"/data/d3.gif\"><p>");
        // These diagram values produce no img and no notice. In the row after, "1900" in slot 2 is
        // skipped while slots 1 and 3 still render, and the labels follow slot numbers (Diagram 1,
        // Diagram 3), not a running count.
        QTest::newRow("device models and simulator markers are no pictures")
            << QStringList{"", "", ""} << QStringList{"xxsim", "1900", "2950"} << QString() << 0 << QString()
            << QString();
        QTest::newRow("exhibit and two diagrams")
            << QStringList{"net.txt", "", ""} << QStringList{"d1.gif", "1900", "d3.gif"} << QString() << 0
            << notice
            << exhibit_link + QStringLiteral("<hr>Diagram  1<br><img src=\"/data/d1.gif\"><p>"
                                             "<hr>Diagram  3<br><img src=\"/data/d3.gif\"><p>");
        // The tutor URL is the site URL, then /zeltoTV/tests/, the product code, and the clip; a
        // clip without an extension gets ".wmv" appended.
        QTest::newRow("tutor clip without extension gets .wmv")
            << QStringList{"", "", ""} << QStringList{"", "", ""} << QStringLiteral("intro") << 0
            << tutor_notice
            << QStringLiteral("<hr>\r\n<a target=\"_blank\" "
                              "href=\"https://tutor.example/zeltoTV/tests/61999/intro.wmv\">"
                              " \r\nClick Here to View the Online Tutor</a>\r\n");
        // An extension is kept with its case, so intro.WAV stays as written. embed=1 swaps the
        // plain link for an embedded player with AutoStart 0, plus a link for viewers who cannot
        // see it.
        QTest::newRow("tutor clip intro.WAV kept, embedded player")
            << QStringList{"", "", ""} << QStringList{"", "", ""} << QStringLiteral("intro.WAV") << 1
            << tutor_notice
            << QStringLiteral(
                   "<hr>Click the Play Button to Start the Online Tutor<br><br>\r\n"
                   "<center>\r\n"
                   "<object classid=\"clsid:22D6F312-B0F6-11D0-94AB-0080C74C7E95\" id=\"MediaPlayer1\">\r\n"
                   "  <param name=\"AutoStart\" value=\"0\">\r\n"
                   "  <param name=\"Filename\" value=\"https://tutor.example/zeltoTV/tests/61999/intro.WAV\">"
                   "\r\n</object>\r\n</center>\r\n\r\n"
                   "<br><p align=\"center\">\r\n"
                   "<a target=\"_blank\" href=\"https://www.microsoft.com/windows/windows-media-player\">"
                   "\r\nClick Here</a> If You Cannot See the Online Tutor</p>\r\n");
        QTest::newRow("diagram notice before tutor notice")
            << QStringList{"", "", ""} << QStringList{"d1.gif", "", ""} << QStringLiteral("a.mp3") << 0
            << notice + tutor_notice
            << QStringLiteral(
                   "<hr>Diagram  1<br><img src=\"/data/d1.gif\"><p>"
                   "<hr>\r\n<a target=\"_blank\" href=\"https://tutor.example/zeltoTV/tests/61999/a.mp3\">"
                   " \r\nClick Here to View the Online Tutor</a>\r\n");
    }
    // Drag_Drop keeps the page down to head, tail and attachments, so only the attachment output
    // varies between rows.
    void attachments() {
        QFETCH(QStringList, exhibits);
        QFETCH(QStringList, diagrams);
        QFETCH(QString, clip);
        QFETCH(int, embed);
        QFETCH(QString, notices);
        QFETCH(QString, attachments);
        quiz_state.display_kind = QStringLiteral("Drag_Drop");
        quiz_state.options.embed_media_player = static_cast<int16>(embed);
        question_rec q = three_options();
        for (int i = 0; i < 3; ++i) {
            q.exhibits[i + 1] = exhibits[i];
            q.diagrams[i + 1] = diagrams[i];
        }
        q.tutor_clip = clip;
        const QString expected =
            page_head() +
            page_tail(QStringLiteral("Click the Next button when finished") + notices, attachments);
        const QString page = build_question_page(q);
        QVERIFY2(page == expected, qPrintable(testing::first_difference(expected, page)));
    }

    // A font size of 0 comes out as 12, and the build also writes 12 back into quiz_state, which
    // the QCOMPARE checks. A valid size such as 18 passes through unchanged.
    void font_size_below_one_is_twelve() {
        quiz_state.display_kind = QStringLiteral("Drag_Drop");
        quiz_state.font_size = 0;
        question_rec q = three_options();
        QVERIFY(build_question_page(q).startsWith(page_head(QStringLiteral(" 12"))));
        QCOMPARE(quiz_state.font_size, int16{12});
        quiz_state.font_size = 18;
        QVERIFY(build_question_page(q).startsWith(page_head(QStringLiteral(" 18"))));
    }

    // build_question_page changes the question in place, so the checks read q afterwards. In each
    // field only the first img src gains the data folder, and the match is case-sensitive, so "IMG
    // SRC" stays untouched.
    void first_picture_reference_names_the_data_folder() {
        quiz_state.display_kind = QStringLiteral("Radio_Button");
        question_rec q = three_options();
        q.question = QStringLiteral("See <img src=\"pic.gif\"> and <img src=\"two.gif\">");
        q.explanation = QStringLiteral("<img src='single.gif'> <img src=\"x.gif\">");
        q.answers[2] = QStringLiteral("<img src=\"b.png\">");
        q.answers[3] = QStringLiteral("<IMG SRC=\"c.png\">");
        const QString page = build_question_page(q);
        QCOMPARE(q.question, QStringLiteral("See <img src=\"/data/pic.gif\"> and <img src=\"two.gif\">"));
        // The search for the quote starts after "<img src" and may pass the first tag.
        QCOMPARE(q.explanation, QStringLiteral("<img src='single.gif'> <img src=\"/data/x.gif\">"));
        QCOMPARE(q.answers[2], QStringLiteral("<img src=\"/data/b.png\">"));
        QCOMPARE(q.answers[3], QStringLiteral("<IMG SRC=\"c.png\">"));
        // The rewritten answer text, not the original, is what lands on the page after its letter
        // label.
        QVERIFY(page.contains(QStringLiteral("B.\t<img src=\"/data/b.png\"></option>")));
    }

    // read_page_prefix ends every line with CRLF. LF line ends become CRLF, existing CRLF is not
    // doubled, a last line without an end gets one, and an empty file gives an empty string.
    void page_prefix_lines_end_in_crlf_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("LF") << QByteArray("<html>\n<body>\n<form name=\"frm\">")
                            << "<html>\r\n<body>\r\n<form name=\"frm\">\r\n";
        QTest::newRow("CR LF, final line end") << QByteArray("a\r\nb\r\n") << "a\r\nb\r\n";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void page_prefix_lines_end_in_crlf() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        // The file lands in the workspace, which init made the app folder, so read_page_prefix
        // finds it there.
        QFile f(ws_->file(QStringLiteral("q_bottom.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        QCOMPARE(read_page_prefix(), expected);
    }

    // A fresh workspace has no q_bottom.ini, so the read must throw run_error with file_not_found;
    // QFAIL runs only if nothing was thrown.
    void missing_page_prefix_is_an_error_for_the_caller() {
        try {
            read_page_prefix();
            QFAIL("no error");
        } catch (const run_error& e) {
            QCOMPARE(e.number(), error_number::file_not_found);
        }
    }

    // Reads the shipped app folder rather than the workspace. The prefix must open the form that
    // page_tail's script calls document.frm and define the tabclick that the head image's onclick
    // calls. Both tab pictures must load as real images.
    void shipped_prefix_opens_the_form() {
        program_folders.app_folder = testing::app_folder();
        const QString prefix = read_page_prefix();
        QVERIFY(prefix.contains(QStringLiteral("<body>")));
        QVERIFY(prefix.contains(QStringLiteral("<form name=\"frm\"")));
        QVERIFY(prefix.contains(QStringLiteral("function tabclick(")));
        QVERIFY(QFile::exists(testing::app_folder() + QStringLiteral("zeltodata/blank.htm")));
        for (const char* tab : {"Question.gif", "Question_active.gif"}) {
            QImage picture(testing::app_folder() + QStringLiteral("zeltodata/") + QLatin1String(tab));
            QVERIFY2(!picture.isNull(), tab);
        }
    }

  private:
    // Owned per test: created in init and reset in cleanup, which removes the workspace.
    std::unique_ptr<testing::workspace> ws_;
};

QTEST_GUILESS_MAIN(test_question_page)
#include "test_question_page.moc"
